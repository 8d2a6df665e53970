// A private X server for tests and headless runs.
//
// Each test process gets its own Xvfb (started by testsupport_main), so tests can run in
// parallel and never touch the user's display. Xvfb chooses a free display number itself
// (-displayfd), which avoids races between processes picking numbers.
#pragma once

#include <string>
#include <sys/types.h>

namespace testsupport {

class Xvfb {
  public:
    // Starts `Xvfb -displayfd <fd> -screen 0 <screen> -nolisten tcp -noreset` and returns once
    // the server accepts connections. Throws std::runtime_error (with Xvfb's own output) if the
    // server does not come up.
    explicit Xvfb(const std::string &screen = "1280x1024x24");
    ~Xvfb();
    Xvfb(const Xvfb &) = delete;
    Xvfb &operator=(const Xvfb &) = delete;

    // ":N"
    const std::string &display() const { return display_; }
    pid_t pid() const { return pid_; }

  private:
    pid_t pid_ = -1;
    pid_t owner_ = -1; // the process that started the server, the only one to stop it
    std::string display_;
};

// The display of this process's private server (":N"). testsupport_main starts it before the
// tests run; a process without testsupport_main gets one started on first use.
const std::string &privateDisplay();

namespace detail {
// Starts the private server and points DISPLAY at it (testsupport_main).
void startPrivateDisplay();
// Stops it again; privateDisplay() must not be used afterwards.
void stopPrivateDisplay();
} // namespace detail

} // namespace testsupport
