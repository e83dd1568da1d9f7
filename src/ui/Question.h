#pragma once
// Questions the program asks before it discards or replaces something, behind a
// replaceable asker so that tests answer them without a modal loop.

#include <string>
#include <vector>

namespace vorlakine {

struct Question {
    std::string text;
    // The answers offered, the first the one a closed window gives.
    std::vector<std::string> answers;
};

// Returns the index of the answer chosen.
using QuestionAsker = int (*)(const Question& question);

// The toolkit's modal choice window.
int nativeAsker(const Question& question);

// Installs an asker and returns the one it replaces; null restores the native one.
QuestionAsker setQuestionAsker(QuestionAsker asker);

int ask(const Question& question);

} // namespace vorlakine
