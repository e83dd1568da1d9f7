// The fast paths of the text format beside the plain standard version of each, on the same
// data in the same run: reading the numbers the writer writes (the reader's readNumber, which
// is std::from_chars with a sign rule, against std::from_chars alone), writing coordinates with six decimals (integer arithmetic against
// std::to_chars), finding where a statement ends (sixteen bytes at a time against a plain
// loop), and the colour statements a file repeats (the last one kept against parsing each).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <random>
#include <string>
#include <vector>

#include "io/TextStatements.h"

using namespace vorlakine;

namespace {

// Fixes the size of the shared data and the items reported per iteration, so both sides of each
// pair handle equally many values.
constexpr int count = 100000;

// Coordinates as models hold them: normalised, mostly below 1 in size.
const std::vector<double>& coordinates() {
    // Built on the first call and kept. The fixed seed gives the same values in each run with the
    // same standard library, so the two ways of writing and of reading work on identical input.
    static const std::vector<double> values = [] {
        std::mt19937 random(11);
        std::uniform_real_distribution<double> coordinate(-1.0, 1.0);
        std::vector<double> v(count);
        for (double& x : v) x = coordinate(random);
        return v;
    }();
    return values;
}

// Their text as the writer writes it.
const std::vector<std::string>& numberTexts() {
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> t;
        for (double x : coordinates()) {
            std::string text;
            appendFixed(text, x);
            t.push_back(text);
        }
        return t;
    }();
    return texts;
}

void BM_ReadNumber(benchmark::State& state) {
    for (auto _ : state) {
        // The sum goes to DoNotOptimize below, so the compiler cannot drop the parsing as unused
        // work.
        double sum = 0.0;
        for (const std::string& text : numberTexts()) {
            double value = 0.0;
            readNumber(text, value);
            sum += value;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_ReadNumberFromChars(benchmark::State& state) {
    for (auto _ : state) {
        double sum = 0.0;
        for (const std::string& text : numberTexts()) {
            double value = 0.0;
            // On failure from_chars leaves value untouched, so such a text would add the 0.0 set
            // above.
            std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
            sum += value;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_WriteFixedIntegers(benchmark::State& state) {
    // Each number overwrites the one before it, since only the lengths are added up. The pointer
    // returned minus the start of the buffer is the length: -0.123456 takes 9 characters.
    char buffer[maxFixedWidth];
    for (auto _ : state) {
        std::size_t length = 0;
        for (double x : coordinates()) length += static_cast<std::size_t>(writeFixed(buffer, x) - buffer);
        benchmark::DoNotOptimize(length);
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_WriteFixedToChars(benchmark::State& state) {
    char buffer[maxFixedWidth];
    for (auto _ : state) {
        std::size_t length = 0;
        // to_chars writes no terminating zero and returns the position after the last character,
        // so the subtraction gives the same kind of length as in the integer version.
        for (double x : coordinates())
            length += static_cast<std::size_t>(
                std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::fixed, 6).ptr - buffer);
        benchmark::DoNotOptimize(length);
    }
    state.SetItemsProcessed(state.iterations() * count);
}

// Lines as a model file holds them.
const std::string& fileText() {
    static const std::string text = [] {
        std::string t;
        const std::vector<std::string>& numbers = numberTexts();
        // Four numbers go into each point, so i + 3 must stay below count. The names run A0, A4,
        // A8 up to A99996, which makes 25000 lines.
        for (int i = 0; i + 3 < count; i += 4)
            t += "Point A" + std::to_string(i) + " = (" + numbers[i] + ": " + numbers[i + 1] + ": " + numbers[i + 2] +
                 ": " + numbers[i + 3] + ")\n";
        // Each of these 25000 lines holds two stops, the semicolon and the newline. Together with
        // the point lines the text has 75000 statements. The face names need not match points,
        // because the text is only searched for stops.
        for (int i = 0; i < count / 4; ++i)
            t += "RGBA = (255, 255, 255, 255); Face A" + std::to_string(i) + " A" + std::to_string(i + 4) + "\n";
        return t;
    }();
    return text;
}

void BM_StopSearchBlocks(benchmark::State& state) {
    // Fetched before the loop, so building the text is not timed.
    const std::string& text = fileText();
    for (auto _ : state) {
        std::size_t statements = 0;
        // The text ends with a newline, so each search finds a stop, and stepping one past the
        // last one lands exactly on the end.
        for (const char* p = text.data(); p < text.data() + text.size(); ++statements)
            p = findStatementStop(p, text.data() + text.size()) + 1;
        benchmark::DoNotOptimize(statements);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<long>(text.size()));
}

void BM_StopSearchPlainLoop(benchmark::State& state) {
    const std::string& text = fileText();
    // Of these four characters only the newline and the semicolon occur in the text above.
    auto stop = [](char c) { return c == '\n' || c == ';' || c == '\r' || c == '#'; };
    for (auto _ : state) {
        std::size_t statements = 0;
        for (const char* p = text.data(); p < text.data() + text.size(); ++statements)
            p = std::find_if(p, text.data() + text.size(), stop) + 1;
        benchmark::DoNotOptimize(statements);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<long>(text.size()));
}

void BM_ColorParsedEachTime(benchmark::State& state) {
    const std::string statement = "RGBA = (255, 255, 255, 255)";
    for (auto _ : state) {
        // At 255 per round the sum reaches 25,500,000, which fits an int.
        int sum = 0;
        for (int i = 0; i < count; ++i) {
            int rgba[4];
            parseColor(statement, rgba);
            sum += rgba[0];
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_ColorKeptFromTheLastStatement(benchmark::State& state) {
    const std::string statement = "RGBA = (255, 255, 255, 255)";
    for (auto _ : state) {
        // Starts empty in each iteration, so the first round parses and the other 99999 cost only
        // a string comparison.
        std::string last;
        int kept[4] = {0, 0, 0, 0};
        int sum = 0;
        for (int i = 0; i < count; ++i) {
            // Keeps the compiler from treating the statement as unchanged and moving the
            // comparison out of the loop, which would leave almost nothing to time.
            benchmark::DoNotOptimize(statement.data());
            if (statement != last) {
                parseColor(statement, kept);
                last = statement;
            }
            sum += kept[0];
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * count);
}

}  // namespace

BENCHMARK(BM_ReadNumber);
BENCHMARK(BM_ReadNumberFromChars);
BENCHMARK(BM_WriteFixedIntegers);
BENCHMARK(BM_WriteFixedToChars);
BENCHMARK(BM_StopSearchBlocks);
BENCHMARK(BM_StopSearchPlainLoop);
BENCHMARK(BM_ColorParsedEachTime);
BENCHMARK(BM_ColorKeptFromTheLastStatement);
