// robot_docshots: takes the guide's pictures from the real programs on a private X server.
//
// Everything is done the way a person would do it: the programs are started as they are, the
// pointer is moved and pressed with XTest, and the pictures are the window's own pixels. The
// panel's controls are found where the toolkit says it drew them (GLUI_DUMP_LAYOUT).
//
//   robot_docshots --plain PATH --panel PATH --images DIR --icons DIR
//
// Writes into --images: robot_plain.png (the first frame), robot_plain_bent.png (after a pick
// and a drag), robot_panel_no_floor.png, robot_panel_depth_off.png and robot_plain_gait.gif
// (20 consecutive frames: one gait cycle); into --icons: hicolor/<n>x<n>/apps/<program>.png,
// squares cut around the figure in each program's first frame. robot_panel.png is not written
// here: the README's picture of robot_panel has its own make target for it.
#include "gif_writer.h"

#include "testsupport/layout_dump.h"
#include "testsupport/testsupport.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using namespace std::chrono_literals;
using testsupport::ChildProcess;
using testsupport::Image;
using testsupport::Rgb;
using testsupport::XSession;

// The frame timer's period (shell.h); frames come no faster than this.
constexpr auto TICK = 100ms;
// Frames of one gait cycle: armSwing and legSwing run 20, 25, 20, ..., -25, ..., 20 in steps of 5.
constexpr int GAIT_FRAMES = 20;
const int ICON_SIZES[] = {48, 64, 128, 256};

[[noreturn]] void fail(const std::string &message) {
    throw std::runtime_error(message);
}

bool isFigure(Rgb c) {
    const bool green = c.g > 60 && c.g > c.r + 20 && c.g > c.b + 20;
    const bool red = c.r > 60 && c.g < 30 && c.b < 30;
    return green || red;
}
bool isFloorBlue(Rgb c) {
    return c.b > 80 && c.r < 60 && c.g < 60;
}

struct Box {
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1; // inclusive
    bool empty() const { return x1 < x0; }
    int width() const { return x1 - x0 + 1; }
    int height() const { return y1 - y0 + 1; }
};

Box boxOf(const Image &image, bool (*pred)(Rgb), int fromX = 0) {
    Box box{image.width, image.height, -1, -1};
    for (int y = 0; y < image.height; ++y)
        for (int x = fromX; x < image.width; ++x)
            if (pred(image.at(x, y))) {
                box.x0 = std::min(box.x0, x);
                box.y0 = std::min(box.y0, y);
                box.x1 = std::max(box.x1, x);
                box.y1 = std::max(box.y1, y);
            }
    return box;
}

Image crop(const Image &image, int x0, int y0, int size) {
    Image out;
    out.width = out.height = size;
    out.rgb.resize(static_cast<size_t>(size) * size * 3);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const int sx = std::clamp(x0 + x, 0, image.width - 1);
            const int sy = std::clamp(y0 + y, 0, image.height - 1);
            const Rgb c = image.at(sx, sy);
            uint8_t *p = &out.rgb[(static_cast<size_t>(y) * size + x) * 3];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
        }
    return out;
}

// Area-averaging reduction of a square image: every source pixel counts with the share of it
// that falls into the target pixel, so thin lines (the emblem) fade instead of vanishing.
Image shrink(const Image &image, int size) {
    Image out;
    out.width = out.height = size;
    out.rgb.resize(static_cast<size_t>(size) * size * 3);
    const double scale = double(image.width) / size;
    for (int ty = 0; ty < size; ++ty)
        for (int tx = 0; tx < size; ++tx) {
            double sum[3] = {0, 0, 0}, weight = 0;
            const double sx0 = tx * scale, sx1 = (tx + 1) * scale;
            const double sy0 = ty * scale, sy1 = (ty + 1) * scale;
            for (int sy = int(sy0); sy < sy1 && sy < image.height; ++sy)
                for (int sx = int(sx0); sx < sx1 && sx < image.width; ++sx) {
                    const double w = (std::min(sx1, sx + 1.0) - std::max(sx0, double(sx))) *
                                     (std::min(sy1, sy + 1.0) - std::max(sy0, double(sy)));
                    const Rgb c = image.at(sx, sy);
                    sum[0] += w * c.r;
                    sum[1] += w * c.g;
                    sum[2] += w * c.b;
                    weight += w;
                }
            for (int k = 0; k < 3; ++k)
                out.rgb[(static_cast<size_t>(ty) * size + tx) * 3 + k] =
                    static_cast<uint8_t>(std::clamp(sum[k] / weight + 0.5, 0.0, 255.0));
        }
    return out;
}

