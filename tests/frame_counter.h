// Counting the frames a program shows, from outside and whatever they show: Mesa's software
// renderer sends the whole back buffer to the X server at every buffer swap, as one MIT-SHM
// ShmPutImage (or a core PutImage without shared memory). The X server's RECORD extension
// (in libXtst) reports those requests of the window's client as they arrive.
#pragma once

#include "testsupport/xvfb.h"

#include <string>

typedef struct _XDisplay Display;
typedef unsigned long XID;
typedef XID Window;

class FrameCounter {
  public:
    // Counts the image uploads of the client that owns window, from now on. Throws
    // std::runtime_error if the server lacks RECORD.
    explicit FrameCounter(Window window,
                          const std::string &display = testsupport::privateDisplay());
    ~FrameCounter();
    FrameCounter(const FrameCounter &) = delete;
    FrameCounter &operator=(const FrameCounter &) = delete;

    // Frames seen so far (every window of the client counts: the panel's sub-window too).
    long frames();

  private:
    void close();

    Display *control_ = nullptr; // makes and ends the recording
    Display *data_ = nullptr;    // carries the recorded requests
    unsigned long context_ = 0;
    int shmOpcode_ = -1;
    long frames_ = 0;
};
