/*
 * Starts the built executable through the shell and hands back its output and exit code. Billfold
 * builds the command line, and Shell or ShellErrors adds the redirection that decides which
 * streams reach the pipe Run reads. A global test environment sets two variables before the tests,
 * which every child then inherits.
 */
#include "AppProcess.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace apptest {

namespace fs = std::filesystem;

namespace {

ProcessResult Run(const std::string& command) {
    ProcessResult run;
    // popen captures stdout only, so callers redirect stderr inside the command.
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe) != nullptr) run.output += buffer.data();
    const int status = pclose(pipe);
    // A child ended by a signal has no exit status and gives -1, the same as a failed popen.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// The game keeps its preferences and event log under XDG_DATA_HOME; every run
// started here gets a folder of its own, never the user's real one. Children
// inherit the leak check's suppressions of system libraries.
class AppEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        home_ = fs::temp_directory_path() / ("billfold-data-" + std::to_string(::getpid()));
        fs::create_directories(home_);
        ::setenv("XDG_DATA_HOME", home_.c_str(), 1);
        ::setenv("LSAN_OPTIONS", "suppressions=" BILLFOLD_SOURCE_DIR "/tests/support/lsan.supp:print_suppressions=0", 1);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(home_, ignored);
    }

private:
    fs::path home_;
};
// Registered during static initialization, before the tests run; googletest owns and deletes the
// object.
[[maybe_unused]] const auto* const kAppEnvironment = ::testing::AddGlobalTestEnvironment(new AppEnvironment);

}  // namespace

ProcessResult Shell(const std::string& command) { return Run(command + " 2>&1"); }

// Redirections apply left to right: stderr takes the pipe first, then stdout alone is dropped.
ProcessResult ShellErrors(const std::string& command) { return Run(command + " 2>&1 >/dev/null"); }

// `s` must hold no single quote, which would end the quoting.
std::string Quoted(const std::string& s) { return "'" + s + "'"; }

bool OnPath(const std::string& program) { return Shell("command -v " + program + " >/dev/null").exitCode == 0; }

std::string Billfold(const std::string& arguments, const std::string& assets) {
    return Quoted(BILLFOLD_BINARY) + " --assets " + Quoted(assets) + " " + arguments;
}

}  // namespace apptest
