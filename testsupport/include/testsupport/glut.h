// In-process GL tests: a real GLUT window with a Mesa context on the private X server.
#pragma once

#include "testsupport/image.h"

#include <GL/freeglut.h>

#include <chrono>
#include <functional>
#include <string>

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

// Queues, on GLUT's own connection, the WM_DELETE_WINDOW message a window manager sends when the
// user closes the GLUT window: the next glutMainLoopEvent() handles it, before the timers that are
// due by then.
void closeGlutWindowByWindowManager(int window);

// Waits, handling no event, until every GLUT timer armed so far for at most delay is due, so that
// the next glutMainLoopEvent() runs them all.
void waitUntilGlutTimersDue(std::chrono::milliseconds delay);

// Runs fn with freeglut's warnings and errors caught instead of printed, and returns them, one
// line each. An error comes last: where freeglut would end the process, fn is left by an exception
// thrown through freeglut. Empty if freeglut said nothing.
std::string glutMessagesDuring(const std::function<void()> &fn);

// glReadPixels of the current read buffer, rectangle from (0, 0), flipped so that row 0 is the
// top row as in Image.
Image readFramebuffer(int width, int height);

// The text as freeglut draws it in GLUT's Helvetica 12, white on black, with the pen at
// (penX, penY) from the bottom-left corner: drawn into the current window's back buffer, which
// must be at least width x height, and read back as readFramebuffer does.
Image freeglutText(const std::string &text, int width, int height, int penX, int penY);

namespace detail {
// glutExit if GLUT was initialised, so that it lets go of the display before the server stops.
void shutdownGlut();
} // namespace detail

} // namespace testsupport
