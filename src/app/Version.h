#pragma once
// The program's version, set once in the build (the project's version in CMake).

namespace vorlakine {

// "0.1.0": major.minor.patch.
const char* programVersion();

} // namespace vorlakine
