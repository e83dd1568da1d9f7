/*
 * Runs the command-line tool as a child process for tests and hands back how it ended and what it
 * printed. Both runners build a null-terminated argument array, send the child's output to two
 * files in the working directory, wait for it to end, then read and delete those files. One spawns
 * the child with extra environment entries; the other forks and feeds it standard input through a
 * pipe. The fixture makes the temporary directory for such runs and removes it afterwards.
 */
#include "tool/ToolRunner.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

extern char** environ;

namespace vorlakine {
namespace testing {

namespace {

// A file that cannot be opened reads as an empty string, not as an error.
std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

ToolRun runTool(const std::vector<std::string>& arguments, const std::string& directory,
                const std::vector<std::string>& environment) {
    const std::string tool = VORLAKINE_BINARY_DIR "/vorlakine-tool";
    std::vector<std::string> argv = {tool};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<char*> argp;
    // The pointers refer into the strings of argv, so argv must not grow or change from here until
    // the child has started.
    for (std::string& a : argv) argp.push_back(&a[0]);
    argp.push_back(nullptr);

    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.push_back(*e);
    env.insert(env.end(), environment.begin(), environment.end());
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(&e[0]);
    envp.push_back(nullptr);

    std::string outPath = directory + "/.tool-stdout";
    std::string errPath = directory + "/.tool-stderr";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);

    // The tool resolves relative names against its working directory: run it from there.
    std::string here(4096, '\0');
    if (!getcwd(&here[0], here.size())) throw std::runtime_error("getcwd");
    // The working directory belongs to the whole process: until the change back below, relative
    // paths in every thread resolve against the tool's directory.
    if (chdir(directory.c_str()) != 0) throw std::runtime_error("chdir " + directory);
    pid_t child = 0;
    int spawned = posix_spawn(&child, tool.c_str(), &actions, nullptr, argp.data(), envp.data());
    if (chdir(here.c_str()) != 0) throw std::runtime_error("chdir back");
    posix_spawn_file_actions_destroy(&actions);
    // Checked only after the change back, so a failed start still leaves the caller in its old
    // directory.
    if (spawned != 0) throw std::runtime_error("cannot run " + tool);

    int status = 0;
    waitpid(child, &status, 0);
    ToolRun run;
    run.exited = WIFEXITED(status);
    // An exit code of 3 gives exited true and status 3; death by a signal gives false and -1.
    run.status = run.exited ? WEXITSTATUS(status) : -1;
    run.out = contents(outPath);
    run.err = contents(errPath);
    std::remove(outPath.c_str());
    std::remove(errPath.c_str());
    return run;
}

ToolRun runToolFromPipe(const std::vector<std::string>& arguments, const std::string& directory,
                        const std::string& input, long fileSizeLimit) {
    const std::string tool = VORLAKINE_BINARY_DIR "/vorlakine-tool";
    std::vector<std::string> argv = {tool};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<char*> argp;
    for (std::string& a : argv) argp.push_back(&a[0]);
    argp.push_back(nullptr);
    const std::string outPath = directory + "/.tool-stdout";
    const std::string errPath = directory + "/.tool-stderr";

    int ends[2];
    if (pipe(ends) != 0) throw std::runtime_error("pipe");
    pid_t child = fork();
    if (child < 0) throw std::runtime_error("fork");
    if (child == 0) {
        dup2(ends[0], 0);
        close(ends[0]);
        // While the child held a write end itself, its standard input would never reach the end.
        close(ends[1]);
        // Opened before chdir, so a relative directory still resolves against the caller's.
        int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // Failures in the child cannot throw to the test: they come back as status 126, or 127
        // when the exec fails.
        if (out < 0 || err < 0 || chdir(directory.c_str()) != 0) _exit(126);
        dup2(out, 1);
        dup2(err, 2);
        if (fileSizeLimit >= 0) {
            struct rlimit size = {static_cast<rlim_t>(fileSizeLimit), static_cast<rlim_t>(fileSizeLimit)};
            if (setrlimit(RLIMIT_FSIZE, &size) != 0) _exit(126);
        }
        execve(tool.c_str(), argp.data(), environ);
        _exit(127);
    }
    close(ends[0]);
    // Stays ignored for the rest of the process; write then returns -1 instead of a signal ending
    // the test program.
    std::signal(SIGPIPE, SIG_IGN);
    // The tool may stop reading early: a closed pipe is no failure of the test.
    std::size_t written = 0;
    while (written < input.size()) {
        // A write may take only part: if 65536 of 100000 bytes go through, the next round offers
        // the remaining 34464.
        ssize_t step = write(ends[1], input.data() + written, input.size() - written);
        if (step <= 0) break;
        written += static_cast<std::size_t>(step);
    }
    close(ends[1]);
    int status = 0;
    waitpid(child, &status, 0);
    ToolRun run;
    run.exited = WIFEXITED(status);
    run.status = run.exited ? WEXITSTATUS(status) : -1;
    run.out = contents(outPath);
    run.err = contents(errPath);
    std::remove(outPath.c_str());
    std::remove(errPath.c_str());
    return run;
}

void ToolDirectoryTest::SetUp() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vorlakine-tool-XXXXXX").string();
    // mkdtemp replaces the X's in place. On failure the assertion returns with directory still
    // empty, which TearDown checks before removing anything.
    ASSERT_NE(mkdtemp(&pattern[0]), nullptr);
    directory = pattern;
}

void ToolDirectoryTest::TearDown() {
    if (!directory.empty()) std::filesystem::remove_all(directory);
}

}  // namespace testing
}  // namespace vorlakine
