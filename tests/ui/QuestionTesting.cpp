/*
 * Defines the lists shared by the tests and the asker: answers leave from the front, and an empty
 * list still returns 0 after recording the failure.
 */
#include "QuestionTesting.h"

#include <gtest/gtest.h>

namespace vorlakine::testing {

std::vector<std::string> askedQuestions;
std::vector<int> linedUpAnswers;

int answerInTurn(const Question& question)
{
    askedQuestions.push_back(question.text);
    if (linedUpAnswers.empty()) {
        ADD_FAILURE() << "a question nobody expected: " << question.text;
        return 0;
    }
    const int answer = linedUpAnswers.front();
    linedUpAnswers.erase(linedUpAnswers.begin());
    return answer;
}

} // namespace vorlakine::testing
