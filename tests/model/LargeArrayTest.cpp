// Arrays on huge pages and on plain memory: the same memory to the model, and the same model.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "model/GLContainer.h"
#include "model/LargeArray.h"

namespace vorlakine {
namespace {

// Restores the page choice a test changed.
struct PagesChoice {
    bool before = largePages();
    explicit PagesChoice(bool on) { setLargePages(on); }
    ~PagesChoice() { setLargePages(before); }
};

bool onWholePages(const void* memory) { return reinterpret_cast<std::uintptr_t>(memory) % largeArrayBytes == 0; }

TEST(LargeArray, IsWholeWritableMemoryOnEitherChoiceAndAtEverySize) {
    for (bool large : {false, true})
        for (std::size_t bytes : {std::size_t{0}, std::size_t{1}, largeArrayBytes - 1, largeArrayBytes,
                                  3 * largeArrayBytes + 5}) {
            SCOPED_TRACE(std::to_string(bytes) + (large ? " large" : " plain"));
            PagesChoice choice(large);
            auto* memory = static_cast<unsigned char*>(allocateArray(bytes));
            ASSERT_NE(memory, nullptr);
            std::memset(memory, 0xa5, bytes);
            EXPECT_TRUE(std::all_of(memory, memory + bytes, [](unsigned char b) { return b == 0xa5; }));
            if (large && bytes >= largeArrayBytes) {
                EXPECT_TRUE(onWholePages(memory));
            }
            // Released the same way whichever choice holds by then.
            setLargePages(!large);
            releaseArray(memory);
        }
}

// A store big enough that its index, coordinates, runs and drawing arrays all pass the size
// from which arrays go on huge pages; random corners, a tenth of the faces removed.
GLContainer bigStore() {
    const CharsVector chars(std::vector<int>{1, 1, 1});
    GLContainer store(chars, Color(1, 2, 3, 255));
    const int n = 120000;
    std::mt19937 random(9);
    for (int i = 0; i < n; ++i) {
        const double t = 0.001 * (i % 1000);
        store.addPoint(Point(chars, RealVector(std::vector<double>{1, t, 0.5 - t, 0.25 * t})), false, Color(),
                       PointName("A", i));
    }
    FaceNameList tenth;
    for (int i = 0; i < n; ++i) {
        std::vector<PointName> corners;
        for (int k = 0; k < 2 + i % 2; ++k) corners.emplace_back("A", static_cast<int>(random() % n));
        std::sort(corners.begin(), corners.end());
        const FaceName face(corners);
        store.addFace(face, Color(i % 256, 0, 255, 255));
        if (i % 10 == 3) tenth.push_back(face);
    }
    store.removeFaces(tenth);
    return store;
}

template <typename Element>
std::vector<Element> arrayOf(const Element* data, std::size_t count) {
    return std::vector<Element>(data, data + count);
}

TEST(LargeArray, AStoreOnHugePagesEqualsOneOnPlainMemory) {
    GLContainer plain = [] {
        PagesChoice choice(false);
        return bigStore();
    }();
    PagesChoice choice(true);
    const GLContainer large = bigStore();
    EXPECT_TRUE(onWholePages(large.faceVertices(2)));
    EXPECT_EQ(large.pointNames(), plain.pointNames());
    EXPECT_EQ(large.selectFaces(FaceName(), PatternSubset), plain.selectFaces(FaceName(), PatternSubset));
    EXPECT_EQ(large.usedPointCount(), plain.usedPointCount());
    for (int k = 1; k < 3; ++k) {
        SCOPED_TRACE(k);
        const std::size_t values = large.faceSlots(k) * static_cast<std::size_t>((k + 1) * large.getCopies() * 4);
        ASSERT_EQ(large.faceSlots(k), plain.faceSlots(k));
        EXPECT_EQ(arrayOf(large.faceVertices(k), values), arrayOf(plain.faceVertices(k), values));
        EXPECT_EQ(arrayOf(large.faceColors(k), values), arrayOf(plain.faceColors(k), values));
    }
    // A copy is taken under the choice that holds when it is made.
    setLargePages(false);
    const GLContainer copy = large;
    EXPECT_EQ(copy.selectFaces(FaceName(), PatternSubset), plain.selectFaces(FaceName(), PatternSubset));
}

}  // namespace
}  // namespace vorlakine
