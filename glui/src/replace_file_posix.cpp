// replaceFile on POSIX systems: rename replaces the target in one step.
#include "replace_file.h"

#include <cstdio>

bool glui_detail::replaceFile(const char *from, const char *to) {
    return std::rename(from, to) == 0;
}
