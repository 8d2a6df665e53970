// GIF89a encoding: palette, LZW-compressed image data in 255-byte sub-blocks, NETSCAPE2.0 loop.
#include "gif_writer.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <unordered_map>

namespace {

using testsupport::Image;

uint32_t pixelKey(const Image &image, size_t i) {
    return (uint32_t{image.rgb[i]} << 16) | (uint32_t{image.rgb[i + 1]} << 8) | image.rgb[i + 2];
}

struct Palette {
    std::vector<uint32_t> colours;               // 0xRRGGBB, at most 256
    std::unordered_map<uint32_t, uint8_t> index; // every colour seen -> palette index
    int bits = 1;                                // the table holds 2^bits entries
};

Palette makePalette(const std::vector<Image> &frames) {
    std::unordered_map<uint32_t, long> counts;
    for (const Image &frame : frames)
        for (size_t i = 0; i < frame.rgb.size(); i += 3)
            ++counts[pixelKey(frame, i)];
    std::vector<std::pair<long, uint32_t>> byCount;
    for (const auto &[colour, count] : counts)
        byCount.emplace_back(-count, colour);
    std::sort(byCount.begin(), byCount.end());

    Palette palette;
    for (size_t i = 0; i < byCount.size() && i < 256; ++i)
        palette.colours.push_back(byCount[i].second);
    for (const auto &[count, colour] : byCount) {
        (void)count;
        int best = 0;
        long bestDistance = -1;
        for (size_t p = 0; p < palette.colours.size(); ++p) {
            const uint32_t c = palette.colours[p];
            const long dr = long(c >> 16) - long(colour >> 16);
            const long dg = long((c >> 8) & 0xff) - long((colour >> 8) & 0xff);
            const long db = long(c & 0xff) - long(colour & 0xff);
            const long distance = dr * dr + dg * dg + db * db;
            if (bestDistance < 0 || distance < bestDistance) {
                best = static_cast<int>(p);
                bestDistance = distance;
                if (distance == 0)
                    break;
            }
        }
        palette.index[colour] = static_cast<uint8_t>(best);
    }
    while ((1u << palette.bits) < palette.colours.size())
        ++palette.bits;
    return palette;
}

// Packs variable-width codes least significant bit first into 255-byte sub-blocks.
class CodeWriter {
  public:
    explicit CodeWriter(std::vector<uint8_t> &out) : out_(out) {}
    void write(unsigned code, int width) {
        bits_ |= uint32_t{code} << count_;
        count_ += width;
        while (count_ >= 8) {
            byte(static_cast<uint8_t>(bits_ & 0xff));
            bits_ >>= 8;
            count_ -= 8;
        }
    }
    void finish() {
        if (count_ > 0)
            byte(static_cast<uint8_t>(bits_ & 0xff));
        flushBlock();
        out_.push_back(0); // block terminator
    }

