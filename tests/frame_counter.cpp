#include "frame_counter.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <X11/extensions/record.h>

#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace {
constexpr unsigned char SHM_PUT_IMAGE = 3; // X_ShmPutImage, minor opcode of MIT-SHM

// A drawable that is not a window (a pixmap), or is gone, makes XQueryTree fail; that is an
// answer here, not an error to end the test process for.
int ignoreError(Display *, XErrorEvent *) {
    return 0;
}
} // namespace

bool FrameCounter::inWindow(unsigned long drawable) {
    const auto known = inWindow_.find(drawable);
    if (known != inWindow_.end())
        return known->second;
    bool inside = false;
    const XErrorHandler previous = XSetErrorHandler(ignoreError);
    for (Window w = drawable; w && !inside;) {
        inside = w == window_;
        Window root = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(control_, w, &root, &parent, &children, &count))
            break;
        if (children)
            XFree(children);
        w = parent == root ? 0 : parent;
    }
    XSync(control_, False);
    XSetErrorHandler(previous);
    inWindow_[drawable] = inside;
    return inside;
}

void FrameCounter::count(const unsigned char *request) {
    // Each request names its drawable right after the header's 4 bytes, CopyArea its source
    // there and its destination after it; in the client's byte order, which is this machine's.
    auto drawableAt = [&](int offset) {
        std::uint32_t drawable = 0;
        std::memcpy(&drawable, request + offset, sizeof drawable);
        return drawable;
    };
    std::uint32_t into = 0;
    if (request[0] == X_PutImage || (request[0] == shmOpcode_ && request[1] == SHM_PUT_IMAGE))
        into = inWindow(drawableAt(4)) ? drawableAt(4) : 0;
    // A frame drawn aside and copied in: Wine draws the GL of a window with sub-windows (the
    // panel's) into a pixmap and copies that into the window.
    else if (request[0] == X_CopyArea)
        into = !inWindow(drawableAt(4)) && inWindow(drawableAt(8)) ? drawableAt(8) : 0;
    frames_ += into != 0;
    ownFrames_ += into != 0 && into == window_;
    // The other requests of the recorded range draw no frame.
}

FrameCounter::FrameCounter(Window window, const std::string &display) : window_(window) {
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
    // CopyArea (62) up to PutImage (72): count() picks the two out of the requests between.
    ranges[0]->core_requests.first = X_CopyArea;
    ranges[0]->core_requests.last = X_PutImage;
    int rangeCount = 1;
    if (shmOpcode_ > 0) {
        ranges[1]->ext_requests.ext_major.first = ranges[1]->ext_requests.ext_major.last =
            static_cast<unsigned char>(shmOpcode_);
        ranges[1]->ext_requests.ext_minor.first = ranges[1]->ext_requests.ext_minor.last =
            SHM_PUT_IMAGE;
        rangeCount = 2;
    }
    // Every client's: the one that draws into the window need not be the one that made it
    // (under Wine it is not). Each request names its drawable, which tells.
    XRecordClientSpec client = XRecordAllClients;
    context_ = XRecordCreateContext(control_, 0, &client, 1, ranges, rangeCount);
    XFree(ranges[0]);
    XFree(ranges[1]);
    XSync(control_, False);
    if (!context_ || !XRecordEnableContextAsync(
                         data_, context_,
                         [](XPointer self, XRecordInterceptData *data) {
                             auto *counter = reinterpret_cast<FrameCounter *>(self);
                             // Both requests have their drawable right after the header's
                             // 4 bytes, in the client's byte order, which is this machine's.
                             if (data->category == XRecordFromClient && data->data_len >= 3)
                                 counter->count(data->data);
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

long FrameCounter::ownFrames() {
    XRecordProcessReplies(data_);
    return ownFrames_;
}
