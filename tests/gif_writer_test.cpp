// The guide's GIF writer, read back with giflib's own decoder: the frames as a viewer composes
// them, the loop and the delays, the rectangle each frame stores, the palette, and failures
// that leave nothing behind.
#include "gif_writer.h"

#include <gif_lib.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using testsupport::Image;
using testsupport::Rgb;

// Builds the pixels row by row, three bytes each, so rgb ends up with width * height * 3 bytes,
// the length that the index in set() relies on.
Image filled(int width, int height, Rgb colour) {
    Image image{width, height, {}};
    for (int i = 0; i < width * height; ++i)
        image.rgb.insert(image.rgb.end(), {colour.r, colour.g, colour.b});
    return image;
}

void set(Image &image, int x, int y, Rgb colour) {
    // Widened to size_t before multiplying. Nothing checks the range, so callers must keep x and y
    // inside the image: in a 20 x 14 image the last pixel (19, 13) starts at (13 * 20 + 19) * 3 =
    // 837 of 840 bytes.
    const size_t i = (static_cast<size_t>(y) * image.width + x) * 3;
    image.rgb[i] = colour.r;
    image.rgb[i + 1] = colour.g;
    image.rgb[i + 2] = colour.b;
}

// The half-open rectangle [x0, x1) x [y0, y1).
void paint(Image &image, int x0, int y0, int x1, int y1, Rgb colour) {
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            set(image, x, y, colour);
}

// Squared distance orders colours just as the true distance does, so no root is needed and the
// comparisons stay exact in integers.
long distance2(Rgb a, Rgb b) {
    const long dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
    return dr * dr + dg * dg + db * db;
}

// A GIF as giflib's reader takes it in whole; closed at the end of the scope.
class Decoded {
  public:
    // Does not throw on a bad file: the reason is kept in error_, and the test asserts ok() before
    // it goes on.
    explicit Decoded(const fs::path &path) {
        int error = D_GIF_SUCCEEDED;
        gif_ = DGifOpenFileName(path.c_str(), &error);
        // If the file opened but could not be read through, gif_ stays set, so the destructor
        // still closes it.
        if (gif_ && DGifSlurp(gif_) != GIF_OK)
            error = gif_->Error;
        // GifErrorString returns null for a code it does not know, and a std::string must not be
        // built from null.
        if (error != D_GIF_SUCCEEDED)
            error_ = GifErrorString(error) ? GifErrorString(error) : "unknown error";
    }
    ~Decoded() {
        if (gif_)
            DGifCloseFile(gif_, nullptr);
    }
    // The object owns the giflib handle; a copy would close it a second time.
    Decoded(const Decoded &) = delete;
    Decoded &operator=(const Decoded &) = delete;

    // Must hold before gif(), composed(), palette() or loopCount() is called, as they all
    // dereference gif_ unchecked.
    bool ok() const { return gif_ && error_.empty(); }
    const std::string &error() const { return error_; }
    // Hands out a non-const reference from a const object because giflib's functions take a plain
    // GifFileType pointer.
    GifFileType &gif() const { return *gif_; }

    // The frames as a viewer shows them: each image drawn over the one before, which stays.
    std::vector<Image> composed() const {
        std::vector<Image> frames;
        // One canvas of the full screen size lives through all frames, so pixels outside a frame's
        // stored rectangle keep what earlier frames drew there.
        Image canvas = filled(gif_->SWidth, gif_->SHeight, {0, 0, 0});
        for (int f = 0; f < gif_->ImageCount; ++f) {
            const SavedImage &image = gif_->SavedImages[f];
            const GifImageDesc &desc = image.ImageDesc;
            // A frame's own colour table takes precedence over the global one, as the format
            // demands.
            const ColorMapObject *map = desc.ColorMap ? desc.ColorMap : gif_->SColorMap;
            for (int y = 0; y < desc.Height; ++y)
                for (int x = 0; x < desc.Width; ++x) {
                    // The raster covers the stored rectangle alone, so its row length is
                    // desc.Width, not the screen width; Left and Top are added when the pixel is
                    // placed.
                    const int index = image.RasterBits[y * desc.Width + x];
                    // Checked before the colour table is read and before set(), which would write
                    // out of bounds.
                    if (index >= map->ColorCount || desc.Left + x >= canvas.width ||
                        desc.Top + y >= canvas.height) {
                        // ADD_FAILURE rather than ASSERT, since a fatal assertion cannot be used
                        // in a function that returns a value.
                        ADD_FAILURE() << "frame " << f << " pixel " << x << ", " << y << ": index "
                                      << index << " or position out of range";
                        continue;
                    }
                    const GifColorType c = map->Colors[index];
                    set(canvas, desc.Left + x, desc.Top + y, {c.Red, c.Green, c.Blue});
                }
            // Stores a copy; the canvas itself goes on into the next frame.
            frames.push_back(canvas);
        }
        return frames;
    }

