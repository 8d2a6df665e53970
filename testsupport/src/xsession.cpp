/*
 * Drives and inspects the windows of a running program through one X connection, held from
 * construction to destruction. Callers usually start with a window id found by title in the window
 * tree and pass it to the calls that read its state, copy its pixels or send it input. Positions
 * are given relative to the window and turned into screen coordinates from its current geometry,
 * because the XTest extension moves the pointer on the screen. Requests that name a window run
 * under an error trap, so a window that has gone gives an empty or false result. Input calls end
 * with a sync, which means the server has processed the events, not that the program has reacted
 * to them.
 */
#include "testsupport/xsession.h"

#include "testsupport/launcher.h"
#include "testsupport/wait.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace testsupport {

namespace {

// Windows can vanish between finding and using them (the program under test ends, say). Xlib's
// default error handler would then end the test process; this turns such errors into results.
// The handler is installed around each request rather than once, because an in-process GLUT
// may install its own in between.
class ErrorTrap {
  public:
    explicit ErrorTrap(Display *dpy) : dpy_(dpy) {
        // Errors of requests sent before the trap still belong to the old handler, so they are
        // flushed out before it is replaced.
        XSync(dpy_, False);
        trapped_ = dpy_;
        error_ = 0;
        previous_ = XSetErrorHandler(&ErrorTrap::handle);
    }
    ~ErrorTrap() {
        // Requests without a reply, such as XResizeWindow, report errors late; this wait makes
        // them arrive while the trap's handler is still installed.
        XSync(dpy_, False);
        XSetErrorHandler(previous_);
        trapped_ = nullptr;
    }
    // True if any request since the trap was set failed.
    bool failed() {
        XSync(dpy_, False);
        return error_ != 0;
    }

  private:
    // An error on another connection, such as that of an in-process GLUT, is handed to the handler
    // that was there before.
    static int handle(Display *dpy, XErrorEvent *event) {
        if (dpy == trapped_) {
            error_ = event->error_code;
            return 0;
        }
        return previous_ ? previous_(dpy, event) : 0;
    }

    Display *dpy_;
    // Xlib's handler takes no user data, so the state is static and only one trap may exist at a
    // time. Let one go out of scope before calling a method that sets its own.
    static inline Display *trapped_ = nullptr;
    static inline int error_ = 0;
    static inline XErrorHandler previous_ = nullptr;
};

std::string netWmName(Display *dpy, Window window) {
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char *data = nullptr;
    std::string name;
    // The length 1024 counts 32-bit units, so at most 4096 bytes of the title are read. A property
    // of another type than UTF8_STRING gives a count of 0 and thus an empty name.
    if (XGetWindowProperty(dpy, window, XInternAtom(dpy, "_NET_WM_NAME", False), 0, 1024, False,
                           XInternAtom(dpy, "UTF8_STRING", False), &type, &format, &count, &after,
                           &data) == Success &&
        data) {
        if (format == 8)
            name.assign(reinterpret_cast<char *>(data), count);
        XFree(data);
    }
    return name;
}

std::string wmName(Display *dpy, Window window) {
    XTextProperty property{};
    std::string name;
    if (XGetWMName(dpy, window, &property) && property.value) {
        if (property.format == 8)
            name.assign(reinterpret_cast<char *>(property.value), property.nitems);
        XFree(property.value);
    }
    return name;
}

// Depth first, a window before its children, and the first match ends the search. The older
// WM_NAME is consulted only if _NET_WM_NAME gives nothing. A window that vanishes during the walk
// fails XQueryTree and merely ends its own branch.
std::optional<Window> searchTree(Display *dpy, Window window, const std::string &title) {
    std::string name = netWmName(dpy, window);
    if (name.empty())
        name = wmName(dpy, window);
    if (name == title)
        return window;
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(dpy, window, &root, &parent, &children, &count))
        return std::nullopt;
    std::optional<Window> found;
    for (unsigned i = 0; i < count && !found; ++i)
        found = searchTree(dpy, children[i], title);
    if (children)
        XFree(children);
    return found;
}

