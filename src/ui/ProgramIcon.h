#pragma once
// The program's icon on every window it opens, so that a desktop shows it in its task list.

namespace vorlakine {

// Makes the icon the toolkit's default for windows shown from now on; false when the built-in
// picture could not be decoded (the windows then carry none).
bool installProgramIcon();

} // namespace vorlakine