void makeDirectories(const std::string &path) {
    for (size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1))
        mkdir(path.substr(0, slash).c_str(), 0755);
    mkdir(path.c_str(), 0755);
}

void save(const Image &image, const std::string &path) {
    if (!image.writePng(path))
        fail("cannot write " + path);
    std::printf("%s\n", path.c_str());
}

// The icons: a square around the figure, with a margin of an eighth of its height, shrunk.
void saveIcons(const Image &frame, const std::string &iconDir, const std::string &program) {
    const Box figure = boxOf(frame, isFigure);
    if (figure.empty())
        fail("no figure in " + program + "'s frame");
    const int side = figure.height() + figure.height() / 4;
    const int x0 = (figure.x0 + figure.x1) / 2 - side / 2;
    const int y0 = (figure.y0 + figure.y1) / 2 - side / 2;
    const Image square = crop(frame, x0, y0, side);
    for (int size : ICON_SIZES) {
        const std::string dir =
            iconDir + "/hicolor/" + std::to_string(size) + "x" + std::to_string(size) + "/apps";
        makeDirectories(dir);
        save(shrink(square, size), dir + "/" + program + ".png");
    }
}

// One program running on the private server, its window showing the figure.
class Running {
  public:
    Running(XSession &x, const std::string &path,
            const std::vector<std::pair<std::string, std::string>> &env = {})
        : x_(x), process_(ChildProcess::start(path, {}, env)) {
        const auto found = x_.findWindow("ROBOT!", 20s);
        if (!found)
            fail(path + " opened no window titled ROBOT!; its output:\n" + process_.output());
        window_ = *found;
        if (!testsupport::waitUntil([&] { return figurePixels(grab()) > 500; }, 20s))
            fail(path + " never showed the figure");
    }
    ~Running() {
        process_.terminate();
        if (!process_.waitExit(5s))
            process_.kill();
    }

    Image grab() { return x_.grab(window_); }
    static int figurePixels(const Image &image) {
        return image.empty() ? 0 : testsupport::countPixels(image, isFigure);
    }

    // The next frame that differs from `last`.
    Image nextFrame(const Image &last, std::chrono::milliseconds timeout = 5s) {
        Image image;
        if (!testsupport::waitUntil(
                [&] {
                    image = grab();
                    return !image.empty() && image.rgb != last.rgb;
                },
                timeout, 2ms))
            fail("the window did not change");
        return image;
    }

    // A frame that stays the same over three timer periods: the gait has stopped and the
    // latest change has been drawn. Nothing if the window keeps changing for the timeout.
    std::optional<Image> stillFrame(std::chrono::milliseconds timeout = 10s) {
        Image last = grab();
        auto since = std::chrono::steady_clock::now();
        const bool still = testsupport::waitUntil(
            [&] {
                Image now = grab();
                if (now.rgb != last.rgb) {
                    last = std::move(now);
                    since = std::chrono::steady_clock::now();
                    return false;
                }
                return std::chrono::steady_clock::now() - since > 3 * TICK;
            },
            timeout, 20ms);
        if (!still)
            return std::nullopt;
        return last;
    }

