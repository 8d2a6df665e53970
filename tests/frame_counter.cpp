#include "frame_counter.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <X11/extensions/record.h>

#include <stdexcept>

namespace {
constexpr unsigned char SHM_PUT_IMAGE = 3; // X_ShmPutImage, minor opcode of MIT-SHM
}

FrameCounter::FrameCounter(Window window, const std::string &display) {
    control_ = XOpenDisplay(display.c_str());
    data_ = XOpenDisplay(display.c_str());
    int major = 0, minor = 0;
    if (!control_ || !data_ || !XRecordQueryVersion(control_, &major, &minor)) {
        close();
        throw std::runtime_error("no RECORD extension on " + display);
    }
    int firstEvent = 0, firstError = 0;
    if (!XQueryExtension(control_, "MIT-SHM", &shmOpcode_, &firstEvent, &firstError))
        shmOpcode_ = -1;

    XRecordRange *ranges[2] = {XRecordAllocRange(), XRecordAllocRange()};
    ranges[0]->core_requests.first = ranges[0]->core_requests.last = X_PutImage;
    int rangeCount = 1;
    if (shmOpcode_ > 0) {
        ranges[1]->ext_requests.ext_major.first = ranges[1]->ext_requests.ext_major.last =
            static_cast<unsigned char>(shmOpcode_);
        ranges[1]->ext_requests.ext_minor.first = ranges[1]->ext_requests.ext_minor.last =
            SHM_PUT_IMAGE;
        rangeCount = 2;
    }
    // Any resource of a client names that client.
    XRecordClientSpec client = window;
    context_ = XRecordCreateContext(control_, 0, &client, 1, ranges, rangeCount);
    XFree(ranges[0]);
    XFree(ranges[1]);
    XSync(control_, False);
    if (!context_ || !XRecordEnableContextAsync(
                         data_, context_,
                         [](XPointer self, XRecordInterceptData *data) {
                             if (data->category == XRecordFromClient)
                                 ++reinterpret_cast<FrameCounter *>(self)->frames_;
                             XRecordFreeData(data);
                         },
                         reinterpret_cast<XPointer>(this))) {
        close();
        throw std::runtime_error("cannot record the client of the window");
    }
}

FrameCounter::~FrameCounter() {
    close();
}

void FrameCounter::close() {
    if (control_ && context_) {
        XRecordDisableContext(control_, context_);
        XRecordFreeContext(control_, context_);
        XSync(control_, False);
    }
    context_ = 0;
    if (data_)
        XCloseDisplay(data_);
    if (control_)
        XCloseDisplay(control_);
    data_ = control_ = nullptr;
}

long FrameCounter::frames() {
    XRecordProcessReplies(data_);
    return frames_;
}
