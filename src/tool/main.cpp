#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "tool/Companion.h"

int main(int argc, char** argv) {
    // Past the file size limit a write fails with EFBIG, which a save reports, instead of
    // ending the process.
    std::signal(SIGXFSZ, SIG_IGN);
    std::vector<std::string> arguments(argv + 1, argv + argc);
    vorlakine::Companion companion(std::cout, std::cerr);
    return companion.run(arguments);
}
