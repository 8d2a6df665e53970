/*
 * Runs a child process whose stdout and stderr go to an anonymous file, owned by a handle that can
 * be moved but whose end kills the child. The exit status is collected in reap alone; running,
 * waitExit and the signalling methods go through it, and once it is known the pid is not signalled
 * again. The output can be read while the child runs and after it has ended, for as long as the
 * handle holds the file.
 */
#include "testsupport/process.h"

#include "tempfile.h"
#include "testsupport/wait.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <stdexcept>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace testsupport {

namespace {

std::string nameOf(const std::string &entry) {
    return entry.substr(0, entry.find('='));
}

// Inherited entries come first, without those being replaced or removed, then the new ones. A name
// in both env and unsetEnv is therefore set, to the value from env.
std::vector<std::string>
childEnvironment(const std::vector<std::pair<std::string, std::string>> &env,
                 const std::vector<std::string> &unsetEnv) {
    std::vector<std::string> result;
    for (char **e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string name = nameOf(entry);
        const bool replaced =
            std::any_of(env.begin(), env.end(), [&](const auto &kv) { return kv.first == name; });
        const bool removed = std::find(unsetEnv.begin(), unsetEnv.end(), name) != unsetEnv.end();
        if (!replaced && !removed)
            result.push_back(entry);
    }
    for (const auto &[name, value] : env)
        result.push_back(name + "=" + value);
    return result;
}

// The pointers borrow from strings, which must stay alive and unchanged until exec. The null at
// the end is how exec finds the end of the list.
std::vector<char *> pointers(std::vector<std::string> &strings) {
    std::vector<char *> result;
    for (std::string &s : strings)
        result.push_back(s.data());
    result.push_back(nullptr);
    return result;
}

// An exit with 3 gives 3, a death by SIGKILL (9) gives 137. A child exiting with 137 looks the
// same here, so howItEnded uses the raw wait status.
int decodeStatus(int status) {
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return -1;
}

} // namespace

ChildProcess ChildProcess::start(const std::string &path, const std::vector<std::string> &args,
                                 const std::vector<std::pair<std::string, std::string>> &env,
                                 const std::vector<std::string> &unsetEnv) {
    // Everything the child needs is built before fork: only async-signal-safe calls after it.
    std::vector<std::string> argStrings{path};
    argStrings.insert(argStrings.end(), args.begin(), args.end());
    std::vector<std::string> envStrings = childEnvironment(env, unsetEnv);
    std::vector<char *> argv = pointers(argStrings);
    std::vector<char *> envp = pointers(envStrings);

    // Owns the file from here on, so its destructor closes it if fork fails and this throws.
    ChildProcess child;
    child.outputFd_ = detail::anonymousFile("child-output");
    const pid_t parent = getpid();
    child.pid_ = fork();
    if (child.pid_ < 0) {
        child.pid_ = -1;
        throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
    }
    if (child.pid_ == 0) {
        // The kernel kills the child when the thread that forked it ends, so that thread must
        // outlive the child. A parent that died before this call would send no signal; the changed
        // parent pid reveals that case.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent)
            _exit(1);
        detail::redirectChildStdio(child.outputFd_);
        // A name without a slash is looked up in this process's PATH, not the one in envp. The
        // call returns only on failure, and the message below then lands in the child's output.
        execvpe(argv[0], argv.data(), envp.data());
        const char message[] = "exec failed: ";
        ssize_t ignored = write(2, message, sizeof message - 1);
        ignored = write(2, argv[0], strlen(argv[0]));
        ignored = write(2, "\n", 1);
        (void)ignored;
        // _exit skips the exit handlers and stdio buffers copied from the parent, which exit would
        // run and flush a second time.
        _exit(127);
    }
    return child;
}

ChildProcess::~ChildProcess() {
    reset();
}

ChildProcess::ChildProcess(ChildProcess &&other) noexcept
    : pid_(other.pid_), outputFd_(other.outputFd_), status_(other.status_),
      waitStatus_(other.waitStatus_), outputFilter_(std::move(other.outputFilter_)) {
    // Without a pid and a file, the moved-from handle's destructor neither kills the child nor
    // closes its output.
    other.pid_ = -1;
    other.outputFd_ = -1;
    other.status_.reset();
}

ChildProcess &ChildProcess::operator=(ChildProcess &&other) noexcept {
    if (this != &other) {
        reset();
        std::swap(pid_, other.pid_);
        std::swap(outputFd_, other.outputFd_);
        std::swap(status_, other.status_);
        std::swap(waitStatus_, other.waitStatus_);
        std::swap(outputFilter_, other.outputFilter_);
    }
    return *this;
}

void ChildProcess::reset() noexcept {
    // Until it is waited for, a dead child keeps its pid, so the signal cannot hit a stranger.
    // Once the status is collected, the number may be reused.
    if (pid_ > 0 && !status_) {
        ::kill(pid_, SIGKILL);
        // Blocking is brief after SIGKILL, which cannot be caught, and leaves no zombie.
        reap(true);
    }
    if (outputFd_ >= 0)
        close(outputFd_);
    pid_ = -1;
    outputFd_ = -1;
    status_.reset();
}

// Returns whether the exit status is known. Later calls answer from status_, since a child can be
// waited for only once.
bool ChildProcess::reap(bool block) {
    if (status_)
        return true;
    if (pid_ <= 0)
        return false;
    int status = 0;
    pid_t r;
    do {
        r = waitpid(pid_, &status, block ? 0 : WNOHANG);
    } while (r < 0 && errno == EINTR);
    if (r == pid_) {
        status_ = decodeStatus(status);
        waitStatus_ = status;
    }
    return status_.has_value();
}

bool ChildProcess::running() {
    return pid_ > 0 && !reap(false);
}

// Empty if the child has not ended in time; it is left running. A zero timeout still checks once.
std::optional<int> ChildProcess::waitExit(std::chrono::milliseconds timeout) {
    if (pid_ <= 0)
        return status_;
    waitUntil([this] { return reap(false); }, timeout, std::chrono::milliseconds(5));
    return status_;
}

// Goes by the last status collected and does not look again, so call running or waitExit first.
std::string ChildProcess::howItEnded() const {
    if (!status_)
        return "still running";
    if (WIFSIGNALED(waitStatus_)) {
        const char *name = sigabbrev_np(WTERMSIG(waitStatus_));
        return name ? std::string("killed by SIG") + name
                    : "killed by signal " + std::to_string(WTERMSIG(waitStatus_));
    }
    return "exited with status " + std::to_string(*status_);
}

// Only sends the signal; waitExit tells when the child has gone.
void ChildProcess::terminate() {
    if (running())
        ::kill(pid_, SIGTERM);
}

void ChildProcess::kill() {
    if (running())
        ::kill(pid_, SIGKILL);
}

// The filter gets the whole text at each call, never just the new part.
std::string ChildProcess::output() const {
    std::string text = outputFd_ >= 0 ? detail::readWholeFile(outputFd_) : std::string();
    return outputFilter_ ? outputFilter_(text) : text;
}

} // namespace testsupport
