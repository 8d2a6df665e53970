// glui_manipulators.cpp: the arcball (GLUI_Rotation) and the pads (GLUI_Translation: XY, X, Y,
// Z).
//
// The arcball is Shoemake's: the press point and the current point are put on a sphere centred
// on the drawn ball, and the drag turns the ball by the quaternion [v0 . v1, v0 x v1] (twice the
// angle between them), composed onto the rotation held at the press. The sphere is much larger
// than the drawn ball (SPHERE_RADIUS), so that a drag turns the ball at GLUI's rate. The
// rotation is kept as a unit quaternion, so the live matrix stays orthonormal however long the
// user drags.
// Both controls work from the press: value = value at press + f(total movement), so no
// rounding piles up over many small motion events.
// With the focus, the arrow keys work them too: each press on the pad moves it as a drag of
// KEY_PIXELS would; each press on the ball turns it by a fixed rotation, one per arrow, fitted
// to what GLUI's arcball does for the same keys in robot_panel's panel.
#include "glui_internal.h"
#include "glui_look.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace glui_detail {

namespace {

// GLUI's arcball and pads, measured: their rectangle, the box in it and the label below.
constexpr int MANIPULATOR_WIDTH = 50; // and its graphic's
constexpr int MANIPULATOR_HEIGHT = 68;
constexpr int MANIPULATOR_TEXT_MARGIN = 7; // a label wider than the graphic widens it by this
constexpr int MANIPULATOR_BOX = 51;
constexpr int MANIPULATOR_TOP = 5; // the box from the control's top
constexpr int MANIPULATOR_LABEL_GAP = 2;
constexpr int MANIPULATOR_BOTTOM = 3; // below the label's line
// The arcball's sunken ring and its ball, from the box's top-left corner (pixel edges).
constexpr float RING_X = 26.0f, RING_Y = 25.5f, RING_RADIUS = 25.0f;
constexpr float BALL_X = 26.0f, BALL_Y = 25.0f, BALL_RADIUS = 22.0f;

// Radius in pixels of the sphere that drags are mapped onto: GLUI's arcball turns by
// 2 asin(d / 100) for a drag of d pixels from the centre, whatever size the ball is drawn.
constexpr float SPHERE_RADIUS = 100.0f;

// An arrow key on the pad: the drag it stands for, in pixels.
constexpr float KEY_PIXELS = 6.0f;

struct Vec3 {
    float x, y, z;
};

struct Quat {
    float w = 1.0f, x = 0.0f, y = 0.0f, z = 0.0f;
};

// A turn by degrees about the axis (x, y, z) of the ball (x right, y up, z to the viewer).
Quat turnAbout(float degrees, float x, float y, float z) {
    const float half = degrees * look::PI / 360.0f;
    const float s = std::sin(half) / std::sqrt(x * x + y * y + z * z);
    return Quat{std::cos(half), x * s, y * s, z * s};
}

// What one press of an arrow turns the ball by, fitted to GLUI 2.37 within 1.2% over its
// measured rows (a program's turn 360 acos(m[0]) after 1 to 10 presses, and Up then Right).
// Right and Left turn it about the vertical axis, as a horizontal drag of about 6 pixels
// from the centre would. GLUI's Up and Down turn the figure too, less than Right does, and
// not alike: they turn the ball about axes tipped back from the horizontal one, Up's by 13.35
// degrees and Down's by 11.86, which is what their rows need; a turn about the horizontal
// axis itself would leave the figure unturned.
Quat keyTurn(Key key) {
    constexpr float SIDEWAYS = 7.08f, UPRIGHT = 12.1f;
    constexpr float UP_TIP = 13.35f * look::PI / 180.0f, DOWN_TIP = 11.86f * look::PI / 180.0f;
    switch (key) {
    case Key::Right:
        return turnAbout(SIDEWAYS, 0.0f, 1.0f, 0.0f);
    case Key::Left:
        return turnAbout(SIDEWAYS, 0.0f, -1.0f, 0.0f);
    case Key::Up:
        return turnAbout(UPRIGHT, -std::cos(UP_TIP), 0.0f, -std::sin(UP_TIP));
    case Key::Down:
        return turnAbout(UPRIGHT, std::cos(DOWN_TIP), 0.0f, -std::sin(DOWN_TIP));
    default:
        return Quat();
    }
}

Quat multiply(const Quat &a, const Quat &b) {
    return Quat{a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z,
                a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
                a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
                a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w};
}

Quat normalized(const Quat &q) {
    float n = std::sqrt(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z);
    if (n == 0.0f)
        return Quat();
    return Quat{q.w / n, q.x / n, q.y / n, q.z / n};
}

// Column-major, as glMultMatrixf takes it: m[column * 4 + row].
void toMatrix(const Quat &q, float *m) {
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    const float r[16] = {1.0f - 2.0f * (yy + zz),
                         2.0f * (xy + wz),
                         2.0f * (xz - wy),
                         0.0f,
                         2.0f * (xy - wz),
                         1.0f - 2.0f * (xx + zz),
                         2.0f * (yz + wx),
                         0.0f,
                         2.0f * (xz + wy),
                         2.0f * (yz - wx),
                         1.0f - 2.0f * (xx + yy),
                         0.0f,
                         0.0f,
                         0.0f,
                         0.0f,
                         1.0f};
    std::copy(r, r + 16, m);
}

// The rotation of a column-major rotation matrix (toMatrix's inverse), by its largest
// component, which keeps the division away from zero.
Quat fromMatrix(const float *m) {
    const float trace = m[0] + m[5] + m[10];
    Quat q;
    if (trace > 0.0f) {
        const float s = 2.0f * std::sqrt(1.0f + trace);
        q = Quat{0.25f * s, (m[6] - m[9]) / s, (m[8] - m[2]) / s, (m[1] - m[4]) / s};
    } else if (m[0] > m[5] && m[0] > m[10]) {
        const float s = 2.0f * std::sqrt(1.0f + m[0] - m[5] - m[10]);
        q = Quat{(m[6] - m[9]) / s, 0.25f * s, (m[4] + m[1]) / s, (m[8] + m[2]) / s};
    } else if (m[5] > m[10]) {
        const float s = 2.0f * std::sqrt(1.0f + m[5] - m[0] - m[10]);
        q = Quat{(m[8] - m[2]) / s, (m[4] + m[1]) / s, 0.25f * s, (m[9] + m[6]) / s};
    } else {
        const float s = 2.0f * std::sqrt(1.0f + m[10] - m[0] - m[5]);
        q = Quat{(m[1] - m[4]) / s, (m[8] + m[2]) / s, (m[9] + m[6]) / s, 0.25f * s};
    }
    return normalized(q);
}

// The point of the unit sphere under the mouse; outside the ball, the nearest point of its rim.
// Screen y grows downwards, the ball's y upwards.
Vec3 ballPoint(const ImVec2 &mouse, float cx, float cy, float radius) {
    float x = (mouse.x - cx) / radius, y = (cy - mouse.y) / radius;
    float d2 = x * x + y * y;
    if (d2 > 1.0f) {
        float d = std::sqrt(d2);
        return Vec3{x / d, y / d, 0.0f};
    }
    return Vec3{x, y, std::sqrt(1.0f - d2)};
}

// What the arcball and the pad share: a square box with the label below it.
class Manipulator : public Node {
  public:
    Manipulator(Host *host, const std::string &name, int id, GLUI_CB cb, const char *boxPart)
        : Node(host, name, id, cb), boxPart(boxPart) {}

