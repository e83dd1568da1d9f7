#ifndef VORLAKINE_IO_FILEKIND_H
#define VORLAKINE_IO_FILEKIND_H

#include <string>
#include <sys/types.h>

namespace vorlakine {

// What a file is when it is no regular file ("a directory", "a named pipe (FIFO)", ...), for the
// reason a named path is neither read nor replaced.
std::string fileKindText(mode_t mode);

}  // namespace vorlakine

#endif
