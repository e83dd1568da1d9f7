// Placeholder until the main window lands: sorts the arguments and builds the
// configuration and the texts, then says the window is missing.
#include <cstdio>

#include "app/Arguments.h"
#include "app/Config.h"
#include "app/Dictionary.h"

int main(int argc, char** argv)
{
    using namespace vorlakine;
    Config config(argc > 0 && argv[0] ? argv[0] : "");
    Dictionary dictionary(config);
    const SortedArguments arguments = sortArguments(argc, argv, {".vknp", ".vkn"});
    (void)arguments;
    std::puts("Vorlakine: the main window is not built yet.");
    config.save();
    return 0;
}
