// Counting the frames a program shows, from outside and whatever they show: Mesa's software
// renderer sends the whole back buffer to the X server at every buffer swap, as one MIT-SHM
// ShmPutImage (or a core PutImage without shared memory). The X server's RECORD extension
// (in libXtst) reports those requests as they arrive; those into the window or one of its
// sub-windows count, whichever client sent them, and so does a copy into them from elsewhere
// (Wine draws the GL of a window with sub-windows aside, then copies it in).
#pragma once

#include "testsupport/xvfb.h"

#include <map>
#include <string>

typedef struct _XDisplay Display;
typedef unsigned long XID;
typedef XID Window;

class FrameCounter {
  public:
    // Counts the image uploads into window and its sub-windows, from now on. Throws
    // std::runtime_error if the server lacks RECORD.
    explicit FrameCounter(Window window,
                          const std::string &display = testsupport::privateDisplay());
    ~FrameCounter();
    FrameCounter(const FrameCounter &) = delete;
    FrameCounter &operator=(const FrameCounter &) = delete;

    // Frames seen so far (the panel's sub-window counts too).
    long frames();
    // Of those, the ones into the window itself, not into a sub-window.
    long ownFrames();

  private:
    void close();
    bool inWindow(unsigned long drawable); // the window or inside it; remembered per drawable
    void count(const unsigned char *request);

    Display *control_ = nullptr; // makes and ends the recording
    Display *data_ = nullptr;    // carries the recorded requests
    unsigned long context_ = 0;
    int shmOpcode_ = -1;
    long frames_ = 0;
    long ownFrames_ = 0;
    Window window_;
    std::map<unsigned long, bool> inWindow_;
};
