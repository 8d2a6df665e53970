// RGB images read back from windows (XGetImage) or from the framebuffer (glReadPixels),
// with the few pixel statistics the tests need.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace testsupport {

struct Rgb {
    uint8_t r, g, b;
};
bool operator==(Rgb a, Rgb b);
bool operator!=(Rgb a, Rgb b);
// Per-channel difference of at most tolerance.
bool near(Rgb a, Rgb b, int tolerance);
// Prints "rgb(r, g, b)", so that GoogleTest failure messages show the colour.
std::ostream &operator<<(std::ostream &out, Rgb c);

// Row 0 is the top row; 3 bytes per pixel, no padding.
struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;

    // Throws std::out_of_range outside the image.
    Rgb at(int x, int y) const;
    bool empty() const { return width <= 0 || height <= 0; }
    // Returns false if the file cannot be written.
    bool writePng(const std::string &path) const;
    // The picture in a PNG file, its alpha dropped; empty if the file cannot be read.
    static Image readPng(const std::string &path);
    // The rectangle [x, x + w) x [y, y + h); throws std::out_of_range unless it lies inside.
    Image crop(int x, int y, int w, int h) const;
};

// Pixels for which pred holds, in the half-open rectangle [x0, x1) x [y0, y1); -1 for x1 or y1
// means the image's width or height. The rectangle is clipped to the image.
int countPixels(const Image &image, const std::function<bool(Rgb)> &pred, int x0 = 0, int y0 = 0,
                int x1 = -1, int y1 = -1);

// Pixels of dotted horizontal lines, as a focus mark is drawn, in the same rectangle: those
// for which ink holds, ink not holding for the pixels left and right of them, and holding two
// pixels off on both sides.
int countDottedPixels(const Image &image, const std::function<bool(Rgb)> &ink, int x0, int y0,
                      int x1, int y1);

// What is wrong with the dotted rectangle (a focus mark) that `after` shows over `before` in
// the half-open rectangle [x0, x1) x [y0, y1). Its pixels are those that are ink in after and
// not in before; each of the four sides of their bounding box must be dotted, every other
// pixel, along its whole length. Empty if it is; otherwise "no mark", or a line for each side
// that is not.
std::string dottedRectangleFaults(const Image &before, const Image &after,
                                  const std::function<bool(Rgb)> &ink, int x0, int y0, int x1,
                                  int y1);

// Pixels whose channels differ by more than tolerance. Throws std::invalid_argument when the
// sizes differ: that is a fault of the test, not a difference of content.
int countDifferent(const Image &a, const Image &b, int tolerance = 0);

// How much of a picture equals a reference: its pixels whose channels are each within
// tolerance of the reference's at the same place, and where the others lie, in bands of
// consecutive rows ("\n  rows 3-5: 12 pixels, x 10-40" for each band).
struct Likeness {
    int equal = 0, total = 0;
    std::string differences;
    double share() const { return total > 0 ? double(equal) / total : 0.0; }
};
// Over the picture's size; throws std::invalid_argument when the reference is smaller.
Likeness compareWithReference(const Image &picture, const Image &reference, int tolerance);

} // namespace testsupport
