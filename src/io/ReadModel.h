#ifndef VORLAKINE_IO_READMODEL_H
#define VORLAKINE_IO_READMODEL_H

#include <cstdio>
#include <string>
#include <vector>

#include "io/ReadIssue.h"

namespace vorlakine {

class Space;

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
    std::vector<ReadIssue> issues;  // Partial: in file order (an unreadable file may have some too)
    std::string readError;  // the system's text of a read error (EIO) that ended reading early

    bool readable() const { return outcome != Unreadable; }
};

// Reads a model file into model. A text file without a Space statement adds to the model
// given; any other readable file replaces it; an unreadable file leaves it unchanged.
ReadReport readModel(const std::string& path, Space& model);
// The same for a stream the caller opened for reading; the stream is closed.
ReadReport readModel(FILE* stream, Space& model);

}  // namespace vorlakine

#endif