    // GAIT_FRAMES frames in a row, each the first grab that shows it. A gap of more than one
    // and a half periods between two of them may hide a frame, so then it starts again.
    std::vector<Image> consecutiveFrames() {
        for (int attempt = 0; attempt < 5; ++attempt) {
            std::vector<Image> frames{nextFrame(grab())};
            auto shown = std::chrono::steady_clock::now();
            while (int(frames.size()) < GAIT_FRAMES) {
                frames.push_back(nextFrame(frames.back()));
                const auto now = std::chrono::steady_clock::now();
                if (now - shown > TICK * 3 / 2)
                    break;
                shown = now;
            }
            if (int(frames.size()) == GAIT_FRAMES)
                return frames;
        }
        fail("could not catch " + std::to_string(GAIT_FRAMES) + " frames in a row");
    }

    XSession &x() { return x_; }
    Window window() const { return window_; }

  private:
    XSession &x_;
    ChildProcess process_;
    Window window_ = 0;
};

// The first control of that kind and label in the toolkit's layout file, if it is there.
std::optional<LayoutItem> findControl(const std::string &layoutFile, const std::string &kind,
                                      const std::string &label) {
    const Layout layout = readLayout(layoutFile);
    if (const LayoutItem *item = findItem(layout, kind, label))
        return *item;
    return std::nullopt;
}

// Clicks a control until `done` holds (a click that the toolkit misses is tried again; one it
// takes is never repeated, since `done` then holds). The pauses give the panel time to draw a
// frame between the pointer's arrival, the press and the release, as a person's hand would.
void clickUntil(Running &program, const std::string &layoutFile, const std::string &kind,
                const std::string &label, const std::function<bool()> &done) {
    std::optional<LayoutItem> control;
    if (!testsupport::waitUntil(
            [&] { return (control = findControl(layoutFile, kind, label)).has_value(); }, 10s))
        fail("the panel shows no " + kind + " \"" + label + "\"");
    for (int attempt = 0; attempt < 3; ++attempt) {
        program.x().moveTo(program.window(), control->centerX(), control->centerY());
        std::this_thread::sleep_for(TICK);
        program.x().press(1);
        std::this_thread::sleep_for(TICK);
        program.x().release(1);
        if (testsupport::waitUntil(done, 3s))
            return;
    }
    fail("clicking the " + kind + " \"" + label + "\" had no effect");
}

// robot_plain: the first frame, its icons, one gait cycle, then a pick on the +x upper arm
// (the right-hand arm on screen) dragged to 180 pixels from the window's corner.
void plainShots(XSession &x, const std::string &exe, const std::string &images,
                const std::string &icons) {
    Running plain(x, exe);
    const Image first = plain.grab();
    save(first, images + "/robot_plain.png");
    saveIcons(first, icons, "robot_plain");

    const std::vector<Image> gait = plain.consecutiveFrames();
    const std::string gif = images + "/robot_plain_gait.gif";
    if (!writeAnimatedGif(gif, gait,
                          std::chrono::duration_cast<std::chrono::milliseconds>(TICK).count() / 10))
        fail("cannot write " + gif);
    std::printf("%s\n", gif.c_str());

    for (int attempt = 0;; ++attempt) {
        const Image frame = plain.grab();
        const Box figure = boxOf(frame, isFigure);
        // The upper arm's middle is a quarter of the way down from the top of the head; on
        // that row, the figure's rightmost run of pixels is the +x upper arm.
        const int row = figure.y0 + figure.height() / 4;
        int right = -1, left = -1;
        for (int px = frame.width - 1; px >= 0; --px) {
            const bool on = isFigure(frame.at(px, row));
            if (on && right < 0)
                right = px;
            if (!on && right >= 0) {
                left = px + 1;
                break;
            }
        }
        if (right < 0 || left < 0)
            fail("no arm found on row " + std::to_string(row));
        const int pressX = (left + right) / 2;
        x.moveTo(plain.window(), pressX, row);
        x.press(1);
        // A hit stops the walk; the release would start it again, so the drag comes first.
        if (const std::optional<Image> still = plain.stillFrame(2s)) {
            // (108, 144) lies 180 pixels from the corner: the joint offset becomes 180 degrees.
            const int steps = 12;
            for (int i = 1; i <= steps; ++i)
                x.moveTo(plain.window(), pressX + (108 - pressX) * i / steps,
                         row + (144 - row) * i / steps);
            const std::optional<Image> bent = plain.stillFrame();
            x.release(1);
            // The arm now points up, above the head.
            if (bent && boxOf(*bent, isFigure).y0 < figure.y0) {
                save(*bent, images + "/robot_plain_bent.png");
                return;
            }
        } else {
            x.release(1);
        }
        if (attempt == 3)
            fail("the press at (" + std::to_string(pressX) + ", " + std::to_string(row) +
                 ") did not pick the arm");
    }
}

