// robot_figure_svg: the guide's diagram of the figure, drawn by the program's own drawRobot.
//
// drawRobot runs in OpenGL feedback mode under two orthographic views, so every box and line in
// the picture is one that the program issues, lit as the program lights it. Front view: the
// figure at rest (every joint angle 0), each segment with its picking name and each joint's
// axis at the height where it lies. Side view, from the figure's -x side (its right, walking to
// the right): that side's arm and leg bent by known joint offsets. The pivots are not copied
// from the code but measured: a segment drawn with its joint offset 0 and again with 30
// degrees turns about its axis, so the axis is the point that both drawings share.
//
// Built once per program (robot_figure_svg_plain, robot_figure_svg_panel) against that
// program's drawing code; usage: robot_figure_svg_<program> OUT.svg
#include "figure_state.h"
#include "scene.h"
#include "shell.h"

#include "testsupport/glut.h"

#include <GL/glut.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// Figure units to picture pixels, and the part of the figure frame each view shows.
constexpr float SCALE = 70.0f;
constexpr float LEFT = -2.6f, RIGHT = 2.6f, BOTTOM = -3.5f, TOP = 2.3f;
constexpr int VIEW_W = int((RIGHT - LEFT) * SCALE), VIEW_H = int((TOP - BOTTOM) * SCALE);
constexpr int HEADER = 56, GAP = 30, LEGEND = 190;

const char *const SEGMENT_NAMES[9] = {"",
                                      "upper arm, +x",
                                      "lower arm, +x",
                                      "upper arm, -x",
                                      "lower arm, -x",
                                      "upper leg, +x",
                                      "lower leg, +x",
                                      "upper leg, -x",
                                      "lower leg, -x"};
const char *const JOINT_NAMES[9] = {"",    "shoulder", "elbow", "shoulder", "elbow",
                                    "hip", "knee",     "hip",   "knee"};

// The joint offsets of the side view: -x shoulder, elbow, hip and knee.
const std::map<int, int> SIDE_POSE = {{3, 35}, {4, -70}, {7, -30}, {8, 60}};

struct Vertex {
    float x, y, z; // window coordinates of the view's viewport (y up), depth 0..1
};

struct Primitive {
    bool line = false;
    std::vector<Vertex> vertices;
    float r = 0, g = 0, b = 0;
    float depth() const {
        float sum = 0;
        for (const Vertex &v : vertices)
            sum += v.z;
        return sum / vertices.size();
    }
};

// One drawing of the figure, split into its pieces in drawRobot's order.
struct Drawing {
    std::vector<Primitive> torso, emblem, head;
    std::array<std::vector<Primitive>, 9> segments; // by picking name, 1 to 8
};

// Every joint angle 0 (jointAngles then gives exactly the offsets), the gait frozen, the figure
// at the origin facing +z, and the given offsets.
void pose(const std::map<int, int> &offsets) {
    armSwing = lowerArmSwing = legSwing = lowerLegSwing = 0.0f;
    forward = 0.0f;
    animation = 0;
    for (int &d : degree)
        d = 0;
    for (const auto &[name, offset] : offsets)
        degree[name] = offset;
#if ROBOT_WITH_PANEL
    translateXZ[0] = translateXZ[1] = 0.0f;
    ignoreRotation = 1; // no turn from the arcball
#endif
}

std::vector<Primitive> feedback(bool side) {
    static std::vector<GLfloat> buffer(1 << 20);
    glFeedbackBuffer(GLsizei(buffer.size()), GL_3D_COLOR, buffer.data());
    glRenderMode(GL_FEEDBACK);
    glViewport(0, 0, VIEW_W, VIEW_H);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(LEFT, RIGHT, BOTTOM, TOP, -10.0, 10.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    if (side)
        glRotatef(90.0f, 0.0f, 1.0f, 0.0f); // -x side to the viewer, +z to the right
    // Neither GL_RENDER nor GL_SELECT: no names are loaded and no buffers swapped.
    drawRobot(GL_FEEDBACK);
    const GLint size = glRenderMode(GL_RENDER);
    if (size < 0) {
        std::fprintf(stderr, "robot_figure_svg: the feedback buffer overflowed\n");
        std::exit(1);
    }

    std::vector<Primitive> primitives;
    const auto vertex = [&](GLint &i, Primitive &p) {
        p.vertices.push_back({buffer[i], buffer[i + 1], buffer[i + 2]});
        p.r = buffer[i + 3];
        p.g = buffer[i + 4];
        p.b = buffer[i + 5];
        i += 7;
    };
    for (GLint i = 0; i < size;) {
        const GLint token = GLint(buffer[i++]);
        Primitive p;
        if (token == GL_POLYGON_TOKEN) {
            const GLint n = GLint(buffer[i++]);
            for (GLint k = 0; k < n; ++k)
                vertex(i, p);
        } else if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
            p.line = true;
            vertex(i, p);
            vertex(i, p);
        } else if (token == GL_POINT_TOKEN || token == GL_BITMAP_TOKEN ||
                   token == GL_DRAW_PIXEL_TOKEN || token == GL_COPY_PIXEL_TOKEN) {
            vertex(i, p);
            continue;
        } else if (token == GL_PASS_THROUGH_TOKEN) {
            ++i;
            continue;
        } else {
            std::fprintf(stderr, "robot_figure_svg: unknown feedback token %d\n", token);
            std::exit(1);
        }
        primitives.push_back(std::move(p));
    }
    return primitives;
}

