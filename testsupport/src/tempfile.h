// An anonymous file for capturing a child's output: nothing to clean up on disk, and the
// child cannot block on it the way it can on a full pipe.
#pragma once

#include <string>

namespace testsupport::detail {

// Close-on-exec; dup2 it onto the child's stdout/stderr. Throws std::runtime_error on failure.
int anonymousFile(const char *name);
// The whole content of fd, read from offset 0.
std::string readWholeFile(int fd);
// In a forked child before exec: stdout and stderr to outputFd, stdin from /dev/null.
// Async-signal-safe.
void redirectChildStdio(int outputFd);

} // namespace testsupport::detail
