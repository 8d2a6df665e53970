// The part of the timer record shared by the link-time wrapper and the preload library: each
// call is kept, then armed for real with a trampoline, which marks it fired and runs the
// program's callback with the program's value.
#pragma once

#include "testsupport/timer_log.h"

#include <cstddef>
#include <vector>

namespace testsupport::detail {

using GlutTimerFunc = void (*)(unsigned, TimerCallback, int);

// Every call so far; a call's id is its position plus 1.
std::vector<TimerCall> &recordedTimers();

// Told of each call once it is recorded, and of each firing before the callback runs.
using TimerReport = void (*)(const TimerCall &call);
void setTimerReport(TimerReport report);

void armRecorded(GlutTimerFunc real, unsigned ms, TimerCallback callback, int value);

// The log's line for a call, or for its firing once fired is set (readTimerLog() reads them):
// "<id> <ms> <callback> <value> <armedBy>\n" or "fired <id>\n". Returns snprintf's count.
int formatLogLine(char *line, std::size_t size, const TimerCall &call);

// The log's last line once glutMainLoop has returned (mainLoopReturned() looks for it).
constexpr char LOOP_RETURNED_LINE[] = "loop returned\n";

} // namespace testsupport::detail
