#ifndef VORLAKINE_IO_SAVEMODEL_H
#define VORLAKINE_IO_SAVEMODEL_H

#include <string>

namespace vorlakine {

class Space;

// What the user has agreed to when a save needs more than writing a file.
struct SaveOptions {
    bool replaceReadOnly = false;   // the target is read-only: replace it all the same
    bool breakHardLinks = false;    // the target has other hard links: give this name a file of its own
};

// What saving a model gave.
struct SaveReport {
    enum Outcome {
        Saved,     // the file holds the model, whole
        Refused,   // nothing was written: the target needs the user's consent (see the flags) or
                   // cannot be saved as it is (see reason)
        Failed     // nothing was changed: see reason (the system's error text)
    };
    Outcome outcome = Failed;
    std::string reason;
    bool readOnly = false;     // Refused: the target is read-only
    bool hardLinks = false;    // Refused: the target has more than one hard link

    bool saved() const { return outcome == Saved; }
};

// Saves space to path without ever damaging what is there: a temporary file beside the target,
// written, flushed and synced, then renamed over it only when all of it was written.
SaveReport saveModel(const Space& space, const std::string& path, bool binary,
                     const SaveOptions& options = SaveOptions());

}  // namespace vorlakine

#endif