// Position and width in bits of a colour mask, for turning pixel values into 8-bit channels.
struct Channel {
    int shift = 0, bits = 0;
    // For the mask 0xf800 the first loop counts 11 zero bits into shift and the second 5 one bits
    // into bits. An empty mask leaves both at 0, and the channel then reads as 0.
    explicit Channel(unsigned long mask) {
        if (!mask)
            return;
        while (!(mask & 1)) {
            mask >>= 1;
            ++shift;
        }
        while (mask & 1) {
            mask >>= 1;
            ++bits;
        }
    }
    uint8_t operator()(unsigned long pixel) const {
        if (bits == 0)
            return 0;
        const unsigned long value = (pixel >> shift) & ((1ul << bits) - 1);
        // Wide channels drop their low bits: 1023 of 10 bits becomes 1023 >> 2 = 255. Narrow ones
        // are scaled so that full intensity stays full: with 5 bits, 31 becomes 255 and 16 becomes
        // 16 * 255 / 31 = 131.
        return static_cast<uint8_t>(bits >= 8 ? value >> (bits - 8)
                                              : value * 255 / ((1ul << bits) - 1));
    }
};

} // namespace

// With an empty event mask the server delivers the message to the client that created the window.
// Nothing is flushed here, and a window that has gone raises an X error, so the caller has to see
// to both.
void sendDeleteWindow(Display *dpy, Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(dpy, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(dpy, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(dpy, window, False, NoEventMask, &event);
}

XSession::XSession(const std::string &display) {
    dpy_ = XOpenDisplay(display.c_str());
    if (!dpy_)
        throw std::runtime_error("cannot open X display " + display);
    int event, error, major, minor;
    if (!XTestQueryExtension(dpy_, &event, &error, &major, &minor)) {
        // The destructor does not run when a constructor throws, so the connection is closed here.
        XCloseDisplay(dpy_);
        throw std::runtime_error("X display " + display + " has no XTest extension");
    }
}

XSession::~XSession() {
    XCloseDisplay(dpy_);
}

Window XSession::root() const {
    return DefaultRootWindow(dpy_);
}

std::optional<Window> XSession::findWindow(const std::string &title,
                                           std::chrono::milliseconds timeout) {
    std::optional<Window> found;
    waitUntil(
        [&] {
            // A new trap for each look, so the previous handler is back in place while waitUntil()
            // sleeps.
            ErrorTrap trap(dpy_);
            found = searchTree(dpy_, DefaultRootWindow(dpy_), title);
            return found.has_value();
        },
        timeout, std::chrono::milliseconds(20));
    return found;
}

std::string XSession::title(Window window) {
    ErrorTrap trap(dpy_);
    std::string name = netWmName(dpy_, window);
    if (name.empty())
        name = wmName(dpy_, window);
    return trap.failed() ? std::string() : name;
}

// The attributes give a position relative to the parent, which may be a window manager's frame, so
// the window's own origin is translated to the root instead. All zeros mean that the window could
// not be queried.
XSession::Geometry XSession::geometry(Window window) {
    ErrorTrap trap(dpy_);
    XWindowAttributes attributes{};
    int x = 0, y = 0;
    Window child;
    if (!XGetWindowAttributes(dpy_, window, &attributes) ||
        !XTranslateCoordinates(dpy_, window, DefaultRootWindow(dpy_), 0, 0, &x, &y, &child) ||
        trap.failed())
        return {0, 0, 0, 0};
    return {x, y, attributes.width, attributes.height};
}

bool XSession::viewable(Window window) {
    ErrorTrap trap(dpy_);
    XWindowAttributes attributes{};
    return XGetWindowAttributes(dpy_, window, &attributes) && !trap.failed() &&
           attributes.map_state == IsViewable;
}

// With the focus at PointerRoot, keys go to the window under the pointer, and this counts as
// reached wherever the pointer is. Otherwise the walk goes up from the focus window, so a focused
// child of the window counts too.
bool XSession::keyboardReaches(Window window) {
    ErrorTrap trap(dpy_);
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(dpy_, &focus, &revert);
    if (focus == PointerRoot)
        return true;
    // The focus window, or one of its ancestors, is the window.
    while (focus != None && !trap.failed()) {
        if (focus == window)
            return true;
        Window root = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(dpy_, focus, &root, &parent, &children, &count))
            return false;
        if (children)
            XFree(children);
        // Tested after the comparison with window, so that asking about the root itself can still
        // succeed.
        if (focus == root)
            return false;
        focus = parent;
    }
    return false;
}

Image XSession::grab(Window window) {
    if (!viewable(window))
        return {};
    const Geometry g = geometry(window);
    // XGetImage fails on any part outside the screen, so take only the part on it.
    const int screenW = DisplayWidth(dpy_, DefaultScreen(dpy_));
    const int screenH = DisplayHeight(dpy_, DefaultScreen(dpy_));
    // A window at x = -10 and 100 wide gives left 0 and right 90: the image is 90 wide and starts
    // at the window's column 10. So the result can be smaller than the window.
    const int left = std::max(g.x, 0), top = std::max(g.y, 0);
    const int right = std::min(g.x + g.width, screenW), bottom = std::min(g.y + g.height, screenH);
    if (right <= left || bottom <= top)
        return {};

    // Set only now, since viewable() and geometry() use traps of their own. Both requests below
    // name the same rectangle, one relative to the window, the other to the screen.
    ErrorTrap trap(dpy_);
    // Through a launcher (Wine) the window's own pixels may be undefined: see launcher.h.
    XImage *ximage = programLauncher().empty()
                         ? XGetImage(dpy_, window, left - g.x, top - g.y, right - left,
                                     bottom - top, AllPlanes, ZPixmap)
                         : XGetImage(dpy_, DefaultRootWindow(dpy_), left, top, right - left,
                                     bottom - top, AllPlanes, ZPixmap);
    if (!ximage || trap.failed()) {
        if (ximage)
            XDestroyImage(ximage);
        return {};
    }
    Image image;
    image.width = ximage->width;
    image.height = ximage->height;
    image.rgb.resize(static_cast<size_t>(image.width) * image.height * 3);
    const Channel red(ximage->red_mask), green(ximage->green_mask), blue(ximage->blue_mask);
    uint8_t *out = image.rgb.data();
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const unsigned long pixel = XGetPixel(ximage, x, y);
            *out++ = red(pixel);
            *out++ = green(pixel);
            *out++ = blue(pixel);
        }
    XDestroyImage(ximage);
    return image;
}

