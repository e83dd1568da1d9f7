/*
 * Hands out the build's version macro as a string; compiling without it fails.
 */
#include "app/Version.h"

#ifndef VORLAKINE_VERSION
#error "the build defines VORLAKINE_VERSION from the project's version"
#endif

namespace vorlakine {

const char* programVersion()
{
    return VORLAKINE_VERSION;
}

} // namespace vorlakine
