#ifndef VORLAKINE_IO_READMODEL_H
#define VORLAKINE_IO_READMODEL_H

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace vorlakine {

class Space;

// One thing a reader did with a file that the file does not plainly say: a statement skipped,
// a name changed, the place where reading stopped.
struct ReadIssue {
    std::uint64_t line = 0;  // text files: the line of the statement (from 1); 0 for binary files
    std::uint64_t byte = 0;  // binary files: the byte offset; 0 for text files
    std::string what;        // what the reader does, in English, e.g. "statement skipped: ..."
};

// What reading a model file gave.
struct ReadReport {
    enum Outcome {
        Whole,       // every byte read as what it says
        Partial,     // a model was read, but not all of the file: see issues
        Unreadable   // no model: the model given is unchanged; see reason
    };
    Outcome outcome = Unreadable;
    int format = -1;        // SpaceFile::Format of the file
    bool added = false;     // a text file without a Space statement added to the model given
    std::string reason;     // Unreadable: why, e.g. the system's error text or "not a model file"
    std::vector<ReadIssue> issues;  // Partial: in file order

    bool readable() const { return outcome != Unreadable; }
};

// Reads a model file into model. A text file without a Space statement adds to the model
// given; any other readable file replaces it; an unreadable file leaves it unchanged.
ReadReport readModel(const std::string& path, Space& model);
// The same for a stream the caller opened for reading; the stream is closed.
ReadReport readModel(FILE* stream, Space& model);

}  // namespace vorlakine

#endif
