#ifndef VORLAKINE_MODEL_LIVETRANSFORM_H
#define VORLAKINE_MODEL_LIVETRANSFORM_H

#include <vector>

#include "geometry/Chars.h"
#include "geometry/Point.h"
#include "geometry/Transform.h"
#include "model/GLContainer.h"
#include "model/Names.h"
#include "model/Space.h"

namespace vorlakine {

// Faces of a space turned live: start lifts copies of them (and of their points) into an
// overlay that is drawn on top of the space; rotations turn the overlay; commit hands the
// turned copies to the space as new points and faces, cancel puts the space back as it was.
// Unless the originals are kept, they leave the space at the start and return on a cancel;
// the model as it was at the start stays at hand for whatever must write the model meanwhile.
class LiveTransform {
public:
    bool running() const { return isRunning; }

    // Lifts copies of the named faces of space; unless keep, the faces leave it. Nothing while
    // a transformation runs already.
    void start(Space& space, const FaceNameList& faces, bool keep);
    void rotate(const Rotation& rotation);
    // The overlay back at the positions of the start.
    void reset();
    // The space as it was at the start; the overlay empty.
    void cancel(Space& space);
    // The turned copies enter space under new point names; the overlay is emptied; before gets
    // the model as it was at the start (what an undo returns to). A space that no longer is the
    // one the transformation started from is left alone and false returned: nothing of the old
    // one enters it.
    bool commit(Space& space, Space& before);
    // Whether space is the one this transformation started from, as it was left at the start.
    bool validFor(const Space& space) const;

    GLContainer& overlay() { return lifted; }
    const GLContainer& overlay() const { return lifted; }
    // Only meaningful while running.
    const Space& modelAtStart() const { return atStart; }
    bool keepsOriginals() const { return keep; }

private:
    void finish();

    bool isRunning = false;
    bool keep = false;
    GLContainer lifted;
    Space atStart;
    std::size_t pointsAtStart = 0;
    std::size_t facesLeftAtStart = 0;
    PointNameList startNames;
    std::vector<Point> startPoints;
};

}  // namespace vorlakine

#endif
