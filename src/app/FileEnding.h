#pragma once
// File name endings as a desktop's globs see them: ".VKNP" is a model as much as ".vknp".

#include <string>

namespace vorlakine {

// Whether text ends in ending, ASCII letters compared without case, whatever the locale.
bool endsWithIgnoringCase(const std::string& text, const std::string& ending);

} // namespace vorlakine
