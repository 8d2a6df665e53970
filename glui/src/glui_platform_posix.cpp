// The toolkit's platform functions (glui_platform.h) on POSIX systems with X11.
#include "glui_platform.h"

#include <GL/glx.h>
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <cstdio>

namespace {
// What Shift+Tab is rebound to: no keysym gives it, as Latin-1 has no characters 0x80 to 0x9f.
constexpr unsigned char SHIFT_TAB = 0x8f;
} // namespace

bool glui_detail::replaceFile(const char *from, const char *to) {
    return std::rename(from, to) == 0;
}

void glui_detail::keyboardFollowsPointer(bool) {}

// XLookupString turns ISO_Left_Tab into no text and freeglut knows it as no special key, so a
// rebinding on GLUT's own display connection makes it read as SHIFT_TAB. Not as a Tab with
// glutGetModifiers() saying Shift: freeglut says Shift for a plain Tab too while Caps Lock is
// on. A rebinding is matched against the modifiers left over once the keysym is
// chosen: Shift went into choosing ISO_Left_Tab, so it is bound with none, and with Caps Lock
// and Num Lock, which may be on besides. XRebindKeysym looks those up in the keyboard map while
// it holds the display's lock, and deadlocks if that makes it fetch the map (on a display with
// threads enabled, as Mesa's are): the map is fetched first, outside.
void glui_detail::acceptShiftTab() {
    static Display *rebound = nullptr;
    Display *dpy = glXGetCurrentDisplay();
    if (!dpy || dpy == rebound)
        return;
    rebound = dpy;
    XkbKeysymToModifiers(dpy, XK_Caps_Lock);
    const unsigned char shiftTab[] = {SHIFT_TAB};
    KeySym locks[2];
    for (int held = 0; held < 4; ++held) {
        int count = 0;
        if (held & 1)
            locks[count++] = XK_Caps_Lock;
        if (held & 2)
            locks[count++] = XK_Num_Lock;
        XRebindKeysym(dpy, XK_ISO_Left_Tab, locks, count, shiftTab, 1);
    }
}

int glui_detail::tabStep(unsigned char c) {
    return c == '\t' ? 1 : c == SHIFT_TAB ? -1 : 0;
}

bool glui_detail::keyIsThePanels() {
    return true;
}

void glui_detail::menuTakesPointer() {
    if (Display *dpy = glXGetCurrentDisplay()) {
        XUngrabPointer(dpy, CurrentTime);
        XFlush(dpy);
    }
}
