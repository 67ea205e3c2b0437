#pragma once
#include <string>

// Runs the built executable for the app suite: every run gets a data folder
// of its own (never the user's), and the sanitizer's leak check skips only
// leaks inside system libraries (tests/support/lsan.supp).
namespace apptest {

struct ProcessResult {
    int exitCode = -1;
    std::string output;  // stdout and stderr
};

// Runs `command` under sh; stderr goes to the output too.
ProcessResult Shell(const std::string& command);
// Same, stdout dropped: only what the command says on stderr.
ProcessResult ShellErrors(const std::string& command);
std::string Quoted(const std::string& s);
bool OnPath(const std::string& program);
// The executable with these arguments and an asset root (the game's own by default).
std::string Billfold(const std::string& arguments, const std::string& assets = BILLFOLD_SOURCE_DIR "/assets");

}  // namespace apptest