    Align align() const override { return Align::Center; }

    // A label wider than the graphic widens the control, the graphic in its middle.
    Size measure() override {
        const int text = look::textWidth(name);
        natural =
            Size{text > MANIPULATOR_WIDTH ? text + MANIPULATOR_TEXT_MARGIN : MANIPULATOR_WIDTH,
                 MANIPULATOR_HEIGHT};
        return natural;
    }

    // Drawn and hit: the box round the graphic, reaching a pixel beyond it, a little above
    // the rectangle's top, and the label under it, as wide as the two.
    Rect drawnRect(const Rect &r) const override {
        const int w = std::max(MANIPULATOR_BOX, look::textWidth(name));
        const int boxX = r.x + (r.w - MANIPULATOR_WIDTH) / 2;
        return Rect{boxX - (w - MANIPULATOR_BOX) / 2, r.y + 2 - MANIPULATOR_TOP, w,
                    MANIPULATOR_TOP + MANIPULATOR_BOX + MANIPULATOR_LABEL_GAP + TEXT_HEIGHT +
                        MANIPULATOR_BOTTOM};
    }

    std::vector<Part> parts() const override { return {{boxPart, box()}}; }

  protected:
    Rect box() const {
        return Rect{rect.x + (rect.w - MANIPULATOR_BOX) / 2, rect.y + MANIPULATOR_TOP,
                    MANIPULATOR_BOX, MANIPULATOR_BOX};
    }

