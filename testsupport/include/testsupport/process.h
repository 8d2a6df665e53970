// A child process for end-to-end tests: the real program, started with fork/exec.
//
// stdout and stderr go to one anonymous temporary file, so the child never blocks on a full
// pipe and output() can be read at any time. The child gets SIGKILL if the test process dies,
// so a crashed test leaves no program running.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace testsupport {

class ChildProcess {
  public:
    // path is exec'd as is (no PATH search if it contains a '/'). The child inherits this
    // process's environment (so DISPLAY is the private server's under testsupport_main), with
    // env entries added or replaced and the variables named in unsetEnv removed.
    // Throws std::runtime_error if fork fails; a failed exec shows as exit status 127.
    static ChildProcess start(const std::string &path, const std::vector<std::string> &args = {},
                              const std::vector<std::pair<std::string, std::string>> &env = {},
                              const std::vector<std::string> &unsetEnv = {});

    ChildProcess() = default;
    ~ChildProcess(); // kills the child if it is still running
    ChildProcess(ChildProcess &&other) noexcept;
    ChildProcess &operator=(ChildProcess &&other) noexcept;
    ChildProcess(const ChildProcess &) = delete;
    ChildProcess &operator=(const ChildProcess &) = delete;

    pid_t pid() const { return pid_; }
    bool running();
    // Exit status, or 128 + signal number if the child was killed by a signal; nullopt if it is
    // still running when timeout has passed. Once it has ended, every call returns the status.
    std::optional<int> waitExit(std::chrono::milliseconds timeout);
    // How the child ended, for a failure message: "exited with status N" or "killed by SIGNAME",
    // which waitExit's number alone does not tell apart (129: exit(129) or SIGHUP); "still
    // running" before it has ended.
    std::string howItEnded() const;
    void terminate(); // SIGTERM
    void kill();      // SIGKILL
    // Combined stdout and stderr so far, through the output filter if one is set.
    std::string output() const;
    // What output() passes the child's output through (startProgram() sets one for a launcher).
    void setOutputFilter(std::function<std::string(const std::string &)> filter) {
        outputFilter_ = std::move(filter);
    }

  private:
    void reset() noexcept;
    bool reap(bool block);

    pid_t pid_ = -1;
    int outputFd_ = -1;
    std::optional<int> status_;
    int waitStatus_ = 0; // waitpid's, once status_ is set
    std::function<std::string(const std::string &)> outputFilter_;
};

} // namespace testsupport
