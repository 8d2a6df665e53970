// glui_scrollbar.h: the scroll bar's node, as the controls that scroll with one (a list, a text
// box) make it, drive it and hear from it; the bar itself is in glui_scrollbar.cpp.
//
// An owner puts itself and its bar in a wrapper panel, as GLUI does (buildScrolled): the owner
// at the wrapper's margin, the bar right of it, as high as the owner. It then sets the bar's
// limits and value from its own state (setIntLimits, setIntVal: no callback), and hears of every
// value the user gives the bar through follow(), before the bar's own callback would run.
#ifndef GLUI_COMPAT_SCROLLBAR_H
#define GLUI_COMPAT_SCROLLBAR_H

#include "glui_internal.h"

#include <GL/glui.h>

#include <functional>

namespace glui_detail {

class ScrollbarNode : public Node {
  public:
    using Node::Node;
    // From code: the range, first end at the left (or bottom); the value clamped into it, the
    // live variable written, no callback. An int range is a float bar's range too.
    virtual void setIntLimits(int low, int high) = 0;
    virtual void setFloatLimits(float low, float high) = 0;
    // Each step of a held bar grows by this factor more (1 by default).
    virtual void setSpeed(float speed) = 0;
    // The owner's hook: called with the bar's int value at each change the user makes.
    virtual void follow(std::function<void(int)> owner) = 0;
};

// The bar behind the public object, or null.
ScrollbarNode *scrollbarNode(GLUI_Scrollbar *bar);

// The body of an owner's public constructor, as build() (glui_internal.h) but with a vertical
// int scroll bar: control, made by make(host), goes into parent inside a wrapper panel, with
// the bar right of it. Returns the bar, or null when parent is no place for controls.
GLUI_Panel *newScrollWrapper(GLUI_Node *parent);
template <class Make>
GLUI_Scrollbar *buildScrolled(GLUI_Control *control, GLUI_Node *parent, Make make) {
    GLUI_Panel *wrapper = newScrollWrapper(parent);
    if (!wrapper)
        return nullptr;
    build(control, wrapper, make);
    return new GLUI_Scrollbar(wrapper, "", GLUI_SCROLL_VERTICAL, GLUI_SCROLL_INT);
}

} // namespace glui_detail

#endif
