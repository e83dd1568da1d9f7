/*
 * Turns faces in an overlay before the result enters the space. start keeps a copy of the whole
 * space and of the overlay's points; rotate and reset then change only the overlay. cancel and
 * commit ask validFor before they touch the space, and both end in finish, which allows a new
 * start.
 */
#include "model/LiveTransform.h"

#include <utility>

namespace vorlakine {

namespace {

bool samePoint(const Point& a, const Point& b) {
    return a.characteristics() == b.characteristics() && a.coordinates().values() == b.coordinates().values();
}

}  // namespace

void LiveTransform::start(Space& space, const FaceNameList& faces, bool keepOriginals) {
    if (isRunning) return;
    atStart = space;
    keep = keepOriginals;
    lifted.clear();
    FaceNameList names = faces;
    space.extractFaces(lifted, names, keep);
    // Counted after the extraction, so that validFor compares with the space as the lifting left
    // it.
    pointsAtStart = space.getContainer().pointCount();
    facesLeftAtStart = space.getContainer().faceCount();
    startNames = lifted.pointNames();
    startPoints.clear();
    startPoints.reserve(startNames.size());
    for (const PointName& name : startNames) startPoints.push_back(lifted.getPoint(name));
    isRunning = true;
}

void LiveTransform::rotate(const Rotation& rotation) {
    if (isRunning) lifted.rotate(rotation);
}

void LiveTransform::reset() {
    if (isRunning) lifted.setPoints(startNames, startPoints);
}

bool LiveTransform::validFor(const Space& space) const {
    if (!isRunning || space.getChars() != atStart.getChars() || space.getContainer().pointCount() != pointsAtStart ||
        space.getContainer().faceCount() != facesLeftAtStart)
        return false;
    // Equal counts do not rule out a moved point, so each lifted point is compared with its
    // starting copy, exactly and without tolerance.
    for (std::size_t i = 0; i < startNames.size(); ++i)
        if (!samePoint(space.getPoint(startNames[i]), startPoints[i])) return false;
    return true;
}

void LiveTransform::cancel(Space& space) {
    if (!isRunning) return;
    if (validFor(space)) space = std::move(atStart);
    finish();
}

bool LiveTransform::commit(Space& space, Space& before) {
    if (!isRunning) return false;
    // Checked before atStart is moved away, since validFor reads it.
    const bool valid = validFor(space);
    if (valid) {
        before = std::move(atStart);
        space.merge(lifted);
    }
    finish();
    return valid;
}

void LiveTransform::finish() {
    isRunning = false;
    lifted.clear();
    atStart = Space();
    startNames.clear();
    startPoints.clear();
}

}  // namespace vorlakine
