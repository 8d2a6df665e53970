// replaceFile on Windows: rename fails on an existing target there; MoveFileEx replaces it.
#include "replace_file.h"

#include <windows.h>

bool glui_detail::replaceFile(const char *from, const char *to) {
    return MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING) != 0;
}
