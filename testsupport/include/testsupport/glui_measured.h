// What GLUI's controls do, measured on a real GLUI 2.37 in robot_panel's panel, for the tests of
// the toolkit that stands in for it and of the panel built on that toolkit.
#ifndef TESTSUPPORT_GLUI_MEASURED_H
#define TESTSUPPORT_GLUI_MEASURED_H

#include <ostream>

namespace testsupport {

// One press on the arcball at (from, 0) pixels from its drawn centre, a drag to
// (from + dx, dy) and the release (screen y downwards). turn is 360 acos(m[0]) of the live
// matrix afterwards, in degrees: how far a program turns about the vertical axis with it.
// The figures fit a sphere of radius 100 pixels: the ball turns by twice the angle between
// the press point and the current point on it.
struct ArcballDrag {
    const char *name;
    int from, dx, dy;
    double turn;
};

inline constexpr ArcballDrag GLUI_ARCBALL_DRAGS[] = {
    {"Right5", 0, 5, 0, 36.0},           {"Right10", 0, 10, 0, 72.1},
    {"Right20", 0, 20, 0, 145.0},        {"Left20", 0, -20, 0, 145.0},
    {"Right30", 0, 30, 0, 219.4},        {"Right40", 0, 40, 0, 296.3},
    {"Right60", 0, 60, 0, 463.3},        {"Right100", 0, 100, 0, 1123.8},
    {"Down20", 0, 0, 20, 0.0},           {"RightAndDown14", 0, 14, 14, 101.1},
    {"From20Right20", 20, 20, 0, 151.3},
};

inline std::ostream &operator<<(std::ostream &out, const ArcballDrag &d) {
    return out << d.name;
}

// Whether a turn read from our arcball matches GLUI's: within 2%, or half a degree of none.
inline bool turnsAsGlui(double turn, double gluiTurn) {
    const double tolerance = gluiTurn == 0.0 ? 0.5 : 0.02 * gluiTurn;
    return turn >= gluiTurn - tolerance && turn <= gluiTurn + tolerance;
}
inline bool turnsAsGlui(double turn, const ArcballDrag &d) {
    return turnsAsGlui(turn, d.turn);
}

// Arrow keys pressed on the arcball with the keyboard focus, from rest, one letter a press
// (R, L, U, D), and the turn as above afterwards.
struct ArcballKeys {
    const char *name;
    const char *keys;
    double turn;
};

inline constexpr ArcballKeys GLUI_ARCBALL_KEYS[] = {
    {"Right1", "R", 44.25},      {"Right2", "RR", 88.50},
    {"Right5", "RRRRR", 221.06}, {"Right10", "RRRRRRRRRR", 440.58},
    {"Left5", "LLLLL", 224.91},  {"Up1", "U", 17.46},
    {"Up2", "UU", 34.75},        {"Up5", "UUUUU", 83.96},
    {"Down5", "DDDDD", 75.06},   {"Up5Right5", "UUUUURRRRR", 191.19},
};

inline std::ostream &operator<<(std::ostream &out, const ArcballKeys &k) {
    return out << k.name;
}

// An arrow key on "Translate XZ" (scale factor 0.1) moves it 0.6 units a press.
inline constexpr double GLUI_TRANSLATION_KEY_STEP = 0.6;

} // namespace testsupport

#endif
