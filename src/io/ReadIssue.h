#ifndef VORLAKINE_IO_READISSUE_H
#define VORLAKINE_IO_READISSUE_H

#include <cstdint>
#include <string>

namespace vorlakine {

// One thing a reader did with a file that the file does not plainly say: a statement skipped,
// a name changed, the place where reading stopped.
struct ReadIssue {
    std::uint64_t line = 0;  // text files: the line of the statement (from 1); 0 for binary files
    std::uint64_t byte = 0;  // binary files: the byte offset; 0 for text files
    std::string what;        // what the reader does, in English, e.g. "statement skipped: ..."
};

}  // namespace vorlakine

#endif
