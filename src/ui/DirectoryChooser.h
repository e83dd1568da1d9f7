#pragma once

#include <string>

namespace vorlakine {

// Asks the user for a directory. The platform's chooser is modal, so the settings
// dialog reaches it through this interface and tests put an answer of their own
// in its place.
class DirectoryChooser {
public:
    virtual ~DirectoryChooser() = default;

    // Shows a chooser titled `title`, opened on `startDirectory`. True with the
    // picked directory in `directory` when the user picked one; false when the user
    // cancelled (then `directory` is left alone).
    virtual bool choose(const std::string& title, const std::string& startDirectory,
                        std::string& directory) = 0;

    // The toolkit's native chooser in directory mode; lives as long as the program.
    static DirectoryChooser& native();
};

}  // namespace vorlakine
