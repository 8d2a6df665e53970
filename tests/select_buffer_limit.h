// A seam for the size of the selection buffer. Test executables that link
// robot_select_buffer_limit have glSelectBuffer wrapped (-Wl,--wrap): while a limit is set, GL
// is told that the caller's buffer holds at most that many entries. The program's 512 entries
// never overflow; a limit below one hit record's size makes GL overflow for real, and then
// glRenderMode(GL_RENDER) returns -1.
#pragma once

#include <GL/gl.h>

class SelectBufferLimit {
  public:
    explicit SelectBufferLimit(GLsizei entries);
    ~SelectBufferLimit();
    SelectBufferLimit(const SelectBufferLimit &) = delete;
    SelectBufferLimit &operator=(const SelectBufferLimit &) = delete;
};
