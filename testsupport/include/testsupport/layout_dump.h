// The control panel's layout as the toolkit writes it for tests: with
// GLUI_DUMP_LAYOUT=<file> in the environment, every layout change rewrites <file>
// with one line per visible control or control part, "<kind> <x> <y> <w> <h> <label>",
// in the main window's pixels (GL/glui_testing.h). Tests and tools find the
// controls where they are drawn from it, and read the labels the panel shows.
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

struct LayoutItem {
    std::string kind; // "button", "checkbox", "rotation.ball", ...
    int x = 0, y = 0, w = 0, h = 0;
    std::string label;

    int centerX() const { return x + w / 2; }
    int centerY() const { return y + h / 2; }
    bool contains(const LayoutItem &inner) const {
        return inner.x >= x && inner.y >= y && inner.x + inner.w <= x + w &&
               inner.y + inner.h <= y + h;
    }
};

using Layout = std::vector<LayoutItem>;

inline Layout parseLayout(const std::string &text) {
    Layout layout;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        LayoutItem item;
        if (!(fields >> item.kind >> item.x >> item.y >> item.w >> item.h))
            continue;
        // The label is the rest of the line after one separating space.
        std::getline(fields, item.label);
        if (!item.label.empty() && item.label.front() == ' ')
            item.label.erase(0, 1);
        layout.push_back(item);
    }
    return layout;
}

// Empty while the file does not exist yet. The toolkit replaces the file by a
// rename, so a read never sees half a layout.
inline Layout readLayout(const std::string &path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return parseLayout(text.str());
}

// The first item of that kind and label, or null. The pointer points into layout:
// keep the layout alive while it is used.
inline const LayoutItem *findItem(const Layout &layout, const std::string &kind,
                                  const std::string &label) {
    for (const LayoutItem &item : layout)
        if (item.kind == kind && item.label == label)
            return &item;
    return nullptr;
}
