/*
 * Compares and counts pixels in RGB images held as rows of three values per pixel, and puts what
 * it finds into text for failure messages. The counting and comparing functions read pixels
 * through Image::at, which throws outside the image, so they clip their area or check the sizes
 * before they loop. Areas are half-open: x0 and y0 belong to them, x1 and y1 do not. Both
 * whole-image comparisons let near decide whether two pixels match. Nothing is kept between calls.
 */
#include "testsupport/image.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <ostream>
#include <sstream>
#include <stdexcept>

namespace testsupport {

bool operator==(Rgb a, Rgb b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}
bool operator!=(Rgb a, Rgb b) {
    return !(a == b);
}

// Each channel is judged on its own, so with tolerance 10 a grey of (10, 10, 10) still matches
// black, while (11, 0, 0) does not. Tolerance 0 demands equal colours.
bool near(Rgb a, Rgb b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

std::ostream &operator<<(std::ostream &out, Rgb c) {
    // Without int() a channel of a character type would print as a character instead of a number.
    return out << "rgb(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ")";
}

Rgb Image::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height)
        throw std::out_of_range("pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                                ") outside " + std::to_string(width) + "x" +
                                std::to_string(height) + " image");
    // In an image 4 wide, pixel (1, 2) starts at (2 * 4 + 1) * 3 = 27. The cast comes before the
    // product, so the arithmetic is not done in int.
    const size_t i = (static_cast<size_t>(y) * width + x) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
}

Image Image::crop(int x, int y, int w, int h) const {
    // A width or height of 0 is accepted and gives an image without pixels.
    if (x < 0 || y < 0 || w < 0 || h < 0 || x + w > width || y + h > height)
        throw std::out_of_range("rectangle " + std::to_string(w) + "x" + std::to_string(h) +
                                " at (" + std::to_string(x) + ", " + std::to_string(y) +
                                ") outside " + std::to_string(width) + "x" +
                                std::to_string(height) + " image");
    Image part;
    part.width = w;
    part.height = h;
    for (int row = y; row < y + h; ++row) {
        const auto from = rgb.begin() + (static_cast<std::ptrdiff_t>(row) * width + x) * 3;
        part.rgb.insert(part.rgb.end(), from, from + static_cast<std::ptrdiff_t>(w) * 3);
    }
    return part;
}

int countPixels(const Image &image, const std::function<bool(Rgb)> &pred, int x0, int y0, int x1,
                int y1) {
    // A negative end stands for the image's own edge. This must come before the clipping, which
    // would keep the negative end and leave nothing to count.
    if (x1 < 0)
        x1 = image.width;
    if (y1 < 0)
        y1 = image.height;
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, image.width);
    y1 = std::min(y1, image.height);
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (pred(image.at(x, y)))
                ++count;
    return count;
}

// Counts dots with ink on every other pixel of a row: a gap on both sides and ink again two pixels
// away. The end dots of a run lack one outer neighbour, so ink at x = 10, 12, 14 and 16 counts 2.
int countDottedPixels(const Image &image, const std::function<bool(Rgb)> &ink, int x0, int y0,
                      int x1, int y1) {
    // The test looks two pixels to either side, so the columns stop that far from the image's
    // edges. Those neighbours may lie outside the area asked for.
    x0 = std::max(x0, 2);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, image.width - 2);
    y1 = std::min(y1, image.height);
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            count += ink(image.at(x, y)) && !ink(image.at(x - 1, y)) && !ink(image.at(x + 1, y)) &&
                     ink(image.at(x - 2, y)) && ink(image.at(x + 2, y));
    return count;
}

