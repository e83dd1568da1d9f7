#ifndef VORLAKINE_IO_TEXTFORMAT_H
#define VORLAKINE_IO_TEXTFORMAT_H

#include <vector>

#include "io/ByteStream.h"
#include "io/ReadIssue.h"

namespace vorlakine {

class Space;

// The text model format: line by line output on the writing side, a small statement
// interpreter on the reading side. Numbers are read and written in the C conventions only.
void writeText(ByteStream& out, const Space& space);
// Reads the statements of the file from its first byte into space: statements before any
// Space statement add to the model there, a Space statement replaces it. issues tells, by line,
// every statement skipped or read otherwise than it looks. Returns whether a Space statement
// replaced the model.
bool readText(ByteStream& in, Space& space, std::vector<ReadIssue>& issues);

}  // namespace vorlakine

#endif
