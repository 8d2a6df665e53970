// In-process GL tests: a real GLUT window with a Mesa context on the private X server.
#pragma once

#include "testsupport/image.h"

#include <GL/freeglut.h>

#include <chrono>
#include <functional>

namespace testsupport {

// The first call runs glutInit with -display privateDisplay() (GLUT can be initialised once per
// process); every call then creates a window of the given size at (0, 0) and returns its id, with
// its context current. Closing a window by the window manager returns from the main loop instead
// of ending the process.
int createGlutWindow(int width, int height, const char *title = "test",
                     unsigned mode = GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);

// Runs glutMainLoopEvent() (events, timers, pending redisplays) for duration.
void pumpGlutEvents(std::chrono::milliseconds duration);

// Runs glutMainLoopEvent() until pred holds or timeout passes; returns the last result of pred.
bool pumpGlutEventsUntil(const std::function<bool()> &pred,
                         std::chrono::milliseconds timeout = std::chrono::seconds(10));

// glReadPixels of the current read buffer, rectangle from (0, 0), flipped so that row 0 is the
// top row as in Image.
Image readFramebuffer(int width, int height);

namespace detail {
// glutExit if GLUT was initialised, so that it lets go of the display before the server stops.
void shutdownGlut();
} // namespace detail

} // namespace testsupport
