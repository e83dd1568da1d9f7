#include <iostream>
#include <string>
#include <vector>

#include "tool/Companion.h"

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    vorlakine::Companion companion(std::cout, std::cerr);
    return companion.run(arguments);
}
