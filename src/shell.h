// Application shell: the main window's one-time GL state, projection and camera,
// and the callbacks that produce frames.
#pragma once

void Init();                         // lighting and depth state, once, before the first reshape
void Reshape(int Width, int Height); // viewport, projection and camera for the given size
void Display();                      // one frame: clear, floor, figure (which swaps)
void TimerFunc(int value);           // posts a redisplay of the main window, re-arms itself

// Frame timer settings.
constexpr unsigned FIRST_TICK_MS = 250;
constexpr unsigned TICK_MS = 100;
