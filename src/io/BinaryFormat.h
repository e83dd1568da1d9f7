#ifndef VORLAKINE_IO_BINARYFORMAT_H
#define VORLAKINE_IO_BINARYFORMAT_H

#include <vector>

#include "io/ByteStream.h"
#include "io/ReadIssue.h"

namespace vorlakine {

class Space;

// The binary model format: magic, signature, colour, point records up to '|', face records
// up to '|'.
void writeBinary(ByteStream& out, const Space& space);
// Replaces space by the model of the file from its first byte. Reading stops at the first
// record the file does not hold in full and keeps what came before it; issues tells, by byte
// offset, what the reader did that the file does not plainly say.
void readBinary(ByteStream& in, Space& space, std::vector<ReadIssue>& issues);

}  // namespace vorlakine

#endif
