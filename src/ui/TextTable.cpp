/*
 * Serves translated texts by key from a map whose entries keep their addresses, so references
 * handed out earlier stay valid when an unlisted key is added later.
 */
#include "ui/TextTable.h"

#include "app/Dictionary.h"

namespace vorlakine {

TextTable::TextTable(std::initializer_list<const char*> keys) : keys(keys.begin(), keys.end()) {}

const std::string& TextTable::operator()(const std::string& key)
{
    static const std::string none;
    if (!Dictionary::current)
        return none;
    if (!done) {
        for (const std::string& k : keys)
            texts[k] = translate(k);
        done = true;
    }
    auto found = texts.find(key);
    if (found == texts.end())
        found = texts.emplace(key, translate(key)).first;
    return found->second;
}

} // namespace vorlakine
