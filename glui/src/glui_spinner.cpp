// glui_spinner.cpp: GLUI_Spinner's constructors, add functions and limits, over the two kinds
// of spinner: an int one (glui_spinner_int.cpp) and a float one (glui_spinner_float.cpp).
#include "glui_internal.h"
#include "glui_spinner.h"

#include <string>

namespace glui_detail {

namespace {

// type GLUI_SPINNER_INT (live int *) or GLUI_SPINNER_FLOAT (float *).
Node *newSpinner(Host *host, const std::string &name, int type, void *live, int id, GLUI_CB cb) {
    if (type != GLUI_SPINNER_FLOAT)
        return newIntSpinner(host, name, static_cast<int *>(live), id, cb);
    return newFloatSpinner(host, name, static_cast<float *>(live), id, cb);
}

} // namespace

} // namespace glui_detail

using glui_detail::Host;

GLUI_Spinner::GLUI_Spinner(GLUI_Node *parent, const char *name, int data_type, int id, GLUI_CB cb)
    : GLUI_Spinner(parent, name, data_type, nullptr, id, cb) {}

GLUI_Spinner::GLUI_Spinner(GLUI_Node *parent, const char *name, int *live_var, int id, GLUI_CB cb)
    : GLUI_Spinner(parent, name, GLUI_SPINNER_INT, live_var, id, cb) {}

GLUI_Spinner::GLUI_Spinner(GLUI_Node *parent, const char *name, float *live_var, int id, GLUI_CB cb)
    : GLUI_Spinner(parent, name, GLUI_SPINNER_FLOAT, live_var, id, cb) {}

GLUI_Spinner::GLUI_Spinner(GLUI_Node *parent, const char *name, int data_type, void *live_var,
                           int id, GLUI_CB cb) {
    glui_detail::build(this, parent, [&](Host *host) {
        return glui_detail::newSpinner(host, glui_detail::textOf(name), data_type, live_var, id,
                                       cb);
    });
}

using glui_detail::parentOf;
GLUI_Spinner *GLUI::add_spinner(const char *name, int data_type, void *live_var, int id,
                                GLUI_CB cb) {
    return new GLUI_Spinner(this, name, data_type, live_var, id, cb);
}

GLUI_Spinner *GLUI::add_spinner_to_panel(GLUI_Panel *panel, const char *name, int data_type,
                                         void *live_var, int id, GLUI_CB cb) {
    return new GLUI_Spinner(parentOf(this, panel), name, data_type, live_var, id, cb);
}

// A float spinner only clamps, whatever the limit type; an int spinner clamps, wraps or has
// no limits.
void GLUI_Spinner::set_float_limits(float low, float high, int limit_type) {
    if (auto *n = dynamic_cast<glui_detail::SpinnerNode *>(glui_detail::node_of(this)))
        n->setLimits(low, high, limit_type);
}

void GLUI_Spinner::set_int_limits(int low, int high, int limit_type) {
    if (auto *n = dynamic_cast<glui_detail::SpinnerNode *>(glui_detail::node_of(this)))
        n->setLimits(low, high, limit_type);
}
