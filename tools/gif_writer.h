// A small animated-GIF writer for the guide's pictures: GIF89a through giflib, one global
// palette, looping for ever.
//
// Frames after the first store only the rectangle that changed since the frame before and leave
// the rest in place, so a walking figure over a still floor costs little. More than 256 colours
// are mapped to the nearest of the 256 most frequent ones (the program's flat-lit boxes use far
// fewer, so in practice the palette is exact).
#pragma once

#include "testsupport/image.h"

#include <string>
#include <vector>

// All frames must have the same size. delayCs is the time per frame in hundredths of a second,
// 0 to 65535. Returns false if there are no frames, their sizes differ, the delay is out of range
// or the file cannot be written; the file at path is then left as it was. The file is written
// under a temporary name beside path and renamed to path when complete.
bool writeAnimatedGif(const std::string &path, const std::vector<testsupport::Image> &frames,
                      int delayCs);
