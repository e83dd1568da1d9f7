/*
 * Turns the type bits of a file mode into words for messages, with a general phrase for types not
 * listed.
 */
#include "io/FileKind.h"

#include <sys/stat.h>

namespace vorlakine {

std::string fileKindText(mode_t mode) {
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISFIFO(mode)) return "a named pipe (FIFO)";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

}  // namespace vorlakine
