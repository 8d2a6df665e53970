// The toolkit's platform functions (glui_platform.h) on POSIX systems with X11.
#include "glui_platform.h"

#include <cstdio>

bool glui_detail::replaceFile(const char *from, const char *to) {
    return std::rename(from, to) == 0;
}

void glui_detail::keyboardFollowsPointer(bool) {}
