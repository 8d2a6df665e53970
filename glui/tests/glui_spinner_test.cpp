// The float spinner "Speed" (clamped to 0.5 .. 2.5): typed text, its arrows and their drag.
#include "demo_panel.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <string>

namespace {

struct Typed {
    const char *name;
    std::string text;
    float expected;
    bool accepted; // the callback runs only for text that is taken
};

std::ostream &operator<<(std::ostream &out, const Typed &t) {
    return out << t.name;
}

class SpinnerTypingTest : public testing::TestWithParam<Typed> {};

TEST_P(SpinnerTypingTest, EnterTakesFiniteNumbersWithinLimits) {
    DemoPanel demo;
    demo.typeIntoSpinner(GetParam().text);
    demo.settle();
    EXPECT_FLOAT_EQ(demo.speed, GetParam().expected);
    EXPECT_EQ(demo.countCalls(DemoPanel::SPEED), GetParam().accepted ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SpinnerTypingTest,
    testing::Values(
        Typed{"InRange", "2", 2.0f, true}, Typed{"Fraction", "1.75", 1.75f, true},
        Typed{"Spaces", " 2.25 ", 2.25f, true}, Typed{"AboveClampsToHigh", "5", 2.5f, true},
        Typed{"BelowClampsToLow", "0.1", 0.5f, true},
        Typed{"NegativeClampsToLow", "-3", 0.5f, true},
        Typed{"HugeClampsToHigh", "1e30", 2.5f, true}, Typed{"Letters", "abc", 1.0f, false},
        Typed{"NotANumber", "nan", 1.0f, false}, Typed{"Infinity", "inf", 1.0f, false},
        Typed{"MinusInfinity", "-inf", 1.0f, false}, Typed{"Empty", "", 1.0f, false},
        Typed{"TrailingJunk", "1.5x", 1.0f, false}, Typed{"TooLargeForFloat", "1e60", 1.0f, false},
        Typed{"VeryLong", std::string(300, '7'), 1.0f, false},
        Typed{"LongButFinite", "2." + std::string(60, '0'), 1.0f, false}),
    [](const testing::TestParamInfo<Typed> &info) { return std::string(info.param.name); });

TEST(SpinnerTest, RefusedTextLeavesTheFieldWorking) {
    DemoPanel demo;
    demo.typeIntoSpinner("abc");
    demo.typeIntoSpinner("2");
    demo.settle();
    EXPECT_FLOAT_EQ(demo.speed, 2.0f);
}

TEST(SpinnerTest, LeavingTheFieldTakesTheText) {
    DemoPanel demo;
    demo.click(demo.speedSpinner, "field");
    demo.x.type("2");
    demo.settle(); // a click on another control
    EXPECT_FLOAT_EQ(demo.speed, 2.0f);
}

struct ArrowClick {
    const char *name;
    std::string start;
    const char *arrow;
    float expected;
};

std::ostream &operator<<(std::ostream &out, const ArrowClick &a) {
    return out << a.name;
}

class SpinnerArrowTest : public testing::TestWithParam<ArrowClick> {};

TEST_P(SpinnerArrowTest, ClickStepsWithinLimits) {
    DemoPanel demo;
    demo.typeIntoSpinner(GetParam().start);
    demo.click(demo.speedSpinner, GetParam().arrow);
    demo.settle();
    EXPECT_NEAR(demo.speed, GetParam().expected, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(Arrows, SpinnerArrowTest,
                         testing::Values(ArrowClick{"Up", "1", "up", 1.1f},
                                         ArrowClick{"Down", "1", "down", 0.9f},
                                         ArrowClick{"UpAtHigh", "2.5", "up", 2.5f},
                                         ArrowClick{"DownAtLow", "0.5", "down", 0.5f}),
                         [](const testing::TestParamInfo<ArrowClick> &info) {
                             return std::string(info.param.name);
                         });

TEST(SpinnerTest, EveryFastArrowClickCounts) {
    DemoPanel demo;
    for (int i = 0; i < 5; ++i)
        demo.click(demo.speedSpinner, "down");
    demo.settle();
    EXPECT_NEAR(demo.speed, 0.5f, 1e-5);
}

TEST(SpinnerTest, DraggingAnArrowKeepsChangingWithinLimits) {
    DemoPanel demo;
    // One step for the press, then one per four pixels upwards.
    demo.drag(demo.speedSpinner, "up", 0, -40, 8);
    demo.settle();
    EXPECT_NEAR(demo.speed, 2.1f, 1e-5);
    demo.drag(demo.speedSpinner, "down", 0, 150, 10);
    demo.settle();
    EXPECT_NEAR(demo.speed, 0.5f, 1e-5);
}

} // namespace
