// How the end-to-end tests start the programs under test, and what differs when those run
// through a launcher.
//
// By default a program is exec'd as it is, on the bare private X server. make test-windows
// sets TESTSUPPORT_LAUNCHER to a command (scripts/wine-launcher.sh) that is given the Linux
// program's path and arguments and runs the same program's Windows build under Wine in its
// place, and TESTSUPPORT_WINDOW_MANAGER to a window manager for the private server (openbox),
// since Wine's windows are closed properly only through one. The tests stay the same; the
// harness does the three things that differ under that launcher:
// - startProgram() goes through it, and the program's output is read with CRLF line ends made
//   LF and without freeglut's "CreateDC failed" warning, which its Windows build prints under
//   Wine at every start (it does not know Wine's screen device; nothing goes wrong);
// - XSession::grab() cuts the window's rectangle out of the root window, since Wine draws GL
//   into a child window of another visual, whose pixels a grab of the top-level window leaves
//   undefined (the root window has what is on the screen);
// - the window manager runs on the private server (testsupport_main starts and stops it).
#pragma once

#include "testsupport/process.h"

#include <string>
#include <utility>
#include <vector>

namespace testsupport {

// TESTSUPPORT_LAUNCHER, or empty when the programs run directly.
std::string programLauncher();
// TESTSUPPORT_WINDOW_MANAGER, a command line run by /bin/sh, or empty for none.
std::string windowManager();

// ChildProcess::start for a program under test, through the launcher if there is one.
ChildProcess startProgram(const std::string &path, const std::vector<std::string> &args = {},
                          const std::vector<std::pair<std::string, std::string>> &env = {},
                          const std::vector<std::string> &unsetEnv = {});

namespace detail {
// The launcher's output as the program's own would read: CR before LF dropped, and freeglut's
// warning under Wine ("...: CreateDC failed, ..." and the line after it) left out.
std::string launcherOutput(const std::string &raw);
} // namespace detail

} // namespace testsupport
