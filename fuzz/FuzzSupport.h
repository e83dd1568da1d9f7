#ifndef VORLAKINE_FUZZ_FUZZSUPPORT_H
#define VORLAKINE_FUZZ_FUZZSUPPORT_H

#include <cstddef>
#include <cstdint>

#include "io/ReadModel.h"
#include "model/Space.h"

namespace vorlakine {

// Reads the bytes as a model file into space, through a real stdio stream, and checks the
// report: a model read leaves a model, issues of a text file name their lines.
ReadReport readFromBytes(const std::uint8_t* data, std::size_t size, Space& space);

// What every model a reader leaves must satisfy; traps otherwise. A binary round trip of it
// reads back whole and keeps its signature, colour, point names and faces.
void checkModel(Space& space);

}  // namespace vorlakine

#endif