    // Centred under the box, a wider label reaching out on both sides.
    void drawLabel() const {
        const Rect b = box();
        Node::drawLabel(ImGui::GetWindowDrawList(), b.x + (b.w - look::textWidth(name)) / 2,
                        b.y + b.h + MANIPULATOR_LABEL_GAP);
    }

  public:
    int focusStops() const override { return 1; }

  private:
    const char *boxPart;
};

class RotationNode final : public Manipulator {
  public:
    RotationNode(Host *host, const std::string &name, float *live, int id, GLUI_CB cb)
        : Manipulator(host, name, id, cb, "ball"), live(live) {
        writeLive();
    }

    const char *kind() const override { return "rotation"; }

    void draw() override {
        ImGui::PushID(this);
        Rect b = box();
        // Drags are taken about the box's middle pixel.
        const int middleX = b.x + b.w / 2, middleY = b.y + b.h / 2;
        const float cx = (float)middleX, cy = (float)middleY;
        if (!hitBox(b, "ball").held) {
            dragging = false;
        } else if (!dragging) {
            dragging = true;
            takeFocus();
            atPress = rotation;
            fromPoint = ballPoint(mousePos(), cx, cy, SPHERE_RADIUS);
        } else {
            Vec3 to = ballPoint(mousePos(), cx, cy, SPHERE_RADIUS);
            const Vec3 &v0 = fromPoint;
            Quat turn{v0.x * to.x + v0.y * to.y + v0.z * to.z, v0.y * to.z - v0.z * to.y,
                      v0.z * to.x - v0.x * to.z, v0.x * to.y - v0.y * to.x};
            Quat next = normalized(multiply(turn, atPress));
            if (next.w != rotation.w || next.x != rotation.x || next.y != rotation.y ||
                next.z != rotation.z) {
                rotation = next;
                writeLive();
                userChanged();
            }
        }
        drawBall(ImGui::GetWindowDrawList(), b);
        drawLabel();
        ImGui::PopID();
    }

    bool keyPress(int, Key key) override {
        if (key == Key::Space || dragging)
            return false;
        rotation = normalized(multiply(keyTurn(key), rotation));
        writeLive();
        userChanged();
        return true;
    }

    // The ball takes the live matrix's rotation (kept orthonormal: a matrix that is not a
    // rotation gives the nearest the conversion finds), and the live matrix is written back.
    void syncLive() override {
        if (!live || dragging)
            return;
        rotation = fromMatrix(live);
        writeLive();
        host->redraw();
    }

    void resetToStart() {
        rotation = Quat();
        dragging = false;
        writeLive();
        host->redraw();
    }

  private:
    void writeLive() {
        if (live)
            toMatrix(rotation, live);
    }

    // GLUI's sunken ring round the box's middle, and in it the ball, a checkered sphere
    // turned by the current rotation, so any turn of it can be seen.
    void drawBall(ImDrawList *dl, const Rect &b) {
        look::ballRing(dl, (float)b.x + RING_X, (float)b.y + RING_Y, RING_RADIUS);
        toMatrix(rotation, matrix);
        sphere.cx = (float)b.x + BALL_X;
        sphere.cy = (float)b.y + BALL_Y;
        sphere.radius = BALL_RADIUS;
        sphere.rotation = matrix;
        look::ball(dl, sphere);
    }

