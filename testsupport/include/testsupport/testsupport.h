// Everything the tests use from the harness.
#pragma once

#include "testsupport/glut.h"
#include "testsupport/image.h"
#include "testsupport/launcher.h"
#include "testsupport/process.h"
#include "testsupport/scene_log.h"
#include "testsupport/wait.h"
#include "testsupport/xsession.h"
#include "testsupport/xvfb.h"
