// The link-time half of the timer record: linked with -Wl,--wrap=glutTimerFunc, every call to
// glutTimerFunc in the test executable's own objects and static libraries comes here.
#include "timer_recorder.h"

#include <GL/freeglut.h>

#include <vector>

// The names the linker's --wrap gives the real function and its stand-in.
// NOLINTBEGIN(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)
extern "C" void __real_glutTimerFunc(unsigned ms, void (*callback)(int), int value);

extern "C" void __wrap_glutTimerFunc(unsigned ms, void (*callback)(int), int value) {
    testsupport::detail::armRecorded(__real_glutTimerFunc, ms, callback, value);
}
// NOLINTEND(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)

std::vector<testsupport::TimerCall> testsupport::timerCalls() {
    return detail::recordedTimers();
}
