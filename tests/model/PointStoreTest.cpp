#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "model/PointStore.h"

using namespace vorlakine;

namespace {

const CharsVector plane(std::vector<int>{1, 1});

Point pointAt(double x) { return Point(plane, RealVector(std::vector<double>{1.0, x, 0.0})); }

// Names that pack into a key, and names that do not (lower case, too long, no number, empty),
// which the store must compare in full.
std::vector<PointName> mixedNames() {
    std::vector<PointName> names;
    for (const char* letters : {"A", "B", "Z", "AA", "ZZZZZZ"})
        for (int number : {0, 1, 7, 8, 9, 1000, 2147483647}) names.emplace_back(letters, number);
    for (const char* letters : {"a", "ABCDEFG", "A1", "", "É"})
        for (int number : {-1, 0, 5}) names.emplace_back(letters, number);
    names.emplace_back("A", -1);
    return names;
}

}  // namespace

TEST(PointStore, FindsEveryNameItHoldsAndNoOther) {
    const std::vector<PointName> names = mixedNames();
    PointStore store;
    for (std::size_t i = 0; i < names.size(); i += 2)
        ASSERT_EQ(store.insert(names[i], pointAt(0.01 * static_cast<double>(i))), i / 2) << names[i].toString();
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::size_t found = store.find(names[i]);
        if (i % 2 == 1) {
            EXPECT_EQ(found, PointStore::none) << names[i].getLetters() << "/" << names[i].getNumber();
            continue;
        }
        ASSERT_EQ(found, i / 2) << names[i].getLetters() << "/" << names[i].getNumber();
        EXPECT_EQ(store.nameAt(found), names[i]);
    }
}

TEST(PointStore, AHeldNameKeepsItsPoint) {
    PointStore store;
    const PointName name("C", 5);
    ASSERT_EQ(store.insert(name, pointAt(0.25)), 0u);
    Point other = pointAt(0.5);
    EXPECT_EQ(store.insert(name, std::move(other)), PointStore::none);
    EXPECT_EQ(other.coordinates().length(), 3) << "a refused point is left as it was";
    EXPECT_EQ(store.size(), 1u);
    EXPECT_DOUBLE_EQ(store.pointAt(0).coordinates().vectorGet(1), pointAt(0.25).coordinates().vectorGet(1));
}

// Many groups with the same numbers land in the same blocks of the table; names in random
// order must still all be found, and the name order must be the names' own.
TEST(PointStore, RandomOrderAndCrowdedBlocksKeepLookupAndNameOrder) {
    std::vector<PointName> names;
    for (int group = 0; group < 26; ++group)
        for (int number = 0; number < 400; ++number) names.emplace_back(std::string(1, static_cast<char>('A' + group)), number);
    std::mt19937 random(20261221);
    std::shuffle(names.begin(), names.end(), random);
    PointStore store;
    for (std::size_t i = 0; i < names.size(); ++i) ASSERT_EQ(store.insert(names[i], pointAt(0.0)), i);
    for (std::size_t i = 0; i < names.size(); ++i) ASSERT_EQ(store.find(names[i]), i);
    std::vector<PointName> sorted = names;
    std::sort(sorted.begin(), sorted.end());
    const std::vector<std::uint32_t>& order = store.byName();
    ASSERT_EQ(order.size(), sorted.size());
    for (std::size_t j = 0; j < order.size(); ++j) ASSERT_EQ(store.nameAt(order[j]), sorted[j]) << j;
    // Names that come ascending after the sort are appended to the kept order.
    ASSERT_NE(store.insert(PointName("AA", 0), pointAt(0.0)), PointStore::none);
    EXPECT_EQ(store.nameAt(store.byName().back()), PointName("AA", 0));
    store.clear();
    EXPECT_EQ(store.find(names.front()), PointStore::none);
    EXPECT_TRUE(store.byName().empty());
}
