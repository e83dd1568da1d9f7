#pragma once
// The translated texts of one window class, by key. All of them are translated the first
// time one is asked for while a dictionary is current, and then kept for the rest of the
// run: widgets keep pointers into them.

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

namespace vorlakine {

class TextTable {
public:
    TextTable(std::initializer_list<const char*> keys);

    // The text of a key of the table; empty while no dictionary is current. A key the table
    // does not list is translated on its own.
    const std::string& operator()(const std::string& key);
    bool translated() const { return done; }

private:
    std::vector<std::string> keys;
    std::map<std::string, std::string> texts;
    bool done = false;
};

} // namespace vorlakine
