#include "model/Names.h"

#include <algorithm>
#include <iterator>
#include <iomanip>
#include <limits>

namespace vorlakine {

namespace {

bool isCapital(char c) { return c >= 'A' && c <= 'Z'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// number * 10 + digit, false instead of overflowing a 32-bit int.
bool appendDigit(int& number, char digit) {
    const int value = digit - '0';
    if (number > (std::numeric_limits<int>::max() - value) / 10) return false;
    number = number * 10 + value;
    return true;
}

}  // namespace

PointName::PointName(const std::string& letters, const std::string& digits) : letters_(letters) {
    if (digits.empty()) return;
    int number = 0;
    for (char c : digits) {
        if (!isDigit(c) || !appendDigit(number, c)) {
            *this = PointName();
            return;
        }
    }
    number_ = number;
}

PointName PointName::parse(std::string_view text) {
    std::string letters;
    int number = 0;
    bool digitSeen = false;
    for (char c : text) {
        if (isCapital(c) && !digitSeen) {
            letters += c;
        } else if (isDigit(c)) {
            digitSeen = true;
            if (!appendDigit(number, c)) return PointName();
        }
    }
    if (!digitSeen || letters.empty() || letters.size() > maxLetters) return PointName();
    return PointName(letters, number);
}

bool PointName::isValid() const {
    return number_ >= 0 && !letters_.empty() && letters_.size() <= maxLetters &&
           std::all_of(letters_.begin(), letters_.end(), isCapital);
}

std::string PointName::toString() const { return letters_ + std::to_string(number_); }

FaceName FaceName::parse(std::string_view text) {
    // A name is a run of capitals and the run of digits right after it; digits without
    // letters, and letters without digits, name nothing.
    const std::size_t end = text.size();
    std::size_t runs = 0;
    for (std::size_t i = 0; i < end; ++i) runs += isCapital(text[i]) && (i == 0 || !isCapital(text[i - 1]));
    std::vector<PointName> names;
    names.reserve(runs);
    std::size_t i = 0;
    while (i < end) {
        if (!isCapital(text[i])) {
            ++i;
            continue;
        }
        const std::size_t start = i;
        while (i < end && isCapital(text[i])) ++i;
        const std::size_t lettersEnd = i;
        int number = 0;
        bool fits = true;
        for (; i < end && isDigit(text[i]); ++i) fits = fits && appendDigit(number, text[i]);
        // A typed name that cannot be a point name is dropped, as every typing mistake is.
        if (i == lettersEnd || !fits || lettersEnd - start > PointName::maxLetters) continue;
        names.emplace_back(std::string(text.data() + start, lettersEnd - start), number);
    }
    // Stable, so that repeated names keep their input order, as insertion after equals does.
    // Names that come ascending (as files hold them) need no sort and no sort buffer.
    if (!std::is_sorted(names.begin(), names.end())) std::stable_sort(names.begin(), names.end());
    return FaceName(std::move(names));
}

PointName FaceName::at(long i) const {
    if (i < 0 || static_cast<std::size_t>(i) >= points_.size()) return PointName();
    return points_[static_cast<std::size_t>(i)];
}

std::string FaceName::toString() const {
    std::string text;
    for (const PointName& name : points_) {
        if (!text.empty()) text += ' ';
        text += name.toString();
    }
    return text;
}

bool FaceName::matches(const FaceName& pattern, int mode) const {
    switch (mode) {
        case Exact: return *this == pattern;
        case PatternSubset: return difference(pattern, *this).empty();
        case PatternSuperset: return difference(*this, pattern).empty();
        case PatternIntersects: return !intersection(*this, pattern).empty();
        default: return false;
    }
}

namespace {

// Face names hold ascending points, so the three set operations are merges of sorted ranges.
template <typename Merge>
FaceName merged(const FaceName& a, const FaceName& b, Merge merge) {
    const auto& x = a.getPoints();
    const auto& y = b.getPoints();
    std::vector<PointName> out;
    out.reserve(x.size() + y.size());
    merge(x.begin(), x.end(), y.begin(), y.end(), std::back_inserter(out));
    return FaceName(out);
}

}  // namespace

FaceName intersection(const FaceName& a, const FaceName& b) {
    return merged(a, b, [](auto... range) { return std::set_intersection(range...); });
}

FaceName difference(const FaceName& a, const FaceName& b) {
    return merged(a, b, [](auto... range) { return std::set_difference(range...); });
}

FaceName unite(const FaceName& a, const FaceName& b) {
    return merged(a, b, [](auto... range) { return std::set_union(range...); });
}

std::string vectorToString(const std::vector<double>& v) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << std::fixed << std::setprecision(2);
    for (double x : v) out << std::setw(6) << x;
    return out.str();
}

}  // namespace vorlakine