// How many polygons one glutSolidCube gives in feedback (triangles or quads, by GLUT's build).
size_t polygonsPerCube() {
    static std::vector<GLfloat> buffer(1 << 16);
    glFeedbackBuffer(GLsizei(buffer.size()), GL_3D, buffer.data());
    glRenderMode(GL_FEEDBACK);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-2, 2, -2, 2, -2, 2);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glutSolidCube(1.0);
    const GLint size = glRenderMode(GL_RENDER);
    size_t polygons = 0;
    for (GLint i = 0; i < size;) {
        if (GLint(buffer[i++]) != GL_POLYGON_TOKEN)
            break;
        const GLint n = GLint(buffer[i++]);
        i += 3 * n;
        ++polygons;
    }
    return polygons;
}

// drawRobot's order: torso, emblem (the only lines), head, then the limb segments by name.
Drawing draw(bool side, const std::map<int, int> &offsets) {
    static const size_t perCube = polygonsPerCube();
    pose(offsets);
    const std::vector<Primitive> all = feedback(side);
    Drawing d;
    size_t i = 0;
    while (i < all.size() && !all[i].line)
        d.torso.push_back(all[i++]);
    while (i < all.size() && all[i].line)
        d.emblem.push_back(all[i++]);
    for (size_t k = 0; k < perCube && i < all.size(); ++k)
        d.head.push_back(all[i++]);
    for (int name = 1; name <= 8; ++name)
        for (size_t k = 0; k < perCube && i < all.size(); ++k)
            d.segments[name].push_back(all[i++]);
    if (i != all.size() || d.segments[8].size() != perCube) {
        std::fprintf(stderr, "robot_figure_svg: the drawing is not torso, emblem, head and "
                             "eight segments\n");
        std::exit(1);
    }
    return d;
}

// The centre of the turn that takes every vertex of `a` to the same vertex of `b`: the point
// on all the perpendicular bisectors, by least squares. In window coordinates.
std::pair<double, double> turnCentre(const std::vector<Primitive> &a,
                                     const std::vector<Primitive> &b) {
    double sxx = 0, sxy = 0, syy = 0, sx = 0, sy = 0;
    if (a.size() != b.size()) {
        std::fprintf(stderr, "robot_figure_svg: a turned segment left the view\n");
        std::exit(1);
    }
    for (size_t p = 0; p < a.size(); ++p)
        for (size_t v = 0; v < std::min(a[p].vertices.size(), b[p].vertices.size()); ++v) {
            const Vertex &from = a[p].vertices[v], &to = b[p].vertices[v];
            const double dx = to.x - from.x, dy = to.y - from.y;
            const double rhs =
                (to.x * to.x + to.y * to.y - from.x * from.x - from.y * from.y) / 2.0;
            sxx += dx * dx;
            sxy += dx * dy;
            syy += dy * dy;
            sx += dx * rhs;
            sy += dy * rhs;
        }
    const double det = sxx * syy - sxy * sxy;
    return {(sx * syy - sy * sxy) / det, (sy * sxx - sx * sxy) / det};
}

struct Pivot {
    double z, y; // figure frame
};

