// The model's flat tables and the render store built on them, each against a plain reference
// (vectors searched from the front) over seeded random runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "model/FaceTable.h"
#include "model/FlatIndex.h"
#include "model/GLContainer.h"
#include "model/PointTable.h"

namespace vorlakine {
namespace {

using Random = std::mt19937;

// Takes the remainder of the raw engine output, so n must not be zero; n = 6 gives 0 to 5. The C++
// standard fixes the sequence of std::mt19937 for a seed but not the results of its distributions,
// so the same numbers are drawn with any standard library.
std::size_t below(Random& random, std::size_t n) { return static_cast<std::size_t>(random() % n); }

// Each step applies one random change to the index and to the multimap, then compares their sizes
// and what one random hash leads to. The two must change together in every branch, or all later
// steps compare different contents.
TEST(FlatIndex, AgreesWithAMultimapThroughInsertsAndErasures) {
    // Few hashes make long chains of equal and colliding entries; many make a sparse table;
    // hashes that follow each other (as point keys do) share runs of homes.
    for (bool dense : {false, true})
    for (std::size_t hashes : {3u, 40u, 5000u}) {
        SCOPED_TRACE(std::to_string(hashes) + (dense ? " dense" : ""));
        Random random(11);
        FlatIndex index;
        std::multimap<std::uint64_t, std::uint32_t> plain;
        // Dense values are used as hashes directly, so 0, 1, 2 are neighbours; otherwise mixBits
        // scatters them. With 3 hashes and 64 positions there are at most 192 different pairs, so
        // long chains and repeated pairs come up soon.
        auto hashOf = [&](std::size_t value) { return dense ? std::uint64_t{value} : mixBits(value); };
        // A miss must come back as plain.end(). The end of the range, range.second, may point at
        // the first entry of the next hash, which a caller comparing with plain.end() would take
        // for a hit.
        auto plainFind = [&](std::uint64_t hash, std::uint32_t position) {
            auto range = plain.equal_range(hash);
            auto it = std::find_if(range.first, range.second, [&](const auto& e) { return e.second == position; });
            return it == range.second ? plain.end() : it;
        };
        for (int step = 0; step < 20000; ++step) {
            const std::uint64_t hash = hashOf(below(random, hashes));
            const auto position = static_cast<std::uint32_t>(below(random, 64));
            const std::size_t what = below(random, 6);
            if (what < 2) {
                auto it = plainFind(hash, position);
                const bool there = it != plain.end();
                // Erasing by iterator takes out one entry, where erasing by key would drop the
                // whole chain of that hash. The answer was kept in a variable beforehand because
                // the iterator is invalid afterwards.
                if (there) plain.erase(it);
                ASSERT_EQ(index.erase(hash, position), there) << step;
            } else if (what < 4) {
                // Found when that very entry is there, entered in the same probe otherwise.
                const bool there = plainFind(hash, position) != plain.end();
                // The predicate accepts only the same position, so an entry that shares the hash
                // but has another position does not count as found. If 7 is stored under the hash
                // and 9 is asked for, 9 is entered and none comes back.
                const std::uint32_t found = index.findOrInsert(hash, position, [&](std::uint32_t p) { return p == position; });
                ASSERT_EQ(found, there ? position : FlatIndex::none) << step;
                if (!there) plain.emplace(hash, position);
            } else {
                // This branch does not look first, so the same pair can be held twice or more.
                // Both sides must count every copy, and an erasure must take away just one.
                plain.emplace(hash, position);
                index.insert(hash, position);
            }
            ASSERT_EQ(index.size(), plain.size());
            const std::uint64_t probe = hashOf(below(random, hashes));
            std::vector<std::uint32_t> got, want;
            index.forEach(probe, [&](std::uint32_t p) { got.push_back(p); });
            for (auto range = plain.equal_range(probe); range.first != range.second; ++range.first)
                want.push_back(range.first->second);
            // The order in which the index visits a chain is not part of what is tested, so both
            // lists are sorted. Copies of a position stay in the lists and must match in number.
            std::sort(got.begin(), got.end());
            std::sort(want.begin(), want.end());
            ASSERT_EQ(got, want) << step;
            // Several positions may satisfy the predicate and any of them would do, so only
            // whether one was found is compared, not which.
            const std::uint32_t first = index.find(probe, [](std::uint32_t p) { return p % 2 == 0; });
            const bool anyEven = std::any_of(want.begin(), want.end(), [](std::uint32_t p) { return p % 2 == 0; });
            ASSERT_EQ(first != FlatIndex::none, anyEven);
        }
        // Positions run from 0 to 63 and become 100 to 163, so no new number equals an old one and
        // an entry left unchanged cannot pass for a renumbered one. The hashes stay, so each entry
        // must still be found under its old hash.
        index.renumber([](std::uint32_t p) { return p + 100; });
        EXPECT_EQ(index.size(), plain.size());
        for (const auto& e : plain)
            ASSERT_NE(index.find(e.first, [&](std::uint32_t p) { return p == e.second + 100; }), FlatIndex::none);
    }
}

// Names of every kind: generated ones, big numbers, and names that no file makes (no letters,
// negative numbers, lower case, too many letters), which do not pack into a key.
PointName randomName(Random& random) {
    // Three draws in eight take a special case each with few numbers, and the default covers the
    // other three of cases 5 to 7: one or two equal letters from A to C with 0 to 39, which is 240
    // names. Such a small pool makes names come back often within a run.
    switch (below(random, 8)) {
        case 0: return PointName("", static_cast<int>(below(random, 5)) - 2);
        case 1: return PointName("ab", static_cast<int>(below(random, 3)));
        case 2: return PointName("ABCDEFG", static_cast<int>(below(random, 3)));
        case 3: return PointName("ZZZZZZ", 2147483647 - static_cast<int>(below(random, 2)));
        case 4: return PointName("A", -static_cast<int>(below(random, 3)));
        default: return PointName(std::string(1 + below(random, 2), static_cast<char>('A' + below(random, 3))),
                                  static_cast<int>(below(random, 40)));
    }
}

// A name's index in the plain list is the position expected from the table, because new names are
// appended on both sides in the same order. Entering a name and giving it coordinates are separate
// steps, so the table also holds names that are known but not present.
TEST(PointTable, AgreesWithAPlainListOfNames) {
    Random random(5);
    PointTable table(2);
    struct Entry {
        PointName name;
        bool present;
        double x;
    };
    std::vector<Entry> plain;
    auto plainFind = [&](const PointName& name) {
        return std::find_if(plain.begin(), plain.end(), [&](const Entry& e) { return e.name == name; });
    };
    for (int step = 0; step < 4000; ++step) {
        const PointName name = randomName(random);
        const auto it = plainFind(name);
        const std::uint32_t found = table.find(name);
        // A name that was entered without coordinates must be found too; whether it has a point is
        // asked separately through isPresent.
        ASSERT_EQ(found == PointTable::none, it == plain.end()) << name.toString();
        if (it != plain.end()) {
            ASSERT_EQ(found, static_cast<std::uint32_t>(it - plain.begin()));
            ASSERT_EQ(table.isPresent(found), it->present);
            if (it->present) {
                // The value is the step of the last put, so every put writes a different one. If a
                // name gets its row at step 17 and again at step 30, reading 17 later would show
                // that the second put was lost.
                ASSERT_EQ(table.coordinatesAt(found)[1], it->x);
            }
        }
        // Half of the steps end after the lookup, and only half of the rest store coordinates, so
        // names without a point remain alongside the others.
        if (below(random, 2) == 0) continue;
        // Entering a name that is already held must give back its old position; the plain list
        // grows only for a new name, and the lines below index it with this result.
        const std::uint32_t position = table.enter(name);
        if (it == plain.end()) plain.push_back(Entry{name, false, 0});
        ASSERT_EQ(table.nameAt(position), name);
        if (below(random, 2) == 0) {
            const double row[2] = {1, static_cast<double>(step)};
            table.put(position, row);
            plain[position].present = true;
            plain[position].x = row[1];
        }
    }
    // The order by name and count() cover present points only, while size() also counts names
    // without coordinates. That is why the last loop walks up to size() and skips entries that are
    // not present.
    std::vector<PointName> want, got;
    for (const Entry& e : plain)
        if (e.present) want.push_back(e.name);
    std::sort(want.begin(), want.end());
    for (std::uint32_t p : table.byName()) got.push_back(table.nameAt(p));
    EXPECT_EQ(got, want);
    EXPECT_EQ(table.count(), want.size());
    // The table was made for rows of 2 and now takes rows of 3. Each point's second coordinate
    // must still be found at index 1 of its own row.
    table.restride(3);
    for (std::uint32_t p = 0; p < table.size(); ++p)
        if (plain[p].present) {
            ASSERT_EQ(table.coordinatesAt(p)[1], plain[p].x);
        }
}

// Runs of any size, and runs of one size found without a table of starts.
class FaceTableRuns : public testing::TestWithParam<std::size_t> {};

// The plain list keeps removed faces as dead entries until the table compacts, so that an index in
// the list equals a slot in the table. Corners are drawn from 0 to 5, so runs repeat often: with
// one corner there are only 6 different ones.
TEST_P(FaceTableRuns, AgreeWithAPlainListOfFaces) {
    const std::size_t runSize = GetParam();
    Random random(9);
    FaceTable table(runSize);
    struct Entry {
        std::vector<std::uint32_t> run;
        Color color;
        bool live;
    };
    std::vector<Entry> plain;
    auto randomRun = [&]() {
        std::vector<std::uint32_t> run(runSize > 0 ? runSize : 1 + below(random, 3));
        for (std::uint32_t& p : run) p = static_cast<std::uint32_t>(below(random, 6));
        return run;
    };
    // A poor hash, so that unequal runs share it often.
    auto hashOf = [](const std::vector<std::uint32_t>& run) { return std::uint64_t{run.size() + run[0]}; };
    // The hash is the length plus the first corner, so {2, 5} and {3} both give 4, and only the
    // comparison of whole runs tells them apart. Of several live faces with an equal run the table
    // must return the one in the lowest slot, as the search from the front does.
    auto find = [&](const std::vector<std::uint32_t>& run) {
        return table.find(hashOf(run), [&](std::uint32_t slot) {
            return std::vector<std::uint32_t>(table.cornersAt(slot), table.cornersAt(slot) + table.countAt(slot)) == run;
        });
    };
    std::vector<std::uint32_t> moved;
    for (int step = 0; step < 6000; ++step) {
        const std::vector<std::uint32_t> run = randomRun();
        auto first = std::find_if(plain.begin(), plain.end(), [&](const Entry& e) { return e.live && e.run == run; });
        const std::uint32_t found = find(run);
        ASSERT_EQ(found == FaceTable::none, first == plain.end());
        if (first != plain.end()) {
            ASSERT_EQ(found, static_cast<std::uint32_t>(first - plain.begin()));
        }
        if (below(random, 2) == 0) {
            const Color color(static_cast<int>(step % 256), 0, 0, 255);
            // A plain add accepts a run that is already held and takes the next slot at the end,
            // even when there are holes before it. The expected slot is the length of the list
            // before the entry is appended.
            ASSERT_EQ(table.add(run.data(), run.size(), color, hashOf(run)), plain.size());
            plain.push_back(Entry{run, color, true});
        } else if (below(random, 3) == 0) {
            // Added only when no live face holds the run, in the probe that looked for it.
            const Color color(0, static_cast<int>(step % 256), 0, 255);
            const std::uint32_t slot = table.addUnlessHeld(run.data(), run.size(), color, hashOf(run), [&](std::uint32_t s) {
                return std::vector<std::uint32_t>(table.cornersAt(s), table.cornersAt(s) + table.countAt(s)) == run;
            });
            ASSERT_EQ(slot, first == plain.end() ? plain.size() : FaceTable::none);
            if (first == plain.end()) plain.push_back(Entry{run, color, true});
        } else if (found != FaceTable::none) {
            // The slot is removed together with its hash, which must be the one the face was added
            // with. The list only marks the entry dead, since erasing it would shift the later
            // indices away from their slots.
            table.remove(found, hashOf(run));
            first->live = false;
        }
        // Compaction closes the holes and keeps the order of the live faces: with slot 1 dead,
        // slots 0 and 2 become 0 and 1. remove_if keeps the order as well, so indices and slots
        // agree again. The slot and iterator found earlier in the step are stale from here on.
        if (table.wantsCompaction()) {
            table.compact(moved);
            plain.erase(std::remove_if(plain.begin(), plain.end(), [](const Entry& e) { return !e.live; }), plain.end());
        }
        ASSERT_EQ(table.slots(), plain.size());
        // Dead slots are compared too, so a removed face must keep its corners and colour until
        // compaction takes its slot away.
        for (std::uint32_t slot = 0; slot < plain.size(); ++slot) {
            ASSERT_EQ(table.isLive(slot), plain[slot].live);
            ASSERT_EQ(std::vector<std::uint32_t>(table.cornersAt(slot), table.cornersAt(slot) + table.countAt(slot)),
                      plain[slot].run);
            ASSERT_EQ(table.colorAt(slot), plain[slot].color);
        }
        // The first condition admits tables without holes, including the empty one, for which 0 <
        // 0 would fail. With 10 slots, 6 live faces pass because 10 < 12, but 5 do not because 10
        // < 10 is false.
        ASSERT_TRUE(table.slots() == table.size() || table.slots() < 2 * table.size()) << "holes stay under half";
    }
}

// Size 0 stands for runs of mixed length, here one to three corners; 1 and 3 fix the length for
// the whole table.
INSTANTIATE_TEST_SUITE_P(FaceTable, FaceTableRuns, testing::Values(std::size_t{0}, std::size_t{1}, std::size_t{3}));

// The drawn blocks of one list in order: blank blocks (removed faces, faces waiting for a
// point) draw nothing and are left out, so that a store with holes compares with one without.
template <typename Element>
std::vector<std::vector<Element>> drawnBlocks(const Element* array, const std::uint8_t* colors, std::size_t slots,
                                              std::size_t block) {
    std::vector<std::vector<Element>> blocks;
    for (std::size_t s = 0; s < slots; ++s) {
        const std::uint8_t* c = colors + s * block;
        const Element* a = array + s * block;
        // A block is left out only when its values and its colours are all zero; one nonzero
        // number in either keeps it. Both arrays must hold slots times block numbers, and with no
        // slots neither is read.
        const bool blank = std::all_of(c, c + block, [](std::uint8_t b) { return b == 0; }) &&
                           std::all_of(a, a + block, [](Element v) { return v == 0; });
        if (!blank) blocks.emplace_back(a, a + block);
    }
    return blocks;
}

// A store built from scratch out of the reference: its points, then its faces in order.
struct Reference {
    CharsVector chars;
    std::vector<std::pair<PointName, Point>> points;
    std::vector<face> faces;  // in insertion order, all lists together