void XSession::moveTo(Window window, int x, int y) {
    // Looked up on every move, so a window that has moved in the meantime is still hit.
    const Geometry g = geometry(window);
    XTestFakeMotionEvent(dpy_, DefaultScreen(dpy_), g.x + x, g.y + y, CurrentTime);
    sync();
}

void XSession::press(int button) {
    XTestFakeButtonEvent(dpy_, static_cast<unsigned>(button), True, CurrentTime);
    sync();
}

void XSession::release(int button) {
    XTestFakeButtonEvent(dpy_, static_cast<unsigned>(button), False, CurrentTime);
    sync();
}

void XSession::click(Window window, int x, int y, int button) {
    moveTo(window, x, y);
    press(button);
    release(button);
}

// The click lands where the pointer already is; x and y are where it goes afterwards. The three
// events are queued without a sync between them, so the pointer may have left before the program
// handles the click. The geometry needs a round trip and is therefore fetched first.
void XSession::clickAndMoveAway(Window window, int x, int y, int button) {
    const Geometry g = geometry(window);
    XTestFakeButtonEvent(dpy_, static_cast<unsigned>(button), True, CurrentTime);
    XTestFakeButtonEvent(dpy_, static_cast<unsigned>(button), False, CurrentTime);
    XTestFakeMotionEvent(dpy_, DefaultScreen(dpy_), g.x + x, g.y + y, CurrentTime);
    sync();
}

void XSession::drag(Window window, int x0, int y0, int x1, int y1, int steps, int button) {
    // With fewer than one step the loop would not run and the pointer would never reach the end
    // point. From 10 to 20 in 4 steps it visits 12, 15, 17 and exactly 20.
    steps = std::max(steps, 1);
    moveTo(window, x0, y0);
    press(button);
    for (int i = 1; i <= steps; ++i)
        moveTo(window, x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps);
    release(button);
}