    float *live;
    float matrix[16] = {};    // the rotation as last drawn, for the ball's drawing
    look::BallDrawing sphere; // read when ImGui renders the frame
    Quat rotation, atPress;
    Vec3 fromPoint{0.0f, 0.0f, 1.0f};
    bool dragging = false;
};

// The pad. GLUI_TRANSLATION_XY moves a float[2] both ways; _X, _Y and _Z move one float along
// their axis: X by horizontal drags and Left and Right, Y and Z by vertical drags and Up and
// Down, upwards growing (Z as Y: dragging up makes Z grow).
class TranslationNode final : public Manipulator {
  public:
    TranslationNode(Host *host, const std::string &name, int type, float *live, int id, GLUI_CB cb)
        : Manipulator(host, name, id, cb, "pad"), live(live), type(type),
          axes(type == GLUI_TRANSLATION_X                                 ? look::PadAxes::Sideways
               : type == GLUI_TRANSLATION_Y || type == GLUI_TRANSLATION_Z ? look::PadAxes::Upright
                                                                          : look::PadAxes::Both) {
        for (int i = 0; i < components(); ++i)
            value[i] = live ? live[i] : 0.0f;
    }

    const char *kind() const override { return "translation"; }

    void draw() override {
        ImGui::PushID(this);
        Rect pad = box();
        const bool held = hitBox(pad, "pad").held;
        ImVec2 mouse = mousePos();
        if (!held) {
            dragging = false;
        } else if (!dragging) {
            dragging = true;
            takeFocus();
            pressAt = mouse;
            atPress[0] = value[0];
            atPress[1] = value[1];
        } else {
            // The control keeps its own value: if the program overwrote the live variable,
            // the next drag continues from where the control left off.
            const float right = (float)(scaleFactor() * (mouse.x - pressAt.x));
            const float up = (float)(scaleFactor() * (pressAt.y - mouse.y));
            float to[2] = {atPress[0] + right, atPress[1] + up};
            if (axes == look::PadAxes::Sideways)
                to[1] = value[1];
            if (axes == look::PadAxes::Upright) {
                to[0] = atPress[0] + up;
                to[1] = value[1];
            }
            set(to);
        }
        ImDrawList *dl = ImGui::GetWindowDrawList();
        look::etched(dl, pad.x, pad.y, pad.x + pad.w - 2, pad.y + pad.h - 2);
        // Held, the arrow sinks a pixel.
        look::padArrows(dl, held ? Rect{pad.x + 1, pad.y + 1, pad.w, pad.h} : pad, axes,
                        type == GLUI_TRANSLATION_Z);
        drawLabel();
        ImGui::PopID();
    }

    // Right +x, Left -x, Up +y, Down -y, as a drag that way; a one-axis pad takes only the two
    // keys of its axis.
    bool keyPress(int, Key key) override {
        if (key == Key::Space || dragging)
            return false;
        const bool sideways = key == Key::Left || key == Key::Right;
        if ((axes == look::PadAxes::Sideways && !sideways) ||
            (axes == look::PadAxes::Upright && sideways))
            return false;
        const float step = (float)(scaleFactor() * KEY_PIXELS);
        const int axis = sideways || axes == look::PadAxes::Upright ? 0 : 1;
        float to[2] = {value[0], value[1]};
        to[axis] += key == Key::Right || key == Key::Up ? step : -step;
        set(to);
        return true;
    }

    void syncLive() override {
        if (!live || dragging)
            return;
        for (int i = 0; i < components(); ++i)
            value[i] = live[i];
    }

    // A one-axis pad's value is its float value; an XY pad keeps what it is given, as a kind
    // with no single value does.
    void setFloatVal(float v) override {
        if (axes == look::PadAxes::Both)
            Node::setFloatVal(v);
        else
            setComponent(0, v);
    }
    float floatVal() const override {
        return axes == look::PadAxes::Both ? Node::floatVal() : value[0];
    }

    // GLUI's named axes, 0 for x, 1 for y, 2 for z: an XY pad's x and y are its two
    // components, a one-axis pad's own axis its one; any other axis reads 0 and takes nothing.
    void setAxis(int axis, float v) {
        const int at = componentOf(axis);
        if (at >= 0)
            setComponent(at, v);
    }
    float axisVal(int axis) const {
        const int at = componentOf(axis);
        return at >= 0 ? value[at] : 0.0f;
    }

  private:
    int componentOf(int axis) const {
        if (type == GLUI_TRANSLATION_XY)
            return axis <= 1 ? axis : -1;
        const int own = type == GLUI_TRANSLATION_X ? 0 : type == GLUI_TRANSLATION_Y ? 1 : 2;
        return axis == own ? 0 : -1;
    }

    // From code: the pad's value and its live variable, no callback. A drag under way goes on
    // from where it was pressed.
    void setComponent(int at, float v) {
        value[at] = v;
        if (live)
            live[at] = v;
        host->redraw();
    }

