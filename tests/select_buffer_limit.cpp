#include "select_buffer_limit.h"

#include <algorithm>

namespace {
GLsizei limit = 0; // 0: none
}

// The names the linker's --wrap gives the real function and its stand-in.
// NOLINTBEGIN(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)
extern "C" void __real_glSelectBuffer(GLsizei size, GLuint *buffer);

extern "C" void __wrap_glSelectBuffer(GLsizei size, GLuint *buffer) {
    __real_glSelectBuffer(limit > 0 ? std::min(size, limit) : size, buffer);
}
// NOLINTEND(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)

SelectBufferLimit::SelectBufferLimit(GLsizei entries) {
    limit = entries;
}

SelectBufferLimit::~SelectBufferLimit() {
    limit = 0;
}