std::string dottedRectangleFaults(const Image &before, const Image &after,
                                  const std::function<bool(Rgb)> &ink, int x0, int y0, int x1,
                                  int y1) {
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min({x1, before.width, after.width});
    y1 = std::min({y1, before.height, after.height});
    // Ink that was already there before does not count as part of the mark.
    auto marked = [&](int x, int y) { return ink(after.at(x, y)) && !ink(before.at(x, y)); };
    // The box starts inside out, so the first marked pixel sets all four sides.
    int left = x1, right = x0 - 1, top = y1, bottom = y0 - 1;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (marked(x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < left)
        return "no mark";
    std::ostringstream faults;
    // A dotted side of n pixels has about n / 2 of them; a corner may add one.
    auto side = [&](const char *name, int fromX, int fromY, int dx, int dy, int n) {
        int dots = 0;
        for (int i = 0; i < n; ++i)
            dots += marked(fromX + i * dx, fromY + i * dy);
        // For a side of 10 pixels, 4 to 6 dots pass; a solid line has 10 and is reported.
        if (dots < n / 2 - 1 || dots > (n + 1) / 2 + 1)
            faults << name << " side (from " << fromX << ", " << fromY << "): " << dots << " of "
                   << n << " pixels marked, dotted it has " << (n + 1) / 2 << "\n";
    };
    const int w = right - left + 1, h = bottom - top + 1;
    side("top", left, top, 1, 0, w);
    side("bottom", left, bottom, 1, 0, w);
    side("left", left, top, 0, 1, h);
    side("right", right, top, 0, 1, h);
    return faults.str();
}

int countDifferent(const Image &a, const Image &b, int tolerance) {
    if (a.width != b.width || a.height != b.height)
        throw std::invalid_argument(
            "comparing a " + std::to_string(a.width) + "x" + std::to_string(a.height) +
            " image with a " + std::to_string(b.width) + "x" + std::to_string(b.height) + " one");
    int count = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if (!near(a.at(x, y), b.at(x, y), tolerance))
                ++count;
    return count;
}

// The reference may be larger than the picture; its top left part is what gets compared.
// Neighbouring rows that differ are joined into one band, so 2 differing pixels in row 3 and 5 in
// row 4 read "rows 3-4: 7 pixels", with the leftmost and rightmost x of both rows.
Likeness compareWithReference(const Image &picture, const Image &reference, int tolerance) {
    if (reference.width < picture.width || reference.height < picture.height)
        throw std::invalid_argument("a " + std::to_string(picture.width) + "x" +
                                    std::to_string(picture.height) + " picture against a " +
                                    std::to_string(reference.width) + "x" +
                                    std::to_string(reference.height) + " reference");
    Likeness likeness;
    likeness.total = picture.width * picture.height;
    std::ostringstream bands;
    int bandTop = -1, bandPixels = 0, bandLeft = 0, bandRight = 0;
    // A bandTop of -1 means no band is open, so calling this after every matching row adds
    // nothing.
    auto endBand = [&](int lastRow) {
        if (bandTop >= 0)
            bands << "\n  rows " << bandTop << "-" << lastRow << ": " << bandPixels << " pixels, x "
                  << bandLeft << "-" << bandRight;
        bandTop = -1;
    };
    for (int y = 0; y < picture.height; ++y) {
        int rowDiffers = 0, left = picture.width, right = -1;
        for (int x = 0; x < picture.width; ++x) {
            if (near(picture.at(x, y), reference.at(x, y), tolerance)) {
                ++likeness.equal;
                continue;
            }
            ++rowDiffers;
            left = std::min(left, x);
            right = std::max(right, x);
        }
        if (rowDiffers == 0) {
            endBand(y - 1);
            continue;
        }
        if (bandTop < 0) {
            bandTop = y;
            bandPixels = 0;
            bandLeft = left;
            bandRight = right;
        }
        bandPixels += rowDiffers;
        bandLeft = std::min(bandLeft, left);
        bandRight = std::max(bandRight, right);
    }
    // A band that reaches the last row has no matching row after it to close it.
    endBand(picture.height - 1);
    likeness.differences = bands.str();
    return likeness;
}

} // namespace testsupport
