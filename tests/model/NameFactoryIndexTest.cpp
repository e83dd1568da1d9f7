// The registry's indexes against plain lists that do the same by linear search: many names,
// equal names, removals (which move the entries up now and then), copies, and point names that
// are no letter groups.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "model/NameFactory.h"

namespace vorlakine {
namespace {

// A fixed sequence on every platform, unlike the standard distributions.
struct Sequence {
    // The unsigned product wraps modulo 2^64, which the language defines. The shift keeps the
    // upper 31 bits, since the low bits of such a generator repeat in short cycles. The bound n
    // must not be 0.
    std::uint64_t state;
    unsigned below(unsigned n) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<unsigned>((state >> 33) % n);
    }
};

// What the registry must answer, by linear search.
struct PlainFaces {
    // In order of registration, with equal names kept as separate entries.
    std::vector<FaceName> entries;

    bool has(const FaceName& f) const { return std::find(entries.begin(), entries.end(), f) != entries.end(); }
    // Takes out all equal entries at once and does nothing for a name that is not there, as
    // unregisterFaceName must.
    void remove(const FaceName& f) { entries.erase(std::remove(entries.begin(), entries.end(), f), entries.end()); }
};

// Checks count, order and the lookup of each pool name, registered or not. A failed ASSERT leaves
// only this helper, so the caller runs on after it.
void expectSame(const NameFactory& registry, const PlainFaces& plain, const std::vector<FaceName>& pool) {
    ASSERT_EQ(registry.faceNameCount(), plain.entries.size());
    const FaceNameList listed = registry.registeredFaceNames();
    ASSERT_TRUE(std::equal(listed.begin(), listed.end(), plain.entries.begin(), plain.entries.end()));
    for (const FaceName& f : pool) ASSERT_EQ(registry.hasFaceName(f), plain.has(f)) << f.toString();
}

// Gives 83 names: three special ones, among them the empty name and one with a repeated corner,
// and two for each of the 40 numbers. Sorting matters to the ascending run, where a higher index
// must mean a later name.
std::vector<FaceName> facePool() {
    std::vector<FaceName> pool{FaceName(), FaceName("A0"), FaceName("A0 A0")};
    for (int i = 0; i < 40; ++i) {
        pool.push_back(FaceName("B" + std::to_string(i) + " C" + std::to_string(i)));
        pool.push_back(FaceName("A" + std::to_string(i) + " A" + std::to_string(i + 1) + " ZZ7"));
    }
    std::sort(pool.begin(), pool.end());
    return pool;
}

// Faces picked anywhere, or mostly ascending as files hold them.
class NameFactoryRandomChanges : public testing::TestWithParam<bool> {};

TEST_P(NameFactoryRandomChanges, FaceNamesFollowAPlainList) {
    const std::vector<FaceName> pool = facePool();
    const bool mostlyAscending = GetParam();
    Sequence random{7};
    NameFactory registry;
    PlainFaces plain;
    for (int step = 0; step < 8000; ++step) {
        SCOPED_TRACE(step);
        // Moves up one place every 40 steps with a spread of four: step 400 picks from index 10 to
        // 13. Past the pool's end the remainder below wraps it to the front.
        const unsigned near = static_cast<unsigned>(step / 40) + random.below(4);
        // In the ascending run about one pick in eight still goes anywhere. The other run skips
        // the draw of below(8), so the two follow different sequences.
        const unsigned pick = mostlyAscending && random.below(8) != 0 ? near : random.below(1000);
        const FaceName& f = pool[pick % pool.size()];
        switch (random.below(5)) {
            case 0:
            case 1:
                registry.registerFaceName(f);
                plain.entries.push_back(f);
                break;
            case 2: {
                // Asked before the list changes, since afterwards the name would be found in any
                // case.
                const bool fresh = !plain.has(f);
                if (fresh) plain.entries.push_back(f);
                ASSERT_EQ(registry.registerNewFaceName(f), fresh);
                break;
            }
            case 3:
                registry.unregisterFaceName(f);
                plain.remove(f);
                break;
            default: {
                // A copy taken now goes on alone, and the original is not touched by it.
                NameFactory copy(registry);
                const PlainFaces before = plain;
                copy.unregisterFaceName(f);
                copy.registerFaceName(pool[0]);
                // The copy has just lost and gained names, so a registry sharing its index with
                // the copy would fail here.
                expectSame(registry, before, pool);
                // The changed copy takes the original's place, and only then does the plain list
                // make the same two changes.
                registry = copy;
                plain.remove(f);
                plain.entries.push_back(pool[0]);
            }
        }
        if (step % 97 == 0) expectSame(registry, plain, pool);
    }
    expectSame(registry, plain, pool);
}

// Runs the test once with false, picking anywhere, and once with true, mostly ascending.
INSTANTIATE_TEST_SUITE_P(NameFactoryIndex, NameFactoryRandomChanges, testing::Bool());

TEST(NameFactoryIndex, ManyEqualFaceNamesLeaveWithOneRemoval) {
    NameFactory registry;
    const FaceName same("A0 A1"), other("A1 A2");
    for (int i = 0; i < 20000; ++i) {
        registry.registerFaceName(same);
        if (i % 1000 == 0) registry.registerFaceName(other);
    }
    // The other name joins at i = 0, 1000, up to 19000, which makes 20 entries beside the 20000
    // equal ones.
    EXPECT_EQ(registry.faceNameCount(), 20020u);
    EXPECT_FALSE(registry.registerNewFaceName(same));
    registry.unregisterFaceName(same);
    EXPECT_FALSE(registry.hasFaceName(same));
    EXPECT_TRUE(registry.hasFaceName(other));
    EXPECT_EQ(registry.registeredFaceNames(), FaceNameList(20, other));
    EXPECT_TRUE(registry.registerNewFaceName(same));
    // A name registered again after its removal goes to the end, not to its old place.
    EXPECT_EQ(registry.registeredFaceNames().back(), same);
}

TEST(NameFactoryIndex, RemovalsKeepTheOrderOfTheRest) {
    NameFactory registry;
    std::vector<FaceName> faces;
    for (int i = 0; i < 30000; ++i) {
        faces.push_back(FaceName(std::vector<PointName>{PointName("A", i), PointName("A", i + 1)}));
        registry.registerFaceName(faces.back());
    }
    // Two of every three go, from the back, so that the entries move up more than once.
    FaceNameList expected;
    // Index 29999 leaves remainder 2 and goes, 29997 leaves 0 and stays; 10000 of the 30000 faces
    // remain.
    for (int i = 29999; i >= 0; --i)
        if (i % 3 != 0) registry.unregisterFaceName(faces[static_cast<std::size_t>(i)]);
    for (int i = 0; i < 30000; i += 3) expected.push_back(faces[static_cast<std::size_t>(i)]);
    EXPECT_EQ(registry.registeredFaceNames(), expected);
    for (int i = 0; i < 30000; ++i) ASSERT_EQ(registry.hasFaceName(faces[static_cast<std::size_t>(i)]), i % 3 == 0) << i;
    for (const FaceName& f : expected) registry.unregisterFaceName(f);
    EXPECT_EQ(registry.faceNameCount(), 0u);
    EXPECT_TRUE(registry.registeredFaceNames().empty());
    // The emptied registry must still take names, and one removed long before counts as new.
    EXPECT_TRUE(registry.registerNewFaceName(faces[1]));
}

TEST(NameFactoryIndex, ManyPointNamesInManyGroups) {
    NameFactory registry;
    for (int number = 0; number < 4000; ++number)
        for (const char* letters : {"A", "B", "Z", "AA", "ZZZZZZ"}) registry.registerPointName(PointName(letters, number * 3));
    ASSERT_EQ(registry.registeredPointNames().size(), 20000u);
    // Names are listed in order of registration, five per number, so index 5 opens the second
    // round: letter A with 1 * 3.
    EXPECT_EQ(registry.registeredPointNames()[5], PointName("A", 3));
    for (int number = 0; number < 12000; ++number)
        for (const char* letters : {"A", "ZZZZZZ", "C"}) {
            // The registered numbers are the multiples of 3 up to 3999 * 3 = 11997, and the group
            // C was never registered at all.
            const bool registered = number % 3 == 0 && letters[0] != 'C';
            ASSERT_EQ(registry.hasPointName(PointName(letters, number)), registered) << letters << number;
        }
    // Unlike face names, a point name is held once however often it is registered.
    registry.registerPointName(PointName("B", 3));  // a repeat
    EXPECT_EQ(registry.registeredPointNames().size(), 20000u);
    EXPECT_TRUE(registry.hasAllPoints(FaceName("A0 B3 ZZZZZZ11997")));
    // The number 11998 is no multiple of 3, and a single missing corner is enough for a no.
    EXPECT_FALSE(registry.hasAllPoints(FaceName("A0 B3 ZZZZZZ11998")));
}

TEST(NameFactoryIndex, PointNamesThatAreNoLetterGroups) {
    // The explicit length 3 keeps the zero byte and the B behind it, where a plain literal would
    // end at the zero.
    const std::vector<PointName> odd{
        PointName(), PointName("", 0), PointName("a", 1), PointName("A1", 1), PointName("AAAAAAA", 1),
        PointName("\xc3\x84", 1), PointName(std::string("A\0B", 3), 2), PointName("A", -1), PointName("A", INT_MIN),
        PointName("A", INT_MAX), PointName(std::string(300, 'Q'), 5), PointName(std::string(300, 'Q'), 6),
    };
    NameFactory registry;
    // The second round must add nothing, so the list below equals the names given once, in their
    // first order.
    for (int round = 0; round < 2; ++round)
        for (const PointName& name : odd) registry.registerPointName(name);
    EXPECT_EQ(registry.registeredPointNames(), odd);
    for (const PointName& name : odd) EXPECT_TRUE(registry.hasPointName(name)) << name.toString();
    // These lie close to registered names, differing in the number, in the length of the letters
    // or only in the byte after the zero, so a lookup that ignored one of these would find them.
    for (const PointName& near : {PointName("a", 2), PointName("A", 1), PointName("AAAAAA", 1), PointName("", 1),
                                  PointName(std::string("A\0C", 3), 2), PointName(std::string(300, 'Q'), 7)})
        EXPECT_FALSE(registry.hasPointName(near)) << near.toString();
    // Lookups in the copy must work for the unusual names too, not only for the letter groups.
    const NameFactory copy = registry;
    for (const PointName& name : odd) EXPECT_TRUE(copy.hasPointName(name)) << name.toString();
}

}  // namespace
}  // namespace vorlakine
