#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "io/SpaceFile.h"

// The text reader on anything, over a model already loaded, so that statements before any
// Space statement meet real points.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vorlakine;
    std::string bytes = textHeader + "\n";
    bytes.append(reinterpret_cast<const char*>(data), size);
    Space space(CharsVector(std::vector<int>{1, 0, -1}), Color(1, 2, 3, 4));
    PointName a0;
    space.addPoint(Point(space.getChars(), RealVector(std::vector<double>{1, 0.5, 0.25, 0.125})), false, Color(), a0);
    readFromBytes(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), space);
    checkModel(space);
    return 0;
}
