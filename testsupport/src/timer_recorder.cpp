/*
 * Records each timer call and arms the real timer with a trampoline whose value is the record's
 * id. On firing, the trampoline finds the record by that id, marks and reports it, then runs the
 * program's callback with its own value. The list, the reporter and the running id are shared
 * without locks, so all calls must come from one thread.
 */
#include "timer_recorder.h"

#include <cstddef>
#include <cstdio>

namespace testsupport::detail {

namespace {

TimerReport report = nullptr;
int running = 0; // the id of the timer whose callback runs now

void trampoline(int id) {
    // By index, not by reference: the callback may arm timers and grow the vector.
    const std::size_t index = static_cast<std::size_t>(id) - 1;
    recordedTimers()[index].fired = true;
    if (report)
        report(recordedTimers()[index]);
    // Saved and restored, so that a timer firing inside another's callback leaves the outer id in
    // place afterwards.
    const int outer = running;
    running = id;
    recordedTimers()[index].callback(recordedTimers()[index].value);
    running = outer;
}

} // namespace

std::vector<TimerCall> &recordedTimers() {
    static std::vector<TimerCall> calls;
    return calls;
}

void setTimerReport(TimerReport r) {
    report = r;
}

void armRecorded(GlutTimerFunc real, unsigned ms, TimerCallback callback, int value) {
    auto &calls = recordedTimers();
    TimerCall call;
    call.id = static_cast<int>(calls.size()) + 1;
    call.ms = ms;
    call.callback = callback;
    call.value = value;
    call.armedBy = running;
    calls.push_back(call);
    // Reported before arming, so a call's line precedes its firing line.
    if (report)
        report(call);
    real(ms, trampoline, call.id);
}

int formatLogLine(char *line, std::size_t size, const TimerCall &call) {
    return call.fired
               ? std::snprintf(line, size, "fired %d\n", call.id)
               : std::snprintf(line, size, "%d %u %p %d %d\n", call.id, call.ms,
                               reinterpret_cast<void *>(call.callback), call.value, call.armedBy);
}

} // namespace testsupport::detail
