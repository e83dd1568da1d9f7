#pragma once
// A menu entry that shows its key as the user types it: the toolkit writes the shortcut of
// an entry in capitals ("N" for the key n). Such an entry has no shortcut of its own; its
// label carries the key after a tab ("Toggle &names\tn"), drawn at the entry's right edge.

#include <string>

#include <FL/Enumerations.H>

namespace vorlakine {

// The label type of such entries, registered with the toolkit on first use.
Fl_Labeltype keyLabelType();

// The label of an entry with this text and key.
std::string keyLabel(const std::string& text, char key);

} // namespace vorlakine
