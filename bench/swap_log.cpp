// An LD_PRELOAD shim that logs every glXSwapBuffers call of the process it is loaded into.
//
// robot_measure counts a program's frames with it without touching the program: each swap is one
// drawn frame of one GLX drawable, so the same log tells the main window's frames from the
// panel's redraws. Each line, written after the real swap has returned, is
//
//     <CLOCK_MONOTONIC seconds>.<nanoseconds> <drawable>
//
// appended to the file named by ROBOT_SWAP_LOG (nothing is logged without it). One write(2) per
// swap: about two microseconds, far below the resolution of what it serves to measure.
#include <GL/glx.h>

#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <fcntl.h>
#include <time.h>
#include <unistd.h>

namespace {

using SwapFn = void (*)(Display *, GLXDrawable);

int logFd() {
    static const int fd = [] {
        const char *path = std::getenv("ROBOT_SWAP_LOG");
        return path && *path ? open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644) : -1;
    }();
    return fd;
}

} // namespace

extern "C" __attribute__((visibility("default"))) void glXSwapBuffers(Display *dpy,
                                                                      GLXDrawable drawable) {
    static const auto realSwap = reinterpret_cast<SwapFn>(dlsym(RTLD_NEXT, "glXSwapBuffers"));
    if (realSwap)
        realSwap(dpy, drawable);
    const int fd = logFd();
    if (fd < 0)
        return;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    char line[64];
    const int n =
        std::snprintf(line, sizeof line, "%lld.%09ld %lu\n", static_cast<long long>(now.tv_sec),
                      now.tv_nsec, static_cast<unsigned long>(drawable));
    if (n > 0 && write(fd, line, static_cast<size_t>(n)) < 0) {
        // Nothing to do: a lost line shows as a missing frame, never as a changed program.
    }
}
