#ifndef VORLAKINE_MODEL_NAMES_H
#define VORLAKINE_MODEL_NAMES_H

#include <functional>
#include <list>
#include <locale>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/Color.h"

namespace vorlakine {

// The six comparisons of a name type, by the sign of its compare().
template <typename Name>
struct ComparedNames {
    friend bool operator<(const Name& a, const Name& b) { return a.compare(b) < 0; }
    friend bool operator<=(const Name& a, const Name& b) { return a.compare(b) <= 0; }
    friend bool operator>(const Name& a, const Name& b) { return a.compare(b) > 0; }
    friend bool operator>=(const Name& a, const Name& b) { return a.compare(b) >= 0; }
    friend bool operator==(const Name& a, const Name& b) { return a.compare(b) == 0; }
    friend bool operator!=(const Name& a, const Name& b) { return a.compare(b) != 0; }
};

// The name of a point: a letter group (A, AB) and a number within it (A0, AB12).
class PointName : public ComparedNames<PointName> {
public:
    // Letter groups longer than this would overflow the group index of the registry.
    static constexpr std::size_t maxLetters = 6;

    // The invalid name ("", -1).
    PointName() = default;
    PointName(std::string letters, int number) : letters_(std::move(letters)), number_(number) {}
    // number -1 when digits is empty; the invalid name when digits holds anything but 0-9
    // or a value beyond a 32-bit int.
    PointName(const std::string& letters, const std::string& digits);

    // One name out of free text: the capitals before the first digit, all digits as one number.
    // The invalid name unless there are letters and digits, at most maxLetters letters and a
    // number that fits a 32-bit int.
    static PointName parse(std::string_view text);

    const std::string& getLetters() const { return letters_; }
    int getNumber() const { return number_; }
    // Non-empty letters A-Z (at most maxLetters) and a number >= 0.
    bool isValid() const;

    // Letters then number ("AB12"); the invalid name gives "-1".
    std::string toString() const;

    // -1, 0 or +1: fewer letters first, then letters by character code, then the numbers.
    // Inline: the registry's trees and every sort of names call it.
    int compare(const PointName& other) const {
        if (letters_.size() != other.letters_.size()) return letters_.size() < other.letters_.size() ? -1 : 1;
        const int byLetters = letters_.compare(other.letters_);
        if (byLetters != 0) return byLetters < 0 ? -1 : 1;
        return number_ < other.number_ ? -1 : (number_ > other.number_ ? 1 : 0);
    }

private:
    std::string letters_;
    int number_ = -1;
};

using PointNameList = std::vector<PointName>;

// The name of a face: the ascending names of its points ("A0 A1 B3").
class FaceName : public ComparedNames<FaceName> {
public:
    FaceName() = default;
    FaceName(const PointName& point) : points_{point} {}
    // Taken as given: the caller keeps it ascending.
    FaceName(const std::vector<PointName>& points) : points_(points) {}
    FaceName(std::vector<PointName>&& points) : points_(std::move(points)) {}
    explicit FaceName(const std::string& text) : FaceName(parse(text)) {}
    explicit FaceName(const char* text) : FaceName(parse(text)) {}

    // Every well-formed name in the text, ascending, repeats kept in input order.
    static FaceName parse(std::string_view text);

    std::size_t size() const { return points_.size(); }
    bool empty() const { return points_.empty(); }
    // The i-th name, or the invalid name when i is out of range.
    PointName at(long i) const;
    const std::vector<PointName>& getPoints() const { return points_; }

    // The names joined by single blanks.
    std::string toString() const;

    // -1, 0 or +1: fewer points first, then name by name.
    int compare(const FaceName& other) const {
        if (points_.size() != other.points_.size()) return points_.size() < other.points_.size() ? -1 : 1;
        for (std::size_t i = 0; i < points_.size(); ++i) {
            const int c = points_[i].compare(other.points_[i]);
            if (c != 0) return c;
        }
        return 0;
    }

    // Whether this face matches the pattern in the given mode (MatchMode).
    bool matches(const FaceName& pattern, int mode) const;

private:
    std::vector<PointName> points_;
};

using FaceNameList = std::list<FaceName>;

// Sorted-set operations on ascending faces; each result is ascending.
FaceName intersection(const FaceName& a, const FaceName& b);
FaceName difference(const FaceName& a, const FaceName& b);  // a without b
FaceName unite(const FaceName& a, const FaceName& b);

// The radio buttons of the face chooser, in their order.
enum MatchMode { Exact = 0, PatternSubset = 1, PatternSuperset = 2, PatternIntersects = 3 };

// A pattern test, usable as the predicate of a remove-if.
struct Match {
    int mode = Exact;
    FaceName pattern;

    Match(int mode, const FaceName& pattern) : mode(mode), pattern(pattern) {}
    bool operator()(const FaceName& f) const { return f.matches(pattern, mode); }
};

// A stored face: its name and its colour.
struct face {
    FaceName name;
    Color color;
};

// The decimal text of n, whatever the global locale.
template <typename Number>
std::string S_(Number n) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << n;
    return out.str();
}

// Every element fixed-point with 2 decimals in a field of 6, no separator.
std::string vectorToString(const std::vector<double>& v);

}  // namespace vorlakine

namespace std {
template <>
struct less<vorlakine::PointName> {
    bool operator()(const vorlakine::PointName& a, const vorlakine::PointName& b) const { return a < b; }
};
}  // namespace std

#endif