    // The program's object holds the speed, which it may change at any time.
    double scaleFactor() const {
        return (double)static_cast<const GLUI_Translation *>(handle)->scale_factor;
    }

    int components() const { return axes == look::PadAxes::Both ? 2 : 1; }

    void set(const float *to) {
        if (to[0] == value[0] && to[1] == value[1])
            return;
        value[0] = to[0];
        value[1] = to[1];
        for (int i = 0; live && i < components(); ++i)
            live[i] = value[i];
        userChanged();
    }

    float *live;
    int type;
    look::PadAxes axes;
    float value[2] = {0.0f, 0.0f}; // a one-axis pad keeps its value in value[0]
    float atPress[2] = {0.0f, 0.0f};
    ImVec2 pressAt;
    bool dragging = false;
};

Node *newRotation(Host *host, const std::string &name, float *live, int id, GLUI_CB cb) {
    return new RotationNode(host, name, live, id, cb);
}

// type: GLUI_TRANSLATION_XY (live float[2]), _X, _Y or _Z (one float).
Node *newTranslation(Host *host, const std::string &name, int type, float *live, int id,
                     GLUI_CB cb) {
    return new TranslationNode(host, name, type, live, id, cb);
}

} // namespace

} // namespace glui_detail

using glui_detail::Host;
using glui_detail::textOf;

GLUI_Rotation::GLUI_Rotation(GLUI_Node *parent, const char *name, float *live_var, int id,
                             GLUI_CB cb) {
    glui_detail::build(this, parent, [&](Host *host) {
        return glui_detail::newRotation(host, textOf(name), live_var, id, cb);
    });
}

GLUI_Translation::GLUI_Translation(GLUI_Node *parent, const char *name, int trans_type,
                                   float *live_var, int id, GLUI_CB cb) {
    glui_detail::build(this, parent, [&](Host *host) {
        return glui_detail::newTranslation(host, textOf(name), trans_type, live_var, id, cb);
    });
}

using glui_detail::parentOf;
GLUI_Rotation *GLUI::add_rotation(const char *name, float *live_var, int id, GLUI_CB cb) {
    return new GLUI_Rotation(this, name, live_var, id, cb);
}

GLUI_Rotation *GLUI::add_rotation_to_panel(GLUI_Panel *panel, const char *name, float *live_var,
                                           int id, GLUI_CB cb) {
    return new GLUI_Rotation(parentOf(this, panel), name, live_var, id, cb);
}

GLUI_Translation *GLUI::add_translation(const char *name, int trans_type, float *live_var, int id,
                                        GLUI_CB cb) {
    return new GLUI_Translation(this, name, trans_type, live_var, id, cb);
}

GLUI_Translation *GLUI::add_translation_to_panel(GLUI_Panel *panel, const char *name,
                                                 int trans_type, float *live_var, int id,
                                                 GLUI_CB cb) {
    return new GLUI_Translation(parentOf(this, panel), name, trans_type, live_var, id, cb);
}

void GLUI_Rotation::reset() {
    if (glui_detail::Node *n = glui_detail::node_of(this))
        static_cast<glui_detail::RotationNode *>(n)->resetToStart();
}

namespace {

glui_detail::TranslationNode *padOf(const GLUI_Translation *t) {
    return static_cast<glui_detail::TranslationNode *>(glui_detail::node_of(t));
}

float axisOf(const GLUI_Translation *t, int axis) {
    const glui_detail::TranslationNode *n = padOf(t);
    return n ? n->axisVal(axis) : 0.0f;
}

void setAxisOf(GLUI_Translation *t, int axis, float v) {
    if (glui_detail::TranslationNode *n = padOf(t))
        n->setAxis(axis, v);
}

} // namespace

float GLUI_Translation::get_x() const {
    return axisOf(this, 0);
}
float GLUI_Translation::get_y() const {
    return axisOf(this, 1);
}
float GLUI_Translation::get_z() const {
    return axisOf(this, 2);
}
void GLUI_Translation::set_x(float x) {
    setAxisOf(this, 0, x);
}
void GLUI_Translation::set_y(float y) {
    setAxisOf(this, 1, y);
}
void GLUI_Translation::set_z(float z) {
    setAxisOf(this, 2, z);
}
