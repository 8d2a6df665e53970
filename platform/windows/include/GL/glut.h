// GLUT's header for the Windows build. The program and the toolkit include <GL/glut.h>, as
// GLUT code does. On Linux that is Debian's freeglut3-dev header, which includes freeglut's
// <GL/freeglut_std.h>. freeglut's Windows install ships freeglut.h, freeglut_std.h and
// freeglut_ext.h but no glut.h (it replaces GLUT only where asked to), so the Windows build
// puts this folder on the include path, and only that build (cmake/RobotWindows.cmake).
#pragma once

#include <GL/freeglut_std.h>
