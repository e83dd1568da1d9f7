#pragma once
// What the status line of a main window says: where the user is (the file, unsaved changes,
// the space) and what a drag or the wheel does with the modifiers held at the moment.

#include <string>

namespace vorlakine {

struct StatusFacts {
    std::string path;       // the model's file; empty while it has none
    bool changed = false;   // unsaved changes
    int dimension = 0;      // 0 without a space
    std::string signature;  // the space's characteristics, "{1, 1, 1}"
    bool command = false;   // Ctrl (Command) held: the buttons swap their drags
    bool shift = false;     // Shift held: a drag goes the other way
    std::string point;      // the point under the pointer, named with its coordinates; empty for none
};

// The parts of the status line, joined by a middle dot. The point under the pointer comes
// first, in place of what a drag and the wheel do: the pointer rests on it.
std::string statusText(const StatusFacts& facts);

// The main window's title: the file's name before the space's own title.
std::string windowTitle(const std::string& path, const std::string& spaceTitle);

} // namespace vorlakine