    // The pointer leads into the vector, so it is valid only until a point is added there.
    const Point* point(const PointName& name) const {
        for (const auto& p : points)
            if (p.first == name) return &p.second;
        return nullptr;
    }
    // All points go in before the first face, so no face here waits for a point that comes later.
    // The store under test often gets them the other way round and must still end up equal. A face
    // whose point is absent from the reference waits in both.
    GLContainer build() const {
        GLContainer fresh(chars, Color(1, 2, 3, 255));
        for (const auto& p : points) fresh.addPoint(p.second, false, Color(), p.first);
        for (const face& f : faces) fresh.addFace(f.name, f.color);
        return fresh;
    }
    // The store reports its faces list by list, while the reference keeps one sequence. Sorting
    // them out by listOf keeps insertion order within a list: if one and two corners go to lists 0
    // and 1, then AB, A, BC becomes A, AB, BC.
    FaceNameList listed(const GLContainer& store) const {
        FaceNameList all;
        for (int k = 0; k < store.listCount(); ++k)
            for (const face& f : faces)
                if (store.listOf(f.name.size()) == k) all.push_back(f.name);
        return all;
    }
};

// The arrays are compared only when drawn: between draws, changes leave work for the next one.
void expectAsBuiltFromScratch(const GLContainer& store, const Reference& reference, bool drawn) {
    // A failed ASSERT leaves just this function, so the caller has to check for a fatal failure
    // itself before it goes on.
    const GLContainer fresh = reference.build();
    ASSERT_EQ(store.selectFaces(FaceName(), PatternSubset), reference.listed(store));
    ASSERT_EQ(store.pointNames(), fresh.pointNames());
    // A point counts as used when it is stored and some face names it, even a face that is still
    // waiting. For a face on A1 and A2 with A2 not stored, A1 counts and A2 does not.
    const auto used = std::count_if(reference.points.begin(), reference.points.end(), [&](const auto& p) {
        return std::any_of(reference.faces.begin(), reference.faces.end(), [&](const face& f) {
            const auto& corners = f.name.getPoints();
            return std::find(corners.begin(), corners.end(), p.first) != corners.end();
        });
    });
    ASSERT_EQ(store.usedPointCount(), static_cast<std::size_t>(used)) << "points with a marker";
    if (!drawn) return;
    const std::size_t copies = static_cast<std::size_t>(store.getCopies());
    // Arrays are compared for the first three lists at most; faces in later lists are checked by
    // name alone. A block is one face in all copies with 4 numbers per corner, so three corners in
    // 2 copies take 24.
    for (int k = 0; k < 3 && k < store.listCount(); ++k) {
        SCOPED_TRACE(k);
        const std::size_t block = static_cast<std::size_t>(k + 1) * copies * 4;
        ASSERT_EQ(drawnBlocks(store.faceVertices(k), store.faceColors(k), store.faceSlots(k), block),
                  drawnBlocks(fresh.faceVertices(k), fresh.faceColors(k), fresh.faceSlots(k), block));
        ASSERT_EQ(drawnBlocks(store.faceColors(k), store.faceColors(k), store.faceSlots(k), block),
                  drawnBlocks(fresh.faceColors(k), fresh.faceColors(k), fresh.faceSlots(k), block));
    }
}

TEST(GLContainer, AgreesWithAPlainReferenceAndWithArraysBuiltFromScratch) {
    for (const std::vector<int>& k : {std::vector<int>{1, 1, 1}, std::vector<int>{-1, 1}, std::vector<int>{0, 1, 1}}) {
        const CharsVector chars(k);
        SCOPED_TRACE(chars.charsToString());
        // The choice of steps that compare the arrays has its own generator, so changing how often
        // that happens does not alter the sequence of operations.
        Random random(3), draws(5);
        GLContainer store(chars, Color(1, 2, 3, 255));
        Reference reference{chars, {}, {}};
        // Only 50 names exist, so points are replaced, faces repeat, and faces name points that
        // are not stored yet.
        auto name = [&]() { return PointName(below(random, 4) == 0 ? "B" : "A", static_cast<int>(below(random, 25))); };
        for (int step = 0; step < 700; ++step) {
            switch (below(random, 8)) {
                case 0:
                case 1: {  // a point, new or in place of one with its name, often after its faces
                    std::vector<double> x(static_cast<std::size_t>(chars.charsSize()) + 1);
                    // Coordinates run from -1.00 to 0.99 in steps of 0.01: a draw of 0 gives -1.00
                    // and 199 gives 0.99. The first one is then set to 1.
                    for (double& c : x) c = static_cast<double>(below(random, 200)) / 100.0 - 1.0;
                    x[0] = 1;
                    const Point p(chars, RealVector(x));
                    const PointName n = name();
                    if (below(random, 2) == 0) {  // only under a free name
                        const bool free = reference.point(n) == nullptr;
                        // When the name is taken, the call must return false and leave the old
                        // point in place; the reference is not changed, so an overwritten point
                        // would show up in later comparisons.
                        ASSERT_EQ(store.addNewPoint(p, n), free);
                        if (free) reference.points.emplace_back(n, p);
                        break;
                    }
                    store.addPoint(p, false, Color(), n);
                    bool replaced = false;
                    for (auto& entry : reference.points)
                        if (entry.first == n) {
                            entry.second = p;
                            replaced = true;
                        }
                    if (!replaced) reference.points.emplace_back(n, p);
                    break;
                }
                case 2:
                case 3:
                case 6: {  // a face of one to four corners, repeats of stored faces included
                    std::vector<PointName> corners(1 + below(random, 4));
                    for (PointName& c : corners) c = name();
                    // Sorting makes the same names drawn in another order the same face, so B2 A7
                    // and A7 B2 count as a repeat.
                    std::sort(corners.begin(), corners.end());
                    const face f{FaceName(corners), Color(0, static_cast<int>(below(random, 256)), 0, 255)};
                    if (below(random, 2) == 0) {  // once, saying what happened
                        const bool mayWait = below(random, 2) == 0;
                        const bool repeat = std::any_of(reference.faces.begin(), reference.faces.end(),
                                                        [&](const face& e) { return e.name == f.name; });
                        const bool missing = std::any_of(corners.begin(), corners.end(),
                                                         [&](const PointName& c) { return !reference.point(c); });
                        // Later lines override earlier ones, so a missing point that may not wait
                        // wins over a repeat, and a repeat wins over waiting. Asking again for a
                        // stored face that still waits gives repeat when waiting is allowed and
                        // missingPoint when it is not.
                        FaceAdded want = missing ? FaceAdded::waiting : FaceAdded::added;
                        if (repeat) want = FaceAdded::repeat;
                        if (missing && !mayWait) want = FaceAdded::missingPoint;
                        ASSERT_EQ(store.addFaceOnce(f.name, f.color, mayWait), want);
                        if (want == FaceAdded::added || want == FaceAdded::waiting) reference.faces.push_back(f);
                        break;
                    }
                    // Unlike addFaceOnce, this stores the face in every case, so the same name can
                    // be held several times with different colours.
                    store.addFace(f.name, f.color);
                    reference.faces.push_back(f);
                    break;
                }
                case 4: {  // remove a few faces, each request the first stored face of its name
                    FaceNameList gone;
                    for (int i = 0, n = 1 + static_cast<int>(below(random, 3)); i < n && !reference.faces.empty(); ++i)
                        gone.push_back(reference.faces[below(random, reference.faces.size())].name);
                    // Each request takes out at most one face. If a name is requested twice but
                    // stored once, the second request does nothing. The loop runs before
                    // removeFaces because that call empties the list it is given.
                    for (const FaceName& g : gone) {
                        auto it = std::find_if(reference.faces.begin(), reference.faces.end(),
                                               [&](const face& f) { return f.name == g; });
                        if (it != reference.faces.end()) reference.faces.erase(it);
                    }
                    store.removeFaces(gone);
                    break;
                }
                default: {  // look things up
                    const PointName n = name();
                    const Point* p = reference.point(n);
                    ASSERT_EQ(store.hasPoint(n), p != nullptr);
                    if (p) {
                        ASSERT_EQ(store.getPoint(n).getCoords().values(), p->getCoords().values());
                    }
                    // Without this exit the next line could draw from zero faces, which would take
                    // a remainder by zero.
                    if (reference.faces.empty()) break;
                    // Half of the lookups ask for a stored face. The others include Z9, which the
                    // name generator cannot produce, so they must miss.
                    const FaceName f = below(random, 2) == 0 ? reference.faces[below(random, reference.faces.size())].name
                                                             : FaceName(std::vector<PointName>{n, PointName("Z", 9)});
                    auto it = std::find_if(reference.faces.begin(), reference.faces.end(),
                                           [&](const face& e) { return e.name == f; });
                    ASSERT_EQ(store.hasFace(f), it != reference.faces.end());
                    // With several faces of one name the colour of the first stored one is
                    // expected, and a default Color when there is none.
                    ASSERT_EQ(store.faceColor(f), it == reference.faces.end() ? Color() : it->color);
                    break;
                }
            }
            expectAsBuiltFromScratch(store, reference, below(draws, 4) == 0);
            if (HasFatalFailure()) return;
        }
        // Guards against a run that says little because hardly any faces were left at its end.
        EXPECT_GT(reference.faces.size(), 30u);
    }
}

// A long list, compacted once at its end, removes the same faces in the same way as calls of
// one face each, which may compact after any of them; repeats and faces never stored included.
TEST(GLContainer, RemovesALongListAsItRemovesEachOfItsFaces) {
    const CharsVector chars(std::vector<int>{1, 1, 1});
    Random random(17);
    GLContainer store(chars, Color(1, 2, 3, 255));
    auto name = [&]() { return PointName("A", static_cast<int>(below(random, 60))); };
    // Fifty draws from 60 names leave at least 10 names without a point, so some faces may wait
    // while others are drawn. A name drawn again replaces its earlier point.
    for (int i = 0; i < 50; ++i) store.addPoint(Point(chars, RealVector(std::vector<double>{1, 0.01 * i, 0, 0})), false, Color(), name());
    std::vector<FaceName> stored;
    for (int i = 0; i < 400; ++i) {
        std::vector<PointName> corners(1 + below(random, 4));
        for (PointName& c : corners) c = name();
        std::sort(corners.begin(), corners.end());
        stored.emplace_back(corners);
        store.addFace(stored.back(), Color(0, static_cast<int>(below(random, 256)), 0, 255));
    }
    // Asking for the vertices carries out the work left over from adding, so the removals below
    // start from arrays that have already been filled.
    static_cast<void>(store.faceVertices(2));
    FaceNameList gone;
    // Drawing with replacement requests some names more often than they are stored, so part of the
    // list finds nothing to remove.
    for (int i = 0; i < 400; ++i) gone.push_back(stored[below(random, stored.size())]);
    gone.push_back(FaceName(std::vector<PointName>{PointName("Z", 1), PointName("Z", 2)}));
    // Copied after the arrays are filled and before any removal, so both stores start from the
    // same state.
    GLContainer eachAlone = store;
    for (const FaceName& g : gone) {
        // removeFaces empties its argument, so each call needs a list of its own; for the same
        // reason the long list is passed as a copy.
        FaceNameList one{g};
        eachAlone.removeFaces(one);
    }
    FaceNameList all = gone;
    store.removeFaces(all);
    // The list must end up empty even though it held names that matched no face.
    EXPECT_TRUE(all.empty());
    EXPECT_EQ(store.selectFaces(FaceName(), PatternSubset), eachAlone.selectFaces(FaceName(), PatternSubset));
    EXPECT_EQ(store.usedPointCount(), eachAlone.usedPointCount());
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        const std::size_t block = static_cast<std::size_t>(k + 1) * static_cast<std::size_t>(store.getCopies()) * 4;
        EXPECT_EQ(drawnBlocks(store.faceVertices(k), store.faceColors(k), store.faceSlots(k), block),
                  drawnBlocks(eachAlone.faceVertices(k), eachAlone.faceColors(k), eachAlone.faceSlots(k), block));
    }
}

}  // namespace
}  // namespace vorlakine
