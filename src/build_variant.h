// The one switch between the two programs built from these sources.
//
// ROBOT_WITH_PANEL is set by the build: 1 for robot_panel (900x600 window with
// the GLUI control panel), 0 for robot_plain (600x600 window, no panel). Every
// place that differs between the two tests it with `#if ROBOT_WITH_PANEL` and
// says in a comment what the other program does.
#pragma once

#ifndef ROBOT_WITH_PANEL
#error "ROBOT_WITH_PANEL must be defined to 0 or 1 by the build"
#endif

// The main window's size when it opens: robot_panel leaves room for its panel.
#if ROBOT_WITH_PANEL
constexpr int WINDOW_WIDTH = 900;
#else
constexpr int WINDOW_WIDTH = 600;
#endif
constexpr int WINDOW_HEIGHT = 600;
