// The guide's animated GIF through giflib. Only two choices are made here: the palette and the
// rectangle each frame stores; giflib does the encoding (headers, extensions, LZW, sub-blocks).
#include "gif_writer.h"

#include <gif_lib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <unordered_map>
#include <utility>

namespace {

using testsupport::Image;

uint32_t pixelKey(const Image &image, size_t i) {
    return (uint32_t{image.rgb[i]} << 16) | (uint32_t{image.rgb[i + 1]} << 8) | image.rgb[i + 2];
}

GifColorType colourOf(uint32_t key) {
    return {static_cast<GifByteType>(key >> 16), static_cast<GifByteType>((key >> 8) & 0xff),
            static_cast<GifByteType>(key & 0xff)};
}

long distance2(GifColorType a, GifColorType b) {
    const long dr = long{a.Red} - b.Red, dg = long{a.Green} - b.Green, db = long{a.Blue} - b.Blue;
    return dr * dr + dg * dg + db * db;
}

struct Palette {
    std::vector<GifColorType> colours;                // at most 256
    std::unordered_map<uint32_t, GifPixelType> index; // every colour seen -> palette index
};

// Every colour when there are at most 256; otherwise the 256 most frequent, so that large areas
// (the floor, the background) stay exact, and every other colour goes to the nearest of them.
// giflib's own GifQuantizeBuffer is deprecated upstream (moved out of the library in 5.2.0).
Palette makePalette(const std::vector<Image> &frames) {
    std::unordered_map<uint32_t, long> counts;
    for (const Image &frame : frames)
        for (size_t i = 0; i < frame.rgb.size(); i += 3)
            ++counts[pixelKey(frame, i)];
    std::vector<std::pair<long, uint32_t>> byCount;
    for (const auto &[colour, count] : counts)
        byCount.emplace_back(-count, colour);
    std::sort(byCount.begin(), byCount.end()); // ties by colour, so the result is repeatable

    Palette palette;
    for (size_t i = 0; i < byCount.size() && i < 256; ++i) {
        palette.index[byCount[i].second] = static_cast<GifPixelType>(i);
        palette.colours.push_back(colourOf(byCount[i].second));
    }
    for (size_t i = palette.colours.size(); i < byCount.size(); ++i) {
        const GifColorType colour = colourOf(byCount[i].second);
        size_t best = 0;
        for (size_t p = 1; p < palette.colours.size(); ++p)
            if (distance2(palette.colours[p], colour) < distance2(palette.colours[best], colour))
                best = p;
        palette.index[byCount[i].second] = static_cast<GifPixelType>(best);
    }
    return palette;
}

using Indices = std::vector<GifPixelType>; // one palette index per pixel, row by row

struct Rect {
    int x, y, w, h;
};

// The smallest rectangle holding every pixel whose index differs between a and b (1 by 1 if
// none: a frame needs at least one pixel to carry its delay).
Rect changedRect(const Indices &a, const Indices &b, int width, int height) {
    int x0 = width, y0 = height, x1 = -1, y1 = -1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const size_t i = static_cast<size_t>(y) * width + x;
            if (a[i] != b[i]) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
        }
    if (x1 < 0)
        return {0, 0, 1, 1};
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// Screen, global palette, loop and frames; false at the first thing giflib refuses.
bool encode(GifFileType *gif, int width, int height, const Palette &palette,
            const std::vector<Indices> &frames, int delayCs) {
    EGifSetGifVersion(gif, true); // the loop and the delays are GIF89a extensions
    std::vector<GifColorType> table = palette.colours;
    table.resize(size_t{1} << GifBitSize(static_cast<int>(table.size())), GifColorType{0, 0, 0});
    ColorMapObject *map = GifMakeMapObject(static_cast<int>(table.size()), table.data());
    if (!map)
        return false;
    const bool screen = EGifPutScreenDesc(gif, width, height, 8, 0, map) == GIF_OK;
    GifFreeMapObject(map); // giflib keeps a copy of its own
    if (!screen)
        return false;

    // Loop for ever: NETSCAPE2.0, sub-block 1 with a loop count of 0.
    const GifByteType netscape[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    const GifByteType loopForever[] = {1, 0, 0};
    if (EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) != GIF_OK ||
        EGifPutExtensionBlock(gif, sizeof netscape, netscape) != GIF_OK ||
        EGifPutExtensionBlock(gif, sizeof loopForever, loopForever) != GIF_OK ||
        EGifPutExtensionTrailer(gif) != GIF_OK)
        return false;

    // Each frame stays in place under the next one, which stores only what it changes.
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_DO_NOT;
    control.UserInputFlag = false;
    control.DelayTime = delayCs;
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType controlBytes[4];
    const size_t controlSize = EGifGCBToExtension(&control, controlBytes);

    Indices row;
    for (size_t f = 0; f < frames.size(); ++f) {
        const Rect r = f == 0 ? Rect{0, 0, width, height}
                              : changedRect(frames[f - 1], frames[f], width, height);
        if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(controlSize),
                             controlBytes) != GIF_OK ||
            EGifPutImageDesc(gif, r.x, r.y, r.w, r.h, false, nullptr) != GIF_OK)
            return false;
        for (int y = r.y; y < r.y + r.h; ++y) {
            const auto start = frames[f].begin() + static_cast<long>(y) * width + r.x;
            row.assign(start, start + r.w);
            if (EGifPutLine(gif, row.data(), r.w) != GIF_OK)
                return false;
        }
    }
    return true;
}

} // namespace

bool writeAnimatedGif(const std::string &path, const std::vector<Image> &frames, int delayCs) {
    if (frames.empty() || frames.front().empty() || delayCs < 0 || delayCs > 0xffff)
        return false;
    const int width = frames.front().width, height = frames.front().height;
    const size_t pixels = static_cast<size_t>(width) * height;
    for (const Image &frame : frames)
        if (frame.width != width || frame.height != height || frame.rgb.size() != pixels * 3)
            return false;

    const Palette palette = makePalette(frames);
    std::vector<Indices> indexed;
    for (const Image &frame : frames) {
        Indices &indices = indexed.emplace_back(pixels);
        for (size_t i = 0; i < pixels; ++i)
            indices[i] = palette.index.at(pixelKey(frame, i * 3));
    }

    // Written beside the destination and renamed over it once complete: a failure leaves
    // neither a half-written file nor a damaged old one.
    std::string temp = path + ".XXXXXX";
    const int fd = mkstemp(temp.data());
    if (fd < 0)
        return false;
    // mkstemp makes the file private; give it the mode a plain create would.
    const mode_t mask = umask(0);
    umask(mask);
    int error = 0;
    GifFileType *gif = fchmod(fd, 0666 & ~mask) == 0 ? EGifOpenFileHandle(fd, &error) : nullptr;
    if (!gif) {
        close(fd);
        unlink(temp.c_str());
        return false;
    }
    const bool encoded = encode(gif, width, height, palette, indexed, delayCs);
    const bool closed = EGifCloseFile(gif, &error) == GIF_OK; // closes fd too
    if (!encoded || !closed || std::rename(temp.c_str(), path.c_str()) != 0) {
        unlink(temp.c_str());
        return false;
    }
    return true;
}
