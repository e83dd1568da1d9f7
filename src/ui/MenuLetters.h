#pragma once
// The underlined letters of a menu: each entry one ('&' before it), none twice in one menu,
// whatever a language file gives.

#include <string>
#include <vector>

namespace vorlakine {

// The labels of one menu, in order, each with a letter or digit of its own marked. A mark the
// label brings is kept unless an entry above took that letter; an entry without one gets the
// first free letter starting a word, else the first free letter at all. Letters count alike
// in either case; "&&" stands for an ampersand and marks nothing. An entry left with no free
// letter stays unmarked.
std::vector<std::string> withMenuLetters(const std::vector<std::string>& labels);

// The letter a label marks, lower-case; 0 for none.
char menuLetterOf(const std::string& label);

} // namespace vorlakine
