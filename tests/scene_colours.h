// Colours of the scene as lit on screen, for tests that read pixels back.
#pragma once

#include "testsupport/image.h"

bool isFloorBlue(testsupport::Rgb c);
bool isFloorWhite(testsupport::Rgb c); // white squares read as grey under the light
bool isFigureGreen(testsupport::Rgb c);
bool isEmblemRed(testsupport::Rgb c);
bool isBlack(testsupport::Rgb c);
