/*
 * Turns the text log of a program's timer calls back into TimerCall records and answers questions
 * about them. readTimerLog() rebuilds the calls in file order, using each id as a position to mark
 * firings, and the filters and counts then work on that vector alone. The file is opened afresh on
 * each read, so a log can be read while its program is still writing it.
 */
#include "testsupport/timer_log.h"

#include "timer_recorder.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <fstream>
#include <sstream>

namespace testsupport {

// The first variable loads the recorder into the program, the second names the file it appends to.
// Without the second, calls are passed on but not logged.
std::vector<std::pair<std::string, std::string>> timerLogEnvironment(const std::string &logPath) {
    return {{"LD_PRELOAD", TESTSUPPORT_TIMER_PRELOAD}, {"TESTSUPPORT_TIMER_LOG", logPath}};
}

std::vector<TimerCall> readTimerLog(const std::string &logPath) {
    std::ifstream file(logPath);
    std::vector<TimerCall> calls;
    std::string line;
    while (std::getline(file, line) && !file.eof()) { // eof: the last line has no newline yet
        std::istringstream fields(line);
        std::string first;
        fields >> first;
        if (first == "loop")
            continue;
        if (first == "fired") {
            std::size_t id = 0;
            // Ids start at 1, so "fired 3" marks calls[2]. The range check drops an id whose call
            // has not been read.
            if (fields >> id && id >= 1 && id <= calls.size())
                calls[id - 1].fired = true;
            continue;
        }
        TimerCall call;
        std::uintptr_t callback = 0;
        call.id = std::stoi(first);
        // The address was printed with %p, so it is read as hex, with or without a 0x prefix; the
        // two numbers after it are decimal again.
        fields >> call.ms >> std::hex >> callback >> std::dec >> call.value >> call.armedBy;
        if (!fields)
            break;
        call.callback = reinterpret_cast<TimerCallback>(callback);
        calls.push_back(call);
    }
    return calls;
}

bool mainLoopReturned(const std::string &logPath) {
    std::ifstream file(logPath);
    std::string line;
    // getline strips the newline that the constant ends in, so it is put back before comparing.
    while (std::getline(file, line))
        if (line + '\n' == detail::LOOP_RETURNED_LINE)
            return true;
    return false;
}

namespace {

template <class Pred>
std::vector<TimerCall> callsWhere(const std::vector<TimerCall> &calls, Pred pred) {
    std::vector<TimerCall> chosen;
    std::copy_if(calls.begin(), calls.end(), std::back_inserter(chosen), pred);
    return chosen;
}

} // namespace

std::vector<TimerCall> callsTo(const std::vector<TimerCall> &calls, TimerCallback callback) {
    return callsWhere(calls, [&](const TimerCall &c) { return c.callback == callback; });
}

std::vector<TimerCall> callsArmedBy(const std::vector<TimerCall> &calls, int id) {
    // Id 0 selects the calls armed outside any timer callback.
    return callsWhere(calls, [&](const TimerCall &c) { return c.armedBy == id; });
}

long firedCount(const std::vector<TimerCall> &calls) {
    return std::count_if(calls.begin(), calls.end(), [](const TimerCall &c) { return c.fired; });
}

std::string describeTimerCalls(const std::vector<TimerCall> &calls) {
    std::ostringstream out;
    out << calls.size() << " timer calls (id, ms, callback, value, armed by):\n";
    for (const TimerCall &c : calls)
        out << "  " << c.id << " " << c.ms << " " << reinterpret_cast<void *>(c.callback) << " "
            << c.value << " " << c.armedBy << (c.fired ? " fired" : "") << "\n";
    return out.str();
}

} // namespace testsupport
