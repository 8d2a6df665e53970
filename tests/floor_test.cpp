// The checkerboard floor.
#include "robot_fixture.h"

#include "scene.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace {

// The tolerance of 0.001 per channel absorbs float rounding in the captured colours. No polygon
// can count as both blue and white, since red must lie near 0.2 here and above 0.999 there.
bool isBlue(const Polygon &p) {
    return std::fabs(p.colour[0] - 0.2f) < 1e-3f && std::fabs(p.colour[1] - 0.2f) < 1e-3f &&
           std::fabs(p.colour[2] - 1.0f) < 1e-3f;
}
bool isWhite(const Polygon &p) {
    return p.colour[0] > 0.999f && p.colour[1] > 0.999f && p.colour[2] > 0.999f;
}

class FloorTest : public RobotTest {
  protected:
    static void SetUpTestSuite() {
        // This function hides the base class's one, so the base set-up has to be called by name,
        // and before the capture draws.
        RobotTest::SetUpTestSuite();
        capture = captureGeometry(drawGround, 256.0f);
        // A square may come back as one quad or two triangles; key each piece by
        // the first corner of the square it belongs to.
        for (const Polygon &p : capture.polygons) {
            float minX = 1e9f, minZ = 1e9f;
            for (const Vec3 &v : p.vertices) {
                minX = std::min(minX, v[0]);
                minZ = std::min(minZ, v[2]);
            }
            // Both halves of a square cut along a diagonal reach its lowest x and its lowest z, so
            // they get the same key. Rounding keeps -199.998 at -200, where a plain cast would
            // give -199.
            const auto key = std::make_pair(static_cast<int>(std::lround(minX)),
                                            static_cast<int>(std::lround(minZ)));
            // The multimap keeps both triangles of a square under one key. The pointers lead into
            // capture.polygons, so capture must not change after this loop.
            squares.emplace(key, &p);
        }
    }
    // A piece of the square whose first corner is (x, z); null where the floor has none.
    static const Polygon *square(int x, int z) {
        const auto found = squares.find({x, z});
        return found == squares.end() ? nullptr : found->second;
    }

    static Capture capture;
    static std::multimap<std::pair<int, int>, const Polygon *> squares;
};

Capture FloorTest::capture;
std::multimap<std::pair<int, int>, const Polygon *> FloorTest::squares;

TEST_F(FloorTest, HasEightyByEightySquaresHalfOfEachColour) {
    std::map<std::pair<int, int>, int> colourOf; // 1 blue, 2 white
    for (const auto &[key, polygon] : squares) {
        const int colour = isBlue(*polygon) ? 1 : isWhite(*polygon) ? 2 : 0;
        ASSERT_NE(colour, 0) << "square at " << key.first << ", " << key.second;
        // For the second piece of a square emplace changes nothing and returns the first entry,
        // whose colour must match.
        auto [it, inserted] = colourOf.emplace(key, colour);
        ASSERT_TRUE(inserted || it->second == colour) << "square with two colours";
    }
    // 400 / 5 = 80 squares a side, and 80 * 80 = 6400 corners.
    ASSERT_EQ(colourOf.size(), 6400u);
    int blue = 0;
    for (const auto &[key, colour] : colourOf)
        blue += colour == 1;
    EXPECT_EQ(blue, 3200);
}

TEST_F(FloorTest, IsACheckerboardNotStripes) {
    struct Corner {
        int x, z;
        bool blue;
    };
    // With i = (x + 200) / 5 and j = (z + 200) / 5, blue squares have an even i + j: (0, 0) gives
    // 40 + 40, blue; (-5, 0) gives 39 + 40, white.
    const Corner corners[] = {{-200, -200, true},  {0, 0, true},       {-5, -5, true},
                              {-5, 0, false},      {0, -5, false},     {195, 195, true},
                              {-200, -195, false}, {-195, -200, false}};
    for (const Corner &c : corners) {
        const Polygon *found = square(c.x, c.z);
        if (!found) {
            ADD_FAILURE() << "no square at " << c.x << ", " << c.z;
            continue;
        }
        EXPECT_EQ(isBlue(*found), c.blue) << "square at " << c.x << ", " << c.z;
    }
}

TEST_F(FloorTest, LiesInItsPlaneAndEndsAtTwoHundred) {
    const Box bounds = boundsOf(capture.polygons);
    EXPECT_NEAR(bounds.min[1], FLOOR_HEIGHT, 1e-4f);
    EXPECT_NEAR(bounds.max[1], FLOOR_HEIGHT, 1e-4f);
    EXPECT_NEAR(bounds.min[0], -200.0f, 1e-2f);
    EXPECT_NEAR(bounds.max[0], 200.0f, 1e-2f);
    EXPECT_NEAR(bounds.min[2], -200.0f, 1e-2f);
    EXPECT_NEAR(bounds.max[2], 200.0f, 1e-2f);
    // Pins the constant itself, which the checks above would follow to any value.
    EXPECT_FLOAT_EQ(FLOOR_HEIGHT, -3.2f);
}

TEST_F(FloorTest, LeavesTheLastBlueAndAnUpwardNormalCurrent) {
    // Black differs from the expected blue, so the colour read back must come from drawGround.
    glColor3f(0, 0, 0);
    drawGround();
    GLfloat colour[4], normal[3];
    glGetFloatv(GL_CURRENT_COLOR, colour);
    glGetFloatv(GL_CURRENT_NORMAL, normal);
    EXPECT_FLOAT_EQ(colour[0], 0.2f);
    EXPECT_FLOAT_EQ(colour[1], 0.2f);
    EXPECT_FLOAT_EQ(colour[2], 1.0f);
    EXPECT_FLOAT_EQ(normal[0], 0.0f);
    EXPECT_FLOAT_EQ(normal[1], 1.0f);
    EXPECT_FLOAT_EQ(normal[2], 0.0f);
}

TEST_F(FloorTest, SquaresFaceUpwards) {
    // Counter-clockwise seen from above: the winding's normal points along +y.
    for (const Polygon &p : capture.polygons) {
        const Vec3 &a = p.vertices[0], &b = p.vertices[1], &c = p.vertices[2];
        const float ux = b[0] - a[0], uz = b[2] - a[2], vx = c[0] - a[0], vz = c[2] - a[2];
        // The y part of the cross product (b - a) x (c - a). For corners (0, 0), (0, 5), (5, 5) in
        // (x, z) it is 5 * 5 - 0 * 5 = 25, facing up; the reverse order gives -25.
        const float ny = uz * vx - ux * vz;
        ASSERT_GT(ny, 0.0f);
    }
}

} // namespace