namespace {

KeyCode keyFor(Display *dpy, KeySym keysym) {
    const KeyCode code = XKeysymToKeycode(dpy, keysym);
    if (code == 0)
        throw std::invalid_argument("no key for keysym " + std::to_string(keysym));
    return code;
}

// Only queues the events; the callers sync once the whole combination is complete.
void pressKey(Display *dpy, KeyCode code, bool shifted) {
    const KeyCode shift = XKeysymToKeycode(dpy, XK_Shift_L);
    if (shifted)
        XTestFakeKeyEvent(dpy, shift, True, CurrentTime);
    XTestFakeKeyEvent(dpy, code, True, CurrentTime);
    XTestFakeKeyEvent(dpy, code, False, CurrentTime);
    if (shifted)
        XTestFakeKeyEvent(dpy, shift, False, CurrentTime);
}

} // namespace

void XSession::key(KeySym keysym) {
    const KeyCode code = keyFor(dpy_, keysym);
    // Shift is held only if the keysym is on the key's second level and not its first: on a usual
    // layout 'a' is typed plain and 'A' with Shift.
    pressKey(dpy_, code,
             XkbKeycodeToKeysym(dpy_, code, 0, 0) != keysym &&
                 XkbKeycodeToKeysym(dpy_, code, 0, 1) == keysym);
    sync();
}

void XSession::shiftKey(KeySym keysym) {
    pressKey(dpy_, keyFor(dpy_, keysym), true);
    sync();
}

// Shift comes from the argument alone; unlike in key(), the keysym's level on its key is not
// looked at.
void XSession::ctrlKey(KeySym keysym, bool shift) {
    const KeyCode control = XKeysymToKeycode(dpy_, XK_Control_L);
    XTestFakeKeyEvent(dpy_, control, True, CurrentTime);
    pressKey(dpy_, keyFor(dpy_, keysym), shift);
    XTestFakeKeyEvent(dpy_, control, False, CurrentTime);
    sync();
}

void XSession::altKey(KeySym keysym) {
    const KeyCode alt = XKeysymToKeycode(dpy_, XK_Alt_L);
    XTestFakeKeyEvent(dpy_, alt, True, CurrentTime);
    pressKey(dpy_, keyFor(dpy_, keysym), false);
    XTestFakeKeyEvent(dpy_, alt, False, CurrentTime);
    sync();
}

void XSession::setLock(KeySym lockKey, bool on) {
    const unsigned mask = XkbKeysymToModifiers(dpy_, lockKey);
    if (mask == 0)
        throw std::runtime_error("no modifier of " + std::string(XKeysymToString(lockKey)) +
                                 " in the keyboard map");
    // Sets the lock to the wanted state instead of toggling it, so repeating a call changes
    // nothing, and other modifiers keep their state.
    XkbLockModifiers(dpy_, XkbUseCoreKbd, mask, on ? mask : 0);
    sync();
}

// Characters are sent one by one, so those before an unsupported one have already been typed when
// the exception is thrown. Bytes outside ASCII are refused.
void XSession::type(const std::string &text) {
    for (char c : text) {
        if (c == '\n')
            key(XK_Return);
        else if (c == '\t')
            key(XK_Tab);
        else if (c >= 0x20 && c < 0x7f)
            key(static_cast<KeySym>(c)); // Latin-1 keysyms are the character codes
        else
            throw std::invalid_argument("cannot type character code " + std::to_string(int(c)));
    }
}

void XSession::resize(Window window, int width, int height) {
    // The trap's destructor also sends the request and waits for it, so no sync() is needed; an
    // error is dropped.
    ErrorTrap trap(dpy_);
    XResizeWindow(dpy_, window, static_cast<unsigned>(width), static_cast<unsigned>(height));
}

void XSession::closeByWindowManager(Window window) {
    ErrorTrap trap(dpy_);
    sendDeleteWindow(dpy_, window);
}

void XSession::sync() {
    // False keeps events already queued on this connection.
    XSync(dpy_, False);
}

} // namespace testsupport