    // Gives every slot of the global table, including any that pad it to a power of two; empty if
    // the file has no such table.
    std::vector<Rgb> palette() const {
        std::vector<Rgb> colours;
        if (gif_->SColorMap)
            for (int i = 0; i < gif_->SColorMap->ColorCount; ++i) {
                const GifColorType c = gif_->SColorMap->Colors[i];
                colours.push_back({c.Red, c.Green, c.Blue});
            }
        return colours;
    }

    // The NETSCAPE2.0 loop count (0: for ever), if the first frame carries one.
    std::optional<int> loopCount() const {
        if (gif_->ImageCount == 0)
            return std::nullopt;
        const SavedImage &first = gif_->SavedImages[0];
        // The loop count spans two neighbouring blocks, the application's name and then its data,
        // so the search goes by pairs and stops one block before the end.
        for (int i = 0; i + 1 < first.ExtensionBlockCount; ++i) {
            const ExtensionBlock &app = first.ExtensionBlocks[i];
            const ExtensionBlock &data = first.ExtensionBlocks[i + 1];
            // The byte counts are tested first, so neither memcmp nor the data reads run past a
            // shorter block. The count is stored low byte first: bytes 1, 44, 1 mean 44 + 256 =
            // 300.
            if (app.Function == APPLICATION_EXT_FUNC_CODE && app.ByteCount == 11 &&
                std::memcmp(app.Bytes, "NETSCAPE2.0", 11) == 0 &&
                data.Function == CONTINUE_EXT_FUNC_CODE && data.ByteCount == 3 &&
                data.Bytes[0] == 1)
                return data.Bytes[1] | (data.Bytes[2] << 8);
        }
        return std::nullopt;
    }

  private:
    GifFileType *gif_ = nullptr;
    std::string error_;
};

// Reads in binary, so the bytes come back unaltered. A file that cannot be opened gives an empty
// string, which differs from the old picture's text and so fails that comparison.
std::string contents(const fs::path &path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::set<std::string> listing(const fs::path &dir) {
    std::set<std::string> names;
    // The directory iterator has no fixed order; a set of relative names makes two listings
    // comparable. Going into subfolders also finds a file left behind in one of them.
    for (const fs::directory_entry &entry : fs::recursive_directory_iterator(dir))
        names.insert(fs::relative(entry.path(), dir).string());
    return names;
}

struct Rect {
    int x, y, w, h;
};

const Rgb WALL{230, 230, 230}, FLOOR{40, 40, 200}, BODY{200, 30, 30}, ARM{30, 160, 30},
    SPOT{255, 255, 0};
// In hundredths of a second, the unit of the GIF delay field: 7 is 70 ms.
const int DELAY_CS = 7;

class GifWriterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto *test = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test name keep tests that run at the same time out of each
        // other's folder.
        dir = fs::path(::testing::TempDir()) /
              ("gif_writer." + std::to_string(getpid()) + "." + test->name());
        // Clears what an interrupted run with the same process id may have left, which would upset
        // the exact listings.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path dir;
};

