#include "testsupport/wait.h"

#include <algorithm>
#include <thread>

namespace testsupport {

bool waitUntil(const std::function<bool()> &pred, std::chrono::milliseconds timeout,
               std::chrono::milliseconds interval) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (pred())
            return true;
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline)
            return false;
        // The last look happens at the deadline, not one interval short of it.
        std::this_thread::sleep_for(
            std::min<std::chrono::steady_clock::duration>(interval, deadline - now));
    }
}

} // namespace testsupport
