// A small animated-GIF writer for the guide's pictures: GIF89a, one global palette, looping.
//
// Frames after the first store only the rectangle that changed since the frame before and leave
// the rest in place, so a walking figure over a still floor costs little. More than 256 colours
// are mapped to the nearest of the 256 most frequent ones (the program's flat-lit boxes use far
// fewer, so in practice the palette is exact).
#pragma once

#include "testsupport/image.h"

#include <string>
#include <vector>

// All frames must have the same size. delayCs is the time per frame in hundredths of a second.
// Returns false if there are no frames, their sizes differ, or the file cannot be written.
bool writeAnimatedGif(const std::string &path, const std::vector<testsupport::Image> &frames,
                      int delayCs);