// Five colours, frames that change a little, not at all, in two far corners, in the last pixel
// and back again; each with the rectangle it must store.
TEST_F(GifWriterTest, SmallAnimationReadsBackExactlyWithOnlyTheChangedRectangles) {
    // One image is painted on cumulatively and copied into frames at each stage. Every stored
    // rectangle is therefore the difference from the frame just before, not from the first.
    std::vector<Image> frames;
    std::vector<Rect> stored;
    Image frame = filled(20, 14, FLOOR);
    paint(frame, 0, 0, 20, 7, WALL);
    paint(frame, 6, 3, 9, 10, BODY);
    frames.push_back(frame);
    stored.push_back({0, 0, 20, 14}); // the first frame is whole
    paint(frame, 9, 5, 12, 7, ARM);
    frames.push_back(frame);
    stored.push_back({9, 5, 3, 2});
    frames.push_back(frame);
    stored.push_back({0, 0, 1, 1}); // unchanged: one pixel to carry the delay
    paint(frame, 1, 12, 2, 13, SPOT);
    paint(frame, 17, 2, 19, 4, SPOT);
    frames.push_back(frame);
    // One rectangle must span both spots: x from 1 to 18 is 18 wide, y from 2 to 12 is 11 high.
    stored.push_back({1, 2, 18, 11});
    paint(frame, 19, 13, 20, 14, BODY);
    frames.push_back(frame);
    stored.push_back({19, 13, 1, 1});
    // Rows 5 and 6 belong to the wall, which ends at row 7, so this wipes the arm away again. The
    // writer has to store a change back to an earlier colour like any other.
    paint(frame, 9, 5, 12, 7, WALL);
    frames.push_back(frame);
    stored.push_back({9, 5, 3, 2});

    const fs::path path = dir / "walk.gif";
    ASSERT_TRUE(writeAnimatedGif(path, frames, DELAY_CS));
    const Decoded decoded(path);
    ASSERT_TRUE(decoded.ok()) << decoded.error();
    const GifFileType &gif = decoded.gif();
    EXPECT_EQ(gif.SWidth, 20);
    EXPECT_EQ(gif.SHeight, 14);
    // Fatal, because the loop below indexes the decoded frames by the same f.
    ASSERT_EQ(gif.ImageCount, static_cast<int>(frames.size()));
    EXPECT_EQ(decoded.loopCount(), std::optional<int>(0)) << "must loop for ever";
    // The smallest table that holds the five colours.
    EXPECT_EQ(decoded.palette().size(), 8u);

    const std::vector<Image> shown = decoded.composed();
    for (size_t f = 0; f < frames.size(); ++f) {
        SCOPED_TRACE("frame " + std::to_string(f));
        const GifImageDesc &desc = gif.SavedImages[f].ImageDesc;
        EXPECT_EQ(desc.ColorMap, nullptr) << "a palette of its own";
        EXPECT_EQ((std::vector<int>{desc.Left, desc.Top, desc.Width, desc.Height}),
                  (std::vector<int>{stored[f].x, stored[f].y, stored[f].w, stored[f].h}))
            << "stored rectangle (x, y, width, height)";
        GraphicsControlBlock control{};
        // Fails if the frame carries no graphics control block, so control is never compared while
        // still zeroed.
        ASSERT_EQ(DGifSavedExtensionToGCB(&decoded.gif(), static_cast<int>(f), &control), GIF_OK);
        EXPECT_EQ(control.DelayTime, DELAY_CS);
        // Each frame must stay on screen after its delay, since the next one stores just the
        // rectangle that changed.
        EXPECT_EQ(control.DisposalMode, DISPOSE_DO_NOT);
        EXPECT_EQ(control.TransparentColor, NO_TRANSPARENT_COLOR);
        for (int y = 0; y < frames[f].height; ++y)
            for (int x = 0; x < frames[f].width; ++x)
                ASSERT_EQ(shown[f].at(x, y), frames[f].at(x, y)) << "at " << x << ", " << y;
    }

    // Nothing beside the picture, which has the mode a plain create gives.
    EXPECT_EQ(listing(dir), std::set<std::string>{"walk.gif"});
    // umask can be read only by setting it, so it is set to 0 and put back at once.
    const mode_t mask = umask(0);
    umask(mask);
    struct stat status {};
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    // With a umask of 022 this expects 0644. A file made by mkstemp and merely renamed would have
    // 0600 and fail here.
    EXPECT_EQ(status.st_mode & 0777, 0666 & ~mask)
        << std::oct << "mode 0" << (status.st_mode & 0777) << ", umask 0" << mask;
}

