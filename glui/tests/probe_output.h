// probe_output.h: reading what glui_probe prints, for the end-to-end tests that work it: its
// lines, and its controls' rectangles ("layout NAME X Y W H" lines up to "layout end").
#ifndef GLUI_TESTS_PROBE_OUTPUT_H
#define GLUI_TESTS_PROBE_OUTPUT_H

#include <testsupport/glui_controls_measured.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

inline std::vector<std::string> probeLines(const std::string &output) {
    std::vector<std::string> all;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);)
        all.push_back(line);
    return all;
}

// The last complete layout block in the output, into layout; false while there is none.
inline bool readProbeLayout(const std::string &output,
                            std::map<std::string, testsupport::GluiRect> &layout) {
    std::map<std::string, testsupport::GluiRect> block, complete;
    bool any = false;
    for (const std::string &line : probeLines(output)) {
        char name[64];
        testsupport::GluiRect r{};
        if (line == "layout end") {
            complete = block;
            block.clear();
            any = true;
        } else if (std::sscanf(line.c_str(), "layout %63s %d %d %d %d", name, &r.x, &r.y, &r.w,
                               &r.h) == 5) {
            block[name] = r;
        }
    }
    if (any)
        layout = complete;
    return any;
}

// The control's rectangle in the layout; a failure of the test if the probe printed none.
inline testsupport::GluiRect probeRect(const std::map<std::string, testsupport::GluiRect> &layout,
                                       const std::string &name) {
    auto found = layout.find(name);
    if (found == layout.end()) {
        ADD_FAILURE() << "the probe printed no layout for " << name;
        return {};
    }
    return found->second;
}

#endif
