#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "io/SpaceFile.h"

// The binary reader on anything: the input gets the magic in front, so that every run reaches
// the records rather than the format detection.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string bytes(vorlakine::binaryMagic);
    bytes.append(reinterpret_cast<const char*>(data), size);
    vorlakine::Space space;
    vorlakine::readFromBytes(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), space);
    vorlakine::checkModel(space);
    return 0;
}
