// What a real program's first window draws, frame by frame, as its GL calls say: a record
// for end-to-end tests that need numbers (a turn, a shift, a step) that pixels give only
// roughly. A preload library of the tests' own records the calls; the program gains no code.
//
// For each frame (each glutSwapBuffers of the first window the program created) the record
// has the translations (glTranslatef) and the turns about the vertical axis (glRotatef with
// axis 0, 1, 0) in the order of the calls, the number of GL_QUADS primitives begun, and
// whether the depth test was on at the swap. Calls made in other windows, or while drawing for
// selection (glRenderMode GL_SELECT), are left out.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

struct SceneFrame {
    long number = 0; // 1, 2, ... in the order drawn
    bool depthTest = false;
    long quads = 0;
    std::vector<std::array<float, 3>> translations; // the first few of the frame
    std::vector<float> turns;                       // degrees, the first few of the frame
};

// The environment that makes a started program record its frames to logPath, which must not
// exist yet. It sets LD_PRELOAD: to be added to another preload, joined with ':'.
std::vector<std::pair<std::string, std::string>> sceneLogEnvironment(const std::string &logPath);

// The frames recorded so far; a line still being written is left for the next read.
std::vector<SceneFrame> readSceneLog(const std::string &logPath);

} // namespace testsupport
