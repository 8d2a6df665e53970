// A client connection to an X display for end-to-end tests: finding the program's window,
// reading its geometry and pixels, and sending real input through the XTest extension.
//
// Xlib's types are declared here the way Xlib declares them, so that including this header
// does not bring Xlib's macros (None, Bool, Status, ...) into the tests. Include
// <X11/keysym.h> for the XK_ constants that key() takes.
#pragma once

#include "testsupport/image.h"
#include "testsupport/xvfb.h"

#include <chrono>
#include <optional>
#include <string>

typedef struct _XDisplay Display;
typedef unsigned long XID;
typedef XID Window;
typedef XID KeySym;

namespace testsupport {

// The WM_DELETE_WINDOW message a window manager sends when the user closes window, sent on the
// given connection (XSession::closeByWindowManager sends it on the session's own).
void sendDeleteWindow(Display *dpy, Window window);

class XSession {
  public:
    // Throws std::runtime_error if the display cannot be opened, or if it lacks XTest.
    explicit XSession(const std::string &display = privateDisplay());
    ~XSession();
    XSession(const XSession &) = delete;
    XSession &operator=(const XSession &) = delete;

    Display *dpy() const { return dpy_; }
    Window root() const;

    // Searches the whole window tree for a window whose _NET_WM_NAME or WM_NAME is title,
    // until one appears or timeout passes. With no window manager on the private server, the
    // program's top-level window is a direct child of the root.
    std::optional<Window> findWindow(const std::string &title,
                                     std::chrono::milliseconds timeout = std::chrono::seconds(10));
    // _NET_WM_NAME if set, else WM_NAME; empty if neither (or the window is gone).
    std::string title(Window window);

    struct Geometry {
        int x, y, width, height;
    };
    // x and y relative to the root window; all zero if the window is gone.
    Geometry geometry(Window window);
    bool viewable(Window window);
    // Whether a key typed now goes to the window or one inside it: the X focus is there, or
    // follows the pointer (no window manager has set it). A window manager may give a new
    // window the focus some time after it is shown.
    bool keyboardReaches(Window window);

    // The whole window as RGB (XGetImage, including its sub-windows), clipped to the screen.
    // Empty if the window is not viewable or gone.
    Image grab(Window window);

    // Pointer input: XTest events at root coordinates, computed from window-relative ones.
    void moveTo(Window window, int x, int y);
    void press(int button); // 1..3
    void release(int button);
    void click(Window window, int x, int y, int button = 1);
    // A press and a release where the pointer is, then a move to (x, y) of the window, sent
    // in one go with no round trip between them, so that a program reads all three at once,
    // as from a hand faster than the program.
    void clickAndMoveAway(Window window, int x, int y, int button = 1);
    // Press at (x0, y0), move in steps to (x1, y1), release there.
    void drag(Window window, int x0, int y0, int x1, int y1, int steps = 10, int button = 1);

    // Keyboard input goes to the window under the pointer (no window manager, focus follows
    // the pointer): move the pointer there first. Shift is pressed where the keysym needs it.
    void key(KeySym keysym);
    // The key with Shift held, whatever the keysym (Shift+Tab: key(XK_Tab) with Shift).
    void shiftKey(KeySym keysym);
    // The key with Control held, and Shift too if shift.
    void ctrlKey(KeySym keysym, bool shift = false);
    // The key with Alt (Alt_L) held.
    void altKey(KeySym keysym);
    // Printable ASCII, '\n' as Return and '\t' as Tab.
    void type(const std::string &text);
    // Locks or unlocks the modifier of a lock key (XK_Caps_Lock, XK_Num_Lock), as a press of
    // that key would; it stays so for the whole server until set again. Throws
    // std::runtime_error if the keyboard map has no such modifier.
    void setLock(KeySym lockKey, bool on);

    void resize(Window window, int width, int height);
    // What a window manager does when the user closes the window: a WM_DELETE_WINDOW message.
    void closeByWindowManager(Window window);
    // Round trip to the server: everything sent so far has been processed.
    void sync();

  private:
    Display *dpy_ = nullptr;
};

} // namespace testsupport
