// The timer record for a program that no preload library reaches (the Windows build's timed
// twins, run under Wine): linked with -Wl,--wrap=glutTimerFunc, as the in-process tests' wrapper
// is, and writing the file that TESTSUPPORT_TIMER_LOG names line by line, as the preload
// library does. Without that variable it only passes the calls on. Linked with
// -Wl,--wrap=glutMainLoop too, it adds the last line when freeglut's loop returns.
#include "timer_recorder.h"

#include <GL/freeglut.h>

#include <cstdio>
#include <cstdlib>

namespace {

std::FILE *logFile = nullptr;

void writeLine(const char *line, int n) {
    // Unbuffered and in binary mode: one write per line, with no CR put before its LF.
    if (n > 0 &&
        std::fwrite(line, 1, static_cast<std::size_t>(n), logFile) != static_cast<std::size_t>(n))
        std::perror("timer log");
}

void writeLine(const testsupport::TimerCall &call) {
    char line[128];
    writeLine(line, testsupport::detail::formatLogLine(line, sizeof line, call));
}

} // namespace

// The names the linker's --wrap gives the real function and its stand-in.
// NOLINTBEGIN(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)
extern "C" void __real_glutTimerFunc(unsigned ms, void (*callback)(int), int value);

extern "C" void __wrap_glutTimerFunc(unsigned ms, void (*callback)(int), int value) {
    static bool opened = false;
    if (!opened) {
        opened = true;
        if (const char *path = std::getenv("TESTSUPPORT_TIMER_LOG")) {
            logFile = std::fopen(path, "ab");
            if (!logFile) {
                std::perror(path);
            } else {
                std::setvbuf(logFile, nullptr, _IONBF, 0);
                testsupport::detail::setTimerReport(writeLine);
            }
        }
    }
    testsupport::detail::armRecorded(__real_glutTimerFunc, ms, callback, value);
}

// The log is open by now: a program arms its first timer before it enters the loop.
extern "C" void __real_glutMainLoop();

extern "C" void __wrap_glutMainLoop() {
    __real_glutMainLoop();
    if (logFile)
        writeLine(testsupport::detail::LOOP_RETURNED_LINE,
                  sizeof testsupport::detail::LOOP_RETURNED_LINE - 1);
}
// NOLINTEND(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)
