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

namespace {

// XInput 2's button events (X11/extensions/XI2.h), as freeglut takes the pointer's buttons.
constexpr int XI_BUTTON_PRESS = 4, XI_BUTTON_RELEASE = 5;

Bool isButtonEvent(Display *, XEvent *event, XPointer inputOpcode) {
    if (event->type == ButtonPress || event->type == ButtonRelease)
        return True;
    return event->type == GenericEvent &&
           event->xcookie.extension == *reinterpret_cast<int *>(inputOpcode) &&
           (event->xcookie.evtype == XI_BUTTON_PRESS || event->xcookie.evtype == XI_BUTTON_RELEASE);
}

} // namespace

// Button events already on their way were made before the menu showed, so none is meant for
// it; freeglut would close the menu on them in the turn that opened it (a release read in the
// panel's coordinates as the menu's, choosing whatever item lay there; a press taken as one
// outside the menu), and then map the menu's window anyway, as it shows windows at the end of
// the turn but hides them at once: a window left on the screen, never drawn, taking the clicks
// under it. So they are dropped, whichever window they came to, and the menu stays open as
// after any click on the box. The round trip brings in every event the server sent before the
// grab was let go.
void glui_detail::menuTakesPointer() {
    Display *dpy = glXGetCurrentDisplay();
    if (!dpy)
        return;
    XUngrabPointer(dpy, CurrentTime);
    XSync(dpy, False);
    int inputOpcode = -1, firstEvent, firstError;
    XQueryExtension(dpy, "XInputExtension", &inputOpcode, &firstEvent, &firstError);
    XEvent early;
    while (XCheckIfEvent(dpy, &early, isButtonEvent, reinterpret_cast<XPointer>(&inputOpcode))) {
    }
}
