#ifndef VORLAKINE_TESTS_IO_IOTESTSUPPORT_H
#define VORLAKINE_TESTS_IO_IOTESTSUPPORT_H

#include <string>
#include <vector>

#include "model/Space.h"

namespace vorlakine {
namespace testing {

// A fresh directory of its own, removed with everything in it.
class TemporaryDirectory {
public:
    TemporaryDirectory();
    ~TemporaryDirectory();
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    const std::string& path() const { return directory; }
    std::string file(const std::string& name) const { return directory + "/" + name; }
    // The names of the entries, sorted.
    std::vector<std::string> entries() const;

private:
    std::string directory;
};

std::string readBytes(const std::string& path);
void writeBytes(const std::string& path, const std::string& bytes);

// The model read from a file holding exactly these bytes, starting from the given model.
Space readModel(const std::string& bytes, const Space& before = Space());
// The bytes SpaceFile writes for the model.
std::string writtenBytes(Space& space, bool binary);

CharsVector signature(const std::vector<int>& values);
// The point as the model stores it.
Point point(const CharsVector& chars, const std::vector<double>& coords);
// Adds a plain point under the given name (or a generated one for "").
PointName addPoint(Space& space, const std::vector<double>& coords, const std::string& name = "",
                   const Color& color = Color());

// A model of the given signature with random points (random names in several letter groups)
// and random faces of one to four points in random colours.
Space randomModel(const CharsVector& chars, int points, int faces, unsigned seed);

// Every difference between two models, as text; empty when they are the same. Coordinates
// compare bit for bit when exact, else to within tolerance.
std::string modelDifferences(const Space& expected, const Space& actual, bool exact,
                             double tolerance = 0.0);

// Bytes of a string written as hex pairs ("1B 56"), for readable failure messages.
std::string hex(const std::string& bytes);

}  // namespace testing
}  // namespace vorlakine

#endif