// robot_panel: its icons, then the floor switched off, then the depth test.
void panelShots(XSession &x, const std::string &exe, const std::string &images,
                const std::string &icons, const std::string &layoutFile) {
    Running panel(x, exe, {{"GLUI_DUMP_LAYOUT", layoutFile}});
    saveIcons(panel.grab(), icons, "robot_panel");

    const auto floorPixels = [&] { return testsupport::countPixels(panel.grab(), isFloorBlue); };
    clickUntil(panel, layoutFile, "checkbox", "Draw Floor", [&] { return floorPixels() == 0; });
    save(panel.grab(), images + "/robot_panel_no_floor.png");
    clickUntil(panel, layoutFile, "checkbox", "Draw Floor", [&] { return floorPixels() > 0; });

    // Stopped first, so that the depth test's effect can be seen to arrive: without it the
    // boxes drawn later paint over the earlier ones, and the far faces of each cube (drawn after
    // the near ones) show.
    clickUntil(panel, layoutFile, "button", "Stop",
               [&] { return panel.stillFrame(2s).has_value(); });
    const std::optional<LayoutItem> window = findControl(layoutFile, "window", "");
    if (!window)
        fail("the layout file names no panel window");
    const Image depthOn = panel.grab();
    const auto sceneChanged = [&] {
        const Image now = panel.grab();
        for (int y = 0; y < now.height; ++y)
            for (int x = window->w; x < now.width; ++x)
                if (now.at(x, y) != depthOn.at(x, y))
                    return true;
        return false;
    };
    clickUntil(panel, layoutFile, "checkbox", "Use Depth Buffer", sceneChanged);
    const std::optional<Image> depthOff = panel.stillFrame();
    if (!depthOff)
        fail("the scene never held still with the depth test off");
    save(*depthOff, images + "/robot_panel_depth_off.png");
}

struct Options {
    std::string plain, panel, images, icons;
};

Options parse(int argc, char **argv) {
    Options o;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i], value = argv[i + 1];
        if (arg == "--plain")
            o.plain = value;
        else if (arg == "--panel")
            o.panel = value;
        else if (arg == "--images")
            o.images = value;
        else if (arg == "--icons")
            o.icons = value;
        else
            fail("unknown option " + arg);
    }
    if (argc % 2 == 0 || o.plain.empty() || o.panel.empty() || o.images.empty() || o.icons.empty())
        fail("usage: robot_docshots --plain PATH --panel PATH --images DIR --icons DIR");
    return o;
}

} // namespace

int main(int argc, char **argv) {
    try {
        const Options o = parse(argc, argv);
        makeDirectories(o.images);
        // The private server: DISPLAY points at it for this process and the programs.
        XSession x(testsupport::privateDisplay());
        char layoutTemplate[] = "/tmp/robot_docshots_layout_XXXXXX";
        const int fd = mkstemp(layoutTemplate);
        if (fd < 0)
            fail("cannot make a temporary file");
        close(fd);
        try {
            plainShots(x, o.plain, o.images, o.icons);
            panelShots(x, o.panel, o.images, o.icons, layoutTemplate);
        } catch (...) {
            std::remove(layoutTemplate);
            throw;
        }
        std::remove(layoutTemplate);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "robot_docshots: %s\n", e.what());
        return 1;
    }
    return 0;
}
