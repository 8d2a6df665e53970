// glui_test_hooks.cpp: the toolkit's test support (glui_test_hooks.h), compiled in only with
// GLUI_TEST_HOOKS. It keeps its own records of what the toolkit reports, answers
// GL/glui_testing.h from them, and writes the layout file for tests of a whole program.
#include "glui_test_hooks.h"

#include "glui_internal.h"
#include "glui_platform.h"

#include <GL/glui_testing.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace glui_detail {
namespace test_hooks {

namespace {

// What the tests may ask of one panel.
struct PanelRecord {
    const GLUI *panel = nullptr;
    int subWindow = 0;
    long frames = 0;
    FocusStop focus;
    std::string layout; // its lines of the layout file, as last written
};

// In the order the panels were made, which is their order in the layout file. Never destroyed,
// as the panels are not: a panel may still be closed while the program exits.
std::vector<PanelRecord> &panels() {
    static std::vector<PanelRecord> *all = new std::vector<PanelRecord>;
    return *all;
}

PanelRecord *recordOf(const GLUI *panel) {
    for (PanelRecord &r : panels())
        if (r.panel == panel)
            return &r;
    return nullptr;
}

struct RepeatRecord {
    int armed = 0; // ticks armed and not yet run
    std::map<const Node *, long> ticks;
};

RepeatRecord &repeatRecord() {
    static RepeatRecord *record = new RepeatRecord;
    return *record;
}

// Each scroll bar's last hold, from its press.
std::map<const Node *, std::vector<glui_testing::ScrollStep>> &scrollHolds() {
    static auto *holds = new std::map<const Node *, std::vector<glui_testing::ScrollStep>>;
    return *holds;
}

// Read at each layout change rather than once, so a test can switch it on for one panel.
const char *dumpPath() {
    const char *path = std::getenv("GLUI_DUMP_LAYOUT");
    return path && *path ? path : nullptr;
}

// One layout line: "<kind> x y w h label".
void appendLine(std::string &out, const std::string &kind, const Rect &r,
                const std::string &label) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "%s %d %d %d %d ", kind.c_str(), r.x, r.y, r.w, r.h);
    out += buf;
    out += label;
    out += '\n';
}

Rect moved(const Rect &r, int dx, int dy) {
    return Rect{r.x + dx, r.y + dy, r.w, r.h};
}

// The lines of a shown node, its parts and its children (GL/glui_testing.h), moved by dx, dy.
void appendNode(std::string &out, const Node &n, int dx, int dy) {
    if (!n.visible)
        return;
    appendLine(out, n.kind(), moved(n.rect, dx, dy), n.name);
    for (const Node::Part &p : n.parts())
        appendLine(out, std::string(n.kind()) + "." + p.name, moved(p.rect, dx, dy), n.name);
    for (const Node *child : n.children())
        appendNode(out, *child, dx, dy);
}

// Rewrites the whole file, every panel's lines, in one step, so that a reader never sees half
// of it.
void writeLayout() {
    const char *path = dumpPath();
    if (!path)
        return;
    std::string all;
    for (const PanelRecord &r : panels())
        all += r.layout;
    std::string temp = std::string(path) + ".tmp";
    // Binary: the same bytes on every platform (no CR put before each LF on Windows).
    if (FILE *f = std::fopen(temp.c_str(), "wb")) {
        std::fwrite(all.data(), 1, all.size(), f);
        std::fclose(f);
        replaceFile(temp.c_str(), path);
    }
}

} // namespace

void panelMade(const GLUI *panel, int subWindow) {
    PanelRecord record;
    record.panel = panel;
    record.subWindow = subWindow;
    panels().push_back(record);
}

void layoutArranged(const GLUI *panel, const Rect &window, const Node &top, bool docked) {
    PanelRecord *record = recordOf(panel);
    if (!record || !dumpPath())
        return;
    std::string lines;
    // The window line stands for the top level, whose children follow: a sub-window's in its
    // parent's pixels, a window of its own's in its own.
    appendLine(lines, docked ? "window" : "toplevel", window, "");
    for (const Node *child : top.children())
        appendNode(lines, *child, docked ? window.x : 0, docked ? window.y : 0);
    if (lines == record->layout)
        return;
    record->layout = lines;
    writeLayout();
}

void frameDrawn(const GLUI *panel) {
    if (PanelRecord *record = recordOf(panel))
        ++record->frames;
}

void focusMoved(const GLUI *panel, const FocusStop &to) {
    if (PanelRecord *record = recordOf(panel))
        record->focus = to;
}

void panelClosed(const GLUI *panel) {
    if (PanelRecord *record = recordOf(panel)) {
        record->layout.clear();
        writeLayout();
    }
}

void repeatArmed() {
    ++repeatRecord().armed;
}

void repeatRan() {
    --repeatRecord().armed;
}

void repeatTicked(const Node &spinner) {
    ++repeatRecord().ticks[&spinner];
}

void scrollbarPressed(const Node &bar, double value) {
    scrollHolds()[&bar] = {glui_testing::ScrollStep{0.0, value}};
}

void scrollbarStepped(const Node &bar, double ms, double value) {
    scrollHolds()[&bar].push_back(glui_testing::ScrollStep{ms, value});
}

} // namespace test_hooks
} // namespace glui_detail

// ---------------------------------------------------------------------------------------------
// GL/glui_testing.h

namespace glui_testing {

using glui_detail::node_of;
using glui_detail::test_hooks::recordOf;

bool control_rect(GLUI_Control *control, Rect *rect, const char *part) {
    glui_detail::Node *n = node_of(control);
    if (!n)
        return false;
    n->host->arrange();
    if (!n->visible)
        return false;
    glui_detail::Rect r = n->rect;
    bool found = !part;
    for (const glui_detail::Node::Part &p : n->parts())
        if (part && std::strcmp(p.name, part) == 0) {
            r = p.rect;
            found = true;
        }
    if (found)
        *rect = Rect{r.x, r.y, r.w, r.h};
    return found;
}

GLUI_Control *focused_control(GLUI *glui, int *stop) {
    const auto *record = recordOf(glui);
    const glui_detail::FocusStop focus = record ? record->focus : glui_detail::FocusStop();
    if (stop)
        *stop = focus.stop;
    return focus.node ? focus.node->handle : nullptr;
}

long frame_count(GLUI *glui) {
    const auto *record = recordOf(glui);
    return record ? record->frames : 0;
}

int subwindow_id(GLUI *glui) {
    const auto *record = recordOf(glui);
    return record ? record->subWindow : 0;
}

long spinner_repeat_ticks(GLUI_Spinner *spinner) {
    const auto &ticks = glui_detail::test_hooks::repeatRecord().ticks;
    auto it = ticks.find(node_of(spinner));
    return it == ticks.end() ? 0 : it->second;
}

bool spinner_repeat_armed() {
    return glui_detail::test_hooks::repeatRecord().armed > 0;
}

std::vector<ScrollStep> scrollbar_hold(GLUI_Scrollbar *bar) {
    const auto &holds = glui_detail::test_hooks::scrollHolds();
    auto it = holds.find(node_of(bar));
    return it == holds.end() ? std::vector<ScrollStep>() : it->second;
}

} // namespace glui_testing
