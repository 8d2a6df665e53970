/*
 * Runs an Xvfb server as a child process and stops it again. The constructor returns only after
 * the server has written its display number to a pipe and accepted a connection; otherwise it
 * throws with the server's log. On top of this sits one private server per process, started on
 * first use, with DISPLAY pointed at it and a window manager if one is configured. Stopping goes
 * in reverse order, the window manager before its server.
 */
#include "testsupport/xvfb.h"

#include "tempfile.h"
#include "testsupport/launcher.h"
#include "testsupport/process.h"
#include "testsupport/wait.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <poll.h>
#include <stdexcept>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

namespace {

// Applies to each stage separately: the display number, the first connection and the window
// manager.
constexpr auto startTimeout = std::chrono::seconds(30);

bool waitForExit(pid_t pid, std::chrono::milliseconds timeout) {
    return waitUntil(
        [pid] {
            int status = 0;
            pid_t r = waitpid(pid, &status, WNOHANG);
            // ECHILD means there is no such child left to wait for, so it counts as ended.
            return r == pid || (r < 0 && errno == ECHILD);
        },
        timeout, std::chrono::milliseconds(5));
}

void stopServer(pid_t pid) {
    ::kill(pid, SIGTERM);
    // The wait also reaps the child, so no zombie stays behind; SIGKILL follows only if SIGTERM
    // had no effect within five seconds.
    if (!waitForExit(pid, std::chrono::seconds(5))) {
        ::kill(pid, SIGKILL);
        waitForExit(pid, std::chrono::seconds(5));
    }
}

// Reads the display number Xvfb writes to -displayfd once it is ready; empty if it ends first.
std::string readDisplayNumber(int fd) {
    std::string number;
    const auto deadline = std::chrono::steady_clock::now() + startTimeout;
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd p{fd, POLLIN, 0};
        // Short waits let the loop check its deadline even if the server stays silent.
        int ready = poll(&p, 1, 100);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            continue;
        char c;
        ssize_t n = read(fd, &c, 1);
        if (n < 0 && errno == EINTR)
            continue;
        // Zero bytes means that the server ended and closed the pipe. A newline completes the
        // number: "99\n" gives "99".
        if (n <= 0 || c == '\n')
            break;
        number += c;
    }
    return number;
}

bool acceptsConnections(const std::string &display) {
    Display *dpy = XOpenDisplay(display.c_str());
    if (!dpy)
        return false;
    XCloseDisplay(dpy);
    return true;
}

} // namespace

Xvfb::Xvfb(const std::string &screen) {
    int pipeFds[2];
    // Close-on-exec keeps both ends out of other child processes; the server's end has the flag
    // cleared after the fork.
    if (pipe2(pipeFds, O_CLOEXEC) != 0)
        throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
    const int logFd = detail::anonymousFile("xvfb-log");
    const std::string fdText = std::to_string(pipeFds[1]);
    const pid_t parent = getpid();
    owner_ = parent;

    pid_ = fork();
    if (pid_ < 0) {
        close(pipeFds[0]);
        close(pipeFds[1]);
        close(logFd);
        throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
    }
    if (pid_ == 0) {
        // The server must not outlive the tests if they crash.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // If the parent died before prctl took effect, no signal would ever come, so the changed
        // parent is checked for here.
        if (getppid() != parent)
            _exit(1);
        // Lets the write end survive exec under the number given in fdText.
        fcntl(pipeFds[1], F_SETFD, 0);
        detail::redirectChildStdio(logFd);
        // With -noreset the server does not reset when its last client leaves, as the connection
        // test below does at once.
        execlp("Xvfb", "Xvfb", "-displayfd", fdText.c_str(), "-screen", "0", screen.c_str(),
               "-nolisten", "tcp", "-noreset", static_cast<char *>(nullptr));
        // Reached only if exec failed. Stderr is the log by now, so the text ends up in the
        // parent's exception.
        const char message[] = "cannot run Xvfb (is the xvfb package installed?)\n";
        ssize_t ignored = write(2, message, sizeof message - 1);
        (void)ignored;
        // Unlike exit, this does not run the parent's exit handlers or flush its buffered output a
        // second time.
        _exit(127);
    }
    // While the parent held this end, a server that died early would not show as end of file.
    close(pipeFds[1]);
    const std::string number = readDisplayNumber(pipeFds[0]);
    close(pipeFds[0]);

    if (!number.empty()) {
        display_ = ":" + number;
        if (waitUntil([this] { return acceptsConnections(display_); }, startTimeout,
                      std::chrono::milliseconds(10))) {
            close(logFd);
            return;
        }
    }
    // Stopped before the log is read, so that its last output is included. The destructor will not
    // run after the throw.
    stopServer(pid_);
    const std::string log = detail::readWholeFile(logFd);
    close(logFd);
    throw std::runtime_error("Xvfb did not start" +
                             (display_.empty() ? std::string() : " on " + display_) + ":\n" + log);
}

Xvfb::~Xvfb() {
    // A forked child (a death test, say) must not stop its parent's server when it exits.
    if (pid_ > 0 && getpid() == owner_)
        stopServer(pid_);
}

namespace {

std::unique_ptr<Xvfb> &privateServer() {
    static std::unique_ptr<Xvfb> server;
    return server;
}

// The private server's window manager, if the launcher wants one (launcher.h). Not a static
// object, whose destructor would stop it in every forked child that exits (a death test).
ChildProcess *windowManagerProcess = nullptr;

// Looks for the root window property by which a running window manager announces itself under the
// EWMH convention.
bool windowManagerRuns(const std::string &display) {
    Display *dpy = XOpenDisplay(display.c_str());
    if (!dpy)
        return false;
    Atom type;
    int format;
    unsigned long count = 0, after;
    unsigned char *data = nullptr;
    const bool found =
        XGetWindowProperty(dpy, DefaultRootWindow(dpy),
                           XInternAtom(dpy, "_NET_SUPPORTING_WM_CHECK", False), 0, 1, False,
                           AnyPropertyType, &type, &format, &count, &after, &data) == Success &&
        count == 1;
    if (data)
        XFree(data);
    XCloseDisplay(dpy);
    return found;
}

void startWindowManager(const std::string &display) {
    const std::string command = windowManager();
    if (command.empty())
        return;
    // A command line, with its arguments.
    windowManagerProcess =
        new ChildProcess(ChildProcess::start("/bin/sh", {"-c", "exec " + command}));
    // An early exit ends the wait at once. The second check of running() also rejects a process
    // that died after the property appeared.
    if (!waitUntil([&] { return windowManagerRuns(display) || !windowManagerProcess->running(); },
                   startTimeout) ||
        !windowManagerProcess->running())
        throw std::runtime_error("the window manager " + command + " did not come up on " +
                                 display + ":\n" + windowManagerProcess->output());
}

} // namespace

namespace detail {

void startPrivateDisplay() {
    std::unique_ptr<Xvfb> &server = privateServer();
    if (server)
        return;
    server = std::make_unique<Xvfb>();
    // Set before the window manager starts, since its command line is given no display.
    setenv("DISPLAY", server->display().c_str(), 1);
    // An authority file belongs to the user's display; the private server uses none.
    unsetenv("XAUTHORITY");
    startWindowManager(server->display());
}

void stopPrivateDisplay() {
    delete windowManagerProcess; // kills it
    windowManagerProcess = nullptr;
    privateServer().reset();
}

} // namespace detail

// The reference is valid until stopPrivateDisplay() destroys the server.
const std::string &privateDisplay() {
    detail::startPrivateDisplay();
    return privateServer()->display();
}

} // namespace testsupport