  private:
    void byte(uint8_t b) {
        block_.push_back(b);
        if (block_.size() == 255)
            flushBlock();
    }
    void flushBlock() {
        if (block_.empty())
            return;
        out_.push_back(static_cast<uint8_t>(block_.size()));
        out_.insert(out_.end(), block_.begin(), block_.end());
        block_.clear();
    }
    std::vector<uint8_t> &out_;
    std::vector<uint8_t> block_;
    uint32_t bits_ = 0;
    int count_ = 0;
};

// LZW as GIF decoders expect it: the code width grows once the last assigned code no longer
// fits, and the table starts afresh (clear code) when it is full at 4095.
void writeLzw(std::vector<uint8_t> &out, const std::vector<uint8_t> &indices, int minCodeSize) {
    out.push_back(static_cast<uint8_t>(minCodeSize));
    CodeWriter writer(out);
    const unsigned clearCode = 1u << minCodeSize;
    std::unordered_map<uint32_t, unsigned> table; // (prefix code << 8 | index) -> code
    int codeSize = minCodeSize + 1;
    unsigned maxCode = clearCode + 1;
    writer.write(clearCode, codeSize);
    unsigned current = indices.front();
    for (size_t i = 1; i < indices.size(); ++i) {
        const uint32_t key = (uint32_t{current} << 8) | indices[i];
        if (auto found = table.find(key); found != table.end()) {
            current = found->second;
            continue;
        }
        writer.write(current, codeSize);
        table[key] = ++maxCode;
        if (maxCode >= (1u << codeSize))
            ++codeSize;
        if (maxCode == 4095) {
            writer.write(clearCode, codeSize);
            table.clear();
            codeSize = minCodeSize + 1;
            maxCode = clearCode + 1;
        }
        current = indices[i];
    }
    writer.write(current, codeSize);
    writer.write(clearCode, codeSize);
    writer.write(clearCode + 1, minCodeSize + 1);
    writer.finish();
}

void put16(std::vector<uint8_t> &out, int value) {
    out.push_back(static_cast<uint8_t>(value & 0xff));
    out.push_back(static_cast<uint8_t>((value >> 8) & 0xff));
}

struct Rect {
    int x, y, w, h;
};

// The smallest rectangle holding every pixel that differs between a and b (1 by 1 if none).
Rect changedRect(const Image &a, const Image &b) {
    int x0 = a.width, y0 = a.height, x1 = -1, y1 = -1;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const size_t i = (static_cast<size_t>(y) * a.width + x) * 3;
            if (a.rgb[i] != b.rgb[i] || a.rgb[i + 1] != b.rgb[i + 1] ||
                a.rgb[i + 2] != b.rgb[i + 2]) {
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

} // namespace

bool writeAnimatedGif(const std::string &path, const std::vector<Image> &frames, int delayCs) {
    if (frames.empty() || frames.front().empty())
        return false;
    const int width = frames.front().width, height = frames.front().height;
    for (const Image &frame : frames)
        if (frame.width != width || frame.height != height)
            return false;

    const Palette palette = makePalette(frames);
    std::vector<uint8_t> out = {'G', 'I', 'F', '8', '9', 'a'};
    put16(out, width);
    put16(out, height);
    out.push_back(static_cast<uint8_t>(0x80 | (7 << 4) | (palette.bits - 1))); // global table
    out.push_back(0);                                                          // background
    out.push_back(0);                                                          // square pixels
    for (int p = 0; p < (1 << palette.bits); ++p) {
        const uint32_t c = p < int(palette.colours.size()) ? palette.colours[p] : 0;
        out.push_back(static_cast<uint8_t>(c >> 16));
        out.push_back(static_cast<uint8_t>((c >> 8) & 0xff));
        out.push_back(static_cast<uint8_t>(c & 0xff));
    }
    // Loop for ever.
    const uint8_t loop[] = {0x21, 0xff, 11,  'N', 'E', 'T', 'S', 'C', 'A', 'P',
                            'E',  '2',  '.', '0', 3,   1,   0,   0,   0};
    out.insert(out.end(), std::begin(loop), std::end(loop));

    for (size_t f = 0; f < frames.size(); ++f) {
        const Image &frame = frames[f];
        const Rect r = f == 0 ? Rect{0, 0, width, height} : changedRect(frames[f - 1], frame);
        // Graphic control: leave this frame in place under the next one; no transparency.
        out.insert(out.end(), {0x21, 0xf9, 4, 1 << 2});
        put16(out, delayCs);
        out.insert(out.end(), {0, 0});
        out.push_back(0x2c);
        put16(out, r.x);
        put16(out, r.y);
        put16(out, r.w);
        put16(out, r.h);
        out.push_back(0); // no local table, not interlaced
        std::vector<uint8_t> indices;
        indices.reserve(static_cast<size_t>(r.w) * r.h);
        for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = r.x; x < r.x + r.w; ++x)
                indices.push_back(
                    palette.index.at(pixelKey(frame, (static_cast<size_t>(y) * width + x) * 3)));
        writeLzw(out, indices, std::max(2, palette.bits));
    }
    out.push_back(0x3b);

    FILE *file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const bool written = std::fwrite(out.data(), 1, out.size(), file) == out.size();
    return std::fclose(file) == 0 && written;
}
