#include "ui/Question.h"

#include <string>

#include <FL/fl_ask.H>

#include "app/Dictionary.h"

namespace vorlakine {

namespace {

QuestionAsker currentAsker = nullptr;

const char* answerAt(const Question& question, std::size_t i)
{
    return i < question.answers.size() ? question.answers[i].c_str() : nullptr;
}

} // namespace

int nativeAsker(const Question& question)
{
    static std::string title;
    title = translate("SHELL_QUESTION_TITLE");
    fl_message_title(title.c_str());
    // The toolkit gives Escape and a closed window the first button: the answer that
    // keeps everything as it is.
    const int chosen = fl_choice("%s", answerAt(question, 0), answerAt(question, 1), answerAt(question, 2),
                                 question.text.c_str());
    return chosen >= 0 && static_cast<std::size_t>(chosen) < question.answers.size() ? chosen : 0;
}

QuestionAsker setQuestionAsker(QuestionAsker asker)
{
    QuestionAsker previous = currentAsker ? currentAsker : nativeAsker;
    currentAsker = asker;
    return previous;
}

int ask(const Question& question)
{
    return (currentAsker ? currentAsker : nativeAsker)(question);
}

} // namespace vorlakine
