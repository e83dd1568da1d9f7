#pragma once
// Answers for the program's questions, lined up by a test before it acts: the asker records
// each question and gives the next answer, and a question nobody expected fails the test.

#include <string>
#include <vector>

#include "ui/Question.h"

namespace vorlakine::testing {

extern std::vector<std::string> askedQuestions;
extern std::vector<int> linedUpAnswers;

// An asker for setQuestionAsker.
int answerInTurn(const Question& question);

} // namespace vorlakine::testing
