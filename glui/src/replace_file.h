// The toolkit's one platform difference: putting a file in place of another in one step, for
// the layout file (GLUI_DUMP_LAYOUT), which a reader may open at any moment. The build picks
// the platform's file: replace_file_posix.cpp (rename, which replaces the target) or
// replace_file_windows.cpp (MoveFileEx, since Windows' rename fails on an existing target).
#pragma once

namespace glui_detail {

// Moves from to to, replacing to if it exists; false if that fails.
bool replaceFile(const char *from, const char *to);

} // namespace glui_detail
