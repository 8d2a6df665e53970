// Waiting for a condition instead of sleeping for a guessed time.
#pragma once

#include <chrono>
#include <functional>

namespace testsupport {

// Polls pred every interval until it holds or timeout has passed; returns the last result.
// pred is always evaluated at least once, and once more at the deadline.
bool waitUntil(const std::function<bool()> &pred,
               std::chrono::milliseconds timeout = std::chrono::seconds(10),
               std::chrono::milliseconds interval = std::chrono::milliseconds(20));

} // namespace testsupport
