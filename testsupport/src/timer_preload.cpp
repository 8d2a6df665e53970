// The preload half of the timer record: LD_PRELOADed into a real program, this glutTimerFunc
// comes before freeglut's, records the call and passes it on. With TESTSUPPORT_TIMER_LOG=<file>
// it appends one line per call, "<id> <ms> <callback> <value> <armedBy>", and one per firing,
// "fired <id>"; without it, it only passes the calls on. Its glutMainLoop adds a last line
// when freeglut's returns.
#include "timer_recorder.h"

#include <GL/freeglut.h>

#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

int logFd = -1;

void writeLine(const char *line, int n) {
    // One write per line, appended: a reader sees whole lines, or the last one cut short.
    if (n > 0 && write(logFd, line, static_cast<size_t>(n)) < 0)
        std::perror("timer log");
}

void writeLine(const testsupport::TimerCall &call) {
    char line[128];
    const int n = testsupport::detail::formatLogLine(line, sizeof line, call);
    writeLine(line, n);
}

template <typename F> F realFunction(const char *name) {
    auto real = reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
    if (!real) {
        std::fprintf(stderr, "timer log: no %s after the preload library\n", name);
        std::abort();
    }
    return real;
}

testsupport::detail::GlutTimerFunc realTimerFunc() {
    static auto real = realFunction<testsupport::detail::GlutTimerFunc>("glutTimerFunc");
    static bool opened = false;
    if (!opened) {
        opened = true;
        if (const char *path = std::getenv("TESTSUPPORT_TIMER_LOG")) {
            logFd = open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
            if (logFd < 0)
                std::perror(path);
            else
                testsupport::detail::setTimerReport(writeLine);
        }
    }
    return real;
}

} // namespace

extern "C" void glutTimerFunc(unsigned ms, void (*callback)(int), int value) {
    testsupport::detail::armRecorded(realTimerFunc(), ms, callback, value);
}

// The log is open by now: a program arms its first timer before it enters the loop.
extern "C" void glutMainLoop() {
    static auto real = realFunction<void (*)()>("glutMainLoop");
    real();
    if (logFd >= 0)
        writeLine(testsupport::detail::LOOP_RETURNED_LINE,
                  sizeof testsupport::detail::LOOP_RETURNED_LINE - 1);
}
