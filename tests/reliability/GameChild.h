#pragma once
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <regex>
#include <string>
#include <vector>

extern "C" char** environ;

// The real executable as a child process of a reliability test: its stdout
// dropped, its stderr (warnings, errors, sanitizer reports, the autoplay
// progress lines) read back as it comes.
namespace reliability {

struct GameChild {
    pid_t pid = -1;
    int errors = -1;  // its stderr, non-blocking
    std::string pending;
    std::string everything;      // all of stderr read so far
    std::vector<int> finished;   // the levels it reported ("autoplay: level N ..."), in order

    static GameChild Start(const std::vector<std::string>& arguments) {
        GameChild child;
        int pipeFds[2];
        if (::pipe2(pipeFds, O_CLOEXEC) != 0) return child;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);
        std::vector<std::string> args = {BILLFOLD_BINARY};
        args.insert(args.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawn(&child.pid, BILLFOLD_BINARY, &actions, nullptr, argv.data(), environ) != 0) child.pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipeFds[1]);
        child.errors = pipeFds[0];
        ::fcntl(child.errors, F_SETFL, O_NONBLOCK);
        return child;
    }

    // Takes in what stderr has; true when it reported at least one more level.
    bool Read() {
        static const std::regex kLine(R"(^autoplay: level (\d+) )");
        const std::size_t before = finished.size();
        char buffer[4096];
        for (ssize_t n; (n = ::read(errors, buffer, sizeof buffer)) > 0;) {
            pending.append(buffer, static_cast<std::size_t>(n));
            everything.append(buffer, static_cast<std::size_t>(n));
        }
        for (std::size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
            std::smatch m;
            const std::string line = pending.substr(0, end);
            if (std::regex_search(line, m, kLine)) finished.push_back(std::stoi(m[1]));
        }
        return finished.size() > before;
    }

    // Its exit status when it has ended (waitpid's), else -1.
    int Poll() {
        int status = 0;
        if (pid <= 0 || ::waitpid(pid, &status, WNOHANG) != pid) return -1;
        pid = -1;
        return status;
    }
    void Kill() {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
            pid = -1;
        }
        Read();
    }
    ~GameChild() {
        Kill();
        if (errors >= 0) ::close(errors);
    }
    GameChild() = default;
    GameChild(GameChild&& o) noexcept
        : pid(o.pid), errors(o.errors), pending(std::move(o.pending)), everything(std::move(o.everything)),
          finished(std::move(o.finished)) {
        o.pid = -1;
        o.errors = -1;
    }
    GameChild(const GameChild&) = delete;
    GameChild& operator=(const GameChild&) = delete;
    GameChild& operator=(GameChild&&) = delete;
};

}  // namespace reliability
