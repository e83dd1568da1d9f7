/*
 * Splits a path at its last '/', so that both parts joined give it back: "a/b" yields "a/" and
 * "b".
 */
#include "app/PathPrefix.h"

namespace vorlakine {

std::string directoryOf(const std::string& path)
{
    const std::string::size_type slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string fileNameOf(const std::string& path)
{
    const std::string::size_type slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace vorlakine
