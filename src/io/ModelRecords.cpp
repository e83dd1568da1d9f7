/*
 * Stores the points set aside during reading under names the space picks, and reports for each the
 * new name or its loss.
 */
#include "io/ModelRecords.h"

namespace vorlakine {

void addHeldBackPoints(Space& space, HeldBackPoints& held, std::vector<ReadIssue>& issues) {
    for (HeldBackPoint& entry : held) {
        PointName name;
        space.addPoint(std::move(entry.point), false, entry.color, name);
        // A written text that parses as a point name was held back because that name was already
        // taken.
        const char* cause = PointName::parse(entry.written).isValid() ? " repeats a name used before" : " has no point name";
        issues.push_back(ReadIssue{entry.line, entry.byte,
                                   pointText(entry.written) + cause +
                                       (name.isValid() ? ": stored as " + name.toString() : ": dropped, no free name is left")});
    }
    held.clear();
}

}  // namespace vorlakine