// Each joint's axis, measured in the side view: the upper joints from the upper segments, the
// lower joints from the lower segments.
std::array<Pivot, 9> measurePivots() {
    std::array<Pivot, 9> pivots{};
    const Drawing rest = draw(true, {});
    for (int name = 1; name <= 8; ++name) {
        // 30 degrees keeps even a whole leg inside the view.
        const Drawing turned = draw(true, {{name, 30}});
        const auto [wx, wy] = turnCentre(rest.segments[name], turned.segments[name]);
        pivots[name] = {wx / SCALE + LEFT, wy / SCALE + BOTTOM};
    }
    return pivots;
}

std::string fmt(double value, int decimals = 2) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, std::fabs(value) < 0.005 ? 0.0 : value);
    return text;
}

std::string colour(const Primitive &p) {
    const auto c = [](float v) { return std::clamp(int(std::lround(v * 255.0f)), 0, 255); };
    char text[16];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", c(p.r), c(p.g), c(p.b));
    return text;
}

double signedArea(const Primitive &p) {
    double area = 0;
    for (size_t i = 0; i < p.vertices.size(); ++i) {
        const Vertex &a = p.vertices[i], &b = p.vertices[(i + 1) % p.vertices.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return area / 2;
}

class Svg {
  public:
    // Painter's order, far first; faces seen from behind (clockwise on screen) or edge-on are
    // left out, as a solid box hides them.
    void drawing(const Drawing &d, int ox, int oy) {
        std::vector<const Primitive *> order;
        const auto add = [&](const std::vector<Primitive> &pieces) {
            for (const Primitive &p : pieces)
                if (p.line || signedArea(p) > 1e-3)
                    order.push_back(&p);
        };
        add(d.torso);
        add(d.emblem);
        add(d.head);
        for (const auto &segment : d.segments)
            add(segment);
        std::stable_sort(order.begin(), order.end(), [](const Primitive *a, const Primitive *b) {
            return a->depth() > b->depth();
        });
        for (const Primitive *p : order) {
            std::ostringstream points;
            for (const Vertex &v : p->vertices)
                points << fmt(ox + v.x, 1) << "," << fmt(oy + VIEW_H - v.y, 1) << " ";
            if (p->line)
                out_ << "<polyline points=\"" << points.str() << "\" stroke=\"" << colour(*p)
                     << "\" stroke-width=\"3\" stroke-linecap=\"round\"/>\n";
            else
                out_ << "<polygon points=\"" << points.str() << "\" fill=\"" << colour(*p)
                     << "\" stroke=\"" << colour(*p) << "\" stroke-width=\"0.6\"/>\n";
        }
    }
    void text(double x, double y, const std::string &s, const char *anchor = "start", int size = 13,
              const char *weight = "normal") {
        out_ << "<text x=\"" << fmt(x, 1) << "\" y=\"" << fmt(y, 1) << "\" font-size=\"" << size
             << "\" font-weight=\"" << weight << "\" text-anchor=\"" << anchor << "\">" << s
             << "</text>\n";
    }
    void line(double x0, double y0, double x1, double y1, const char *style) {
        out_ << "<line x1=\"" << fmt(x0, 1) << "\" y1=\"" << fmt(y0, 1) << "\" x2=\"" << fmt(x1, 1)
             << "\" y2=\"" << fmt(y1, 1) << "\" " << style << "/>\n";
    }
    void dot(double x, double y) {
        out_ << "<circle cx=\"" << fmt(x, 1) << "\" cy=\"" << fmt(y, 1)
             << "\" r=\"4\" fill=\"#ffffff\" stroke=\"#000000\" stroke-width=\"2\"/>\n";
    }
    std::string str() const { return out_.str(); }

  private:
    std::ostringstream out_;
};

struct Box2 {
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
};
Box2 boxOf(const std::vector<Primitive> &pieces) {
    Box2 b;
    for (const Primitive &p : pieces)
        for (const Vertex &v : p.vertices) {
            b.x0 = std::min(b.x0, double(v.x));
            b.x1 = std::max(b.x1, double(v.x));
            b.y0 = std::min(b.y0, double(v.y));
            b.y1 = std::max(b.y1, double(v.y));
        }
    return b;
}

} // namespace

int main(int argc, char **argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: robot_figure_svg OUT.svg\n");
        return 2;
    }
    testsupport::createGlutWindow(64, 64, "figure");
    Init(); // the program's lighting, so the boxes are shaded as on screen

    const std::array<Pivot, 9> pivots = measurePivots();
    const Drawing front = draw(false, {});
    const Drawing side = draw(true, SIDE_POSE);

    const int width = 2 * VIEW_W + GAP + LEGEND, height = HEADER + VIEW_H + 24;
    const int frontX = 0, sideX = VIEW_W + GAP, top = HEADER;
    const auto toY = [&](double figureY) { return top + (TOP - figureY) * SCALE; };
    const auto toX = [&](int ox, double figureXorZ) { return ox + (figureXorZ - LEFT) * SCALE; };

    Svg svg;
#if ROBOT_WITH_PANEL
    const char *program = "robot_panel";
#else
    const char *program = "robot_plain";
#endif
    svg.text(width / 2.0, 20, std::string("The figure as ") + program + " draws it", "middle", 16,
             "bold");
    svg.text(frontX + VIEW_W / 2.0, 42, "front (+z towards you), every joint angle 0", "middle");
    svg.text(sideX + (VIEW_W + LEGEND) / 2.0, 42, "from its -x side, walking (+z) to the right",
             "middle");

    // Front view: the figure, each segment's name, and the joints' axes (all parallel to x).
    svg.drawing(front, frontX, top);
    for (int name = 1; name <= 8; ++name) {
        const Box2 b = boxOf(front.segments[name]);
        const bool plusX = (b.x0 + b.x1) / 2 > VIEW_W / 2.0;
        const double cy = top + VIEW_H - (b.y0 + b.y1) / 2;
        svg.text(plusX ? frontX + b.x1 + 8 : frontX + b.x0 - 8, cy + 4,
                 std::to_string(name) + " " + SEGMENT_NAMES[name], plusX ? "start" : "end", 12);
        const double axisY = toY(pivots[name].y);
        svg.line(frontX + b.x0 - 4, axisY, frontX + b.x1 + 4, axisY,
                 "stroke=\"#000000\" stroke-width=\"1.5\" stroke-dasharray=\"4,3\"");
    }
    svg.text(toX(frontX, 0), toY(TOP) + 16, "head and torso: no name (0)", "middle", 12);

    // Side view: the bent arm and leg, each joint's measured axis, the angles used.
    svg.drawing(side, sideX, top);
    std::vector<double> labelYs;
    for (int name : {3, 4, 7, 8}) {
        const double x = toX(sideX, pivots[name].z), y = toY(pivots[name].y);
        const double labelX = sideX + VIEW_W + 12;
        double labelY = y; // moved down clear of the labels above it
        for (double used : labelYs)
            if (std::fabs(labelY - used) < 32)
                labelY = used + 32;
        labelYs.push_back(labelY);
        svg.line(x, y, labelX - 4, labelY, "stroke=\"#000000\" stroke-width=\"0.8\"");
        svg.dot(x, y);
        svg.text(labelX, labelY - 3,
                 std::string("-x ") + JOINT_NAMES[name] + ": y " + fmt(pivots[name].y) + ", z " +
                     fmt(pivots[name].z),
                 "start", 12);
        svg.text(labelX, labelY + 12,
                 "degree[" + std::to_string(name) + "] = " + std::to_string(SIDE_POSE.at(name)),
                 "start", 12);
    }
    // Where the +x side's joints are, when they differ from this side's.
    for (int name : {1, 2, 5, 6}) {
        const int mirror = name + 2;
        if (std::fabs(pivots[name].y - pivots[mirror].y) > 0.01 ||
            std::fabs(pivots[name].z - pivots[mirror].z) > 0.01) {
            const double x = toX(sideX, pivots[name].z), y = toY(pivots[name].y);
            svg.line(x - 6, y, x + 6, y, "stroke=\"#000000\" stroke-width=\"2\"");
            svg.line(x, y - 6, x, y + 6, "stroke=\"#000000\" stroke-width=\"2\"");
            svg.text(x - 9, y + 4,
                     std::string("+x ") + JOINT_NAMES[name] + " (y " + fmt(pivots[name].y) + ")",
                     "end", 12);
        }
    }
    svg.text(width / 2.0, height - 8,
             "Dashed: the joints' axes (all parallel to x). Dots: the axes measured in the "
             "drawing. A positive angle swings a segment's lower end backwards (-z).",
             "middle", 12);

    std::ofstream out(argv[1]);
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\"" << height
        << "\" viewBox=\"0 0 " << width << " " << height
        << "\" font-family=\"DejaVu Sans, Verdana, sans-serif\">\n"
        << "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n"
        << svg.str() << "</svg>\n";
    if (!out.flush()) {
        std::fprintf(stderr, "robot_figure_svg: cannot write %s\n", argv[1]);
        return 1;
    }
    std::printf("%s\n", argv[1]);
    return 0;
}