// A background over half the frame and a gradient of 16 x 24 colours beside it, in three
// frames whose gradients differ: far more than 256 colours.
TEST_F(GifWriterTest, MoreThan256ColoursShowAsTheNearestOfAFullPalette) {
    // Covers 16 * 24 = 384 pixels a frame, 1152 in all, while a gradient colour occurs at most
    // once a frame. Red 90 is no multiple of 16, so the gradient never contains this colour.
    const Rgb background{90, 60, 20};
    std::vector<Image> frames;
    for (int f = 0; f < 3; ++f) {
        Image frame = filled(32, 24, background);
        // Each frame has 384 gradient colours. The middle one changes blue from 128 to 40 in an 8
        // x 8 corner, adding 64 new ones: 384 + 64 + 1 for the background = 449 colours for 256
        // slots.
        for (int y = 0; y < 24; ++y)
            for (int x = 16; x < 32; ++x)
                set(frame, x, y,
                    {static_cast<uint8_t>((x - 16) * 16), static_cast<uint8_t>(y * 10),
                     static_cast<uint8_t>(f == 1 && x < 24 && y < 8 ? 40 : 128)});
        frames.push_back(frame);
    }

    const fs::path path = dir / "many.gif";
    ASSERT_TRUE(writeAnimatedGif(path, frames, DELAY_CS));
    const Decoded decoded(path);
    ASSERT_TRUE(decoded.ok()) << decoded.error();
    ASSERT_EQ(decoded.gif().ImageCount, 3);
    const std::vector<Rgb> palette = decoded.palette();
    ASSERT_EQ(palette.size(), 256u);
    std::set<long> distinct;
    // Packs the three channels into one number, because std::set needs an ordering.
    for (Rgb c : palette)
        distinct.insert((c.r << 16) | (c.g << 8) | c.b);
    EXPECT_EQ(distinct.size(), 256u) << "every palette entry should be a colour of its own";

    const std::vector<Image> shown = decoded.composed();
    for (size_t f = 0; f < frames.size(); ++f)
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 32; ++x) {
                const Rgb want = frames[f].at(x, y), got = shown[f].at(x, y);
                long nearest = distance2(palette.front(), want);
                for (Rgb c : palette)
                    nearest = std::min(nearest, distance2(c, want));
                // Compares distances, not colours: two palette entries may be equally near, and
                // either is a right answer.
                ASSERT_EQ(distance2(got, want), nearest)
                    << "frame " << f << " at " << x << ", " << y << ": " << want << " shows as "
                    << got << ", not as the nearest palette colour";
                // Being nearest would still allow a slightly wrong background, so the commonest
                // colour must also match exactly.
                if (want == background) {
                    ASSERT_EQ(got, want) << "the most frequent colour is not exact";
                }
            }
}

// Each failure returns false and leaves the folder as it was: the old picture untouched, no
// temporary file.
TEST_F(GifWriterTest, FailuresLeaveNothingBehind) {
    const std::vector<Image> valid = {filled(4, 3, WALL), filled(4, 3, FLOOR)};
    Image truncated = filled(4, 3, WALL);
    // A 4 x 3 image needs 36 bytes; width and height still claim them all.
    truncated.rgb.resize(5);
    // Each case spoils one thing and keeps the rest usable, so a false result can be put down to
    // it. The delay 0x10000 is 65536, one more than the 16-bit field can hold.
    const struct {
        const char *what;
        std::vector<Image> frames;
        const char *target;
        int delayCs;
    } cases[] = {
        {"no frames", {}, "old.gif", DELAY_CS},
        {"frames of different sizes",
         {filled(4, 3, WALL), filled(3, 4, WALL)},
         "old.gif",
         DELAY_CS},
        {"an empty frame", {Image{}}, "old.gif", DELAY_CS},
        {"fewer pixels than the size says", {truncated}, "old.gif", DELAY_CS},
        {"a negative delay", valid, "old.gif", -1},
        {"a delay beyond 16 bits", valid, "old.gif", 0x10000},
        {"a folder that does not exist", valid, "missing/old.gif", DELAY_CS},
        {"a folder where the file should go", valid, "folder", DELAY_CS},
    };
    // The temporary stream is destroyed at the end of the statement, so the text is written out
    // and the file closed before anything reads it.
    std::ofstream(dir / "old.gif") << "the previous picture";
    fs::create_directory(dir / "folder");
    // Taken after the old picture and the folder exist, and compared after every case, so a stray
    // file is reported under the case that left it.
    const std::set<std::string> before = listing(dir);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(writeAnimatedGif(dir / c.target, c.frames, c.delayCs));
        EXPECT_EQ(listing(dir), before);
        // The listing shows names alone; this catches a picture that was overwritten or cut short
        // under the same name.
        EXPECT_EQ(contents(dir / "old.gif"), "the previous picture");
    }
}

} // namespace
