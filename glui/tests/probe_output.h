// probe_output.h: reading what glui_probe prints, for the end-to-end tests that work it: its
// lines, and its controls' rectangles ("layout NAME X Y W H" lines up to "layout end").
#ifndef GLUI_TESTS_PROBE_OUTPUT_H
#define GLUI_TESTS_PROBE_OUTPUT_H

#include <testsupport/glui_controls_measured.h>
#include <testsupport/testsupport.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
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

// glui_probe started with one option (its program path GLUI_PROBE_EXE, which each test defines),
// its window found and its layout read up to its last control, "Button"; killed at the end.
class ProbeModeTest : public testing::Test {
  protected:
    explicit ProbeModeTest(const char *option) : option(option) {}
    void SetUp() override {
        using namespace std::chrono_literals;
        program = testsupport::startProgram(GLUI_PROBE_EXE, {option});
        auto found = x.findWindow("GLUI probe", 20s);
        ASSERT_TRUE(found) << "no window titled GLUI probe; output:\n" << program.output();
        window = *found;
        ASSERT_TRUE(
            testsupport::waitUntil([&] { return readLayout() && layout.count("Button"); }, 20s))
            << "no layout printed; output:\n"
            << program.output();
    }
    void TearDown() override {
        program.kill();
        program.waitExit(std::chrono::seconds(5));
    }

    // The lines printed, after the first skipped ones.
    std::vector<std::string> lines() const {
        std::vector<std::string> all = probeLines(program.output());
        all.erase(all.begin(), all.begin() + (long)std::min(skipped, all.size()));
        return all;
    }
    // The last complete layout block printed; false while there is none.
    bool readLayout() { return readProbeLayout(program.output(), layout); }
    testsupport::GluiRect rect(const std::string &name) const { return probeRect(layout, name); }
    // The rest of each line printed that starts with prefix, in order.
    std::vector<std::string> linesFrom(const std::string &prefix) const {
        std::vector<std::string> out;
        for (const std::string &line : lines())
            if (line.compare(0, prefix.size(), prefix) == 0)
                out.push_back(line.substr(prefix.size()));
        return out;
    }
    // Waits for those lines to be these.
    testing::AssertionResult linesAre(const std::string &prefix,
                                      const std::vector<std::string> &want) {
        if (testsupport::waitUntil([&] { return linesFrom(prefix) == want; },
                                   std::chrono::seconds(10)))
            return testing::AssertionSuccess();
        return testing::AssertionFailure()
               << "\"" << prefix << "\" lines: got " << testing::PrintToString(linesFrom(prefix))
               << ", want " << testing::PrintToString(want);
    }
    // A click at (lx, ly) from the control's top-left corner.
    void clickIn(const std::string &name, int lx, int ly) {
        const testsupport::GluiRect r = rect(name);
        x.click(window, r.x + lx, r.y + ly);
    }

    const char *option;
    size_t skipped = 0;
    testsupport::XSession x;
    testsupport::ChildProcess program;
    Window window = 0;
    std::map<std::string, testsupport::GluiRect> layout;
};

#endif
