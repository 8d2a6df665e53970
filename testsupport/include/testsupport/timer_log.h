// What a program asks of GLUT's timers: every glutTimerFunc call with its delay, callback and
// value, which timer's callback made it, and whether it has fired since. The calls still go on
// to freeglut, so the timers run as they would without the record.
//
// Two ways in, neither of which needs a line of test code in the program:
// - in-process tests link testsupport_timer_log, which wraps glutTimerFunc at link time
//   (-Wl,--wrap), and read timerCalls();
// - a real program is started with timerLogEnvironment(file): a preload library of the tests'
//   own then writes one line per call (and per firing) to file, which readTimerLog() reads,
//   and one when glutMainLoop returns.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace testsupport {

using TimerCallback = void (*)(int);

struct TimerCall {
    int id = 0;                       // 1, 2, ... in the order of the calls
    unsigned ms = 0;                  // the delay asked for
    TimerCallback callback = nullptr; // as the program passed it; in a log only to compare
    int value = 0;                    // what the callback is to be given
    int armedBy = 0; // the id of the timer whose callback made the call; 0 outside any
    bool fired = false;
};

// In-process: every call so far, in order (only with testsupport_timer_log linked in).
std::vector<TimerCall> timerCalls();

// The environment that makes a started program log its calls to logPath, which must not
// exist yet.
std::vector<std::pair<std::string, std::string>> timerLogEnvironment(const std::string &logPath);

// The calls a program has logged so far; empty while there is no log. A line still being
// written is left for the next read.
std::vector<TimerCall> readTimerLog(const std::string &logPath);
// Whether the program's glutMainLoop has returned, as the log tells: a program that freeglut
// ends from inside its loop (exit on the window's close, freeglut's default) never logs it.
bool mainLoopReturned(const std::string &logPath);

// The calls with that callback, in order.
std::vector<TimerCall> callsTo(const std::vector<TimerCall> &calls, TimerCallback callback);
// The calls that the callback of timer id made.
std::vector<TimerCall> callsArmedBy(const std::vector<TimerCall> &calls, int id);
// How many of the calls have fired.
long firedCount(const std::vector<TimerCall> &calls);
// One line per call, for failure messages.
std::string describeTimerCalls(const std::vector<TimerCall> &calls);

} // namespace testsupport
