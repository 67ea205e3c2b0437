// The CPU picture library: shapes blended and clipped, PNGs that read back, text, chart ticks.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "pictures/Chart.h"
#include "pictures/Font.h"
#include "pictures/Image.h"
#include "pictures/PngPixels.h"
#include "support/TempDir.h"

namespace {

using pictures::Image;
using pictures::Rgba;

// Both colours are opaque, so a fill replaces what lies under it and pixels can be compared
// exactly.
constexpr Rgba kWhite{255, 255, 255, 255};
constexpr Rgba kRed{200, 20, 20, 255};

TEST(PictureImage, RectanglesBlendByAlphaAndStayInsideThePicture) {
    Image image(20, 10, kWhite);
    image.FillRect(-5, -5, 10, 10, kRed);  // reaches past the top left corner
    EXPECT_EQ(image.At(0, 0), kRed);
    EXPECT_EQ(image.At(4, 4), kRed);
    // The fill spans -5 to 4 on both axes, so (4, 4) is its last pixel and (5, 5) the first one
    // outside.
    EXPECT_EQ(image.At(5, 5), kWhite);
    image.FillRect(10, 0, 100, 100, Rgba{0, 0, 0, 128});
    const Rgba half = image.At(15, 5);
    EXPECT_NEAR(half.r, 127, 1) << "half-transparent black over white";
    // Alpha 128 leaves 255 * (1 - 128/255) = 127 of the white; the tolerance of 1 allows either
    // rounding.
    EXPECT_EQ(half.a, 255);
    image.StrokeRect(0, 0, 20, 10, Rgba{0, 0, 255, 255}, 2);
    // A width of 2 covers rows 8 and 9 at the bottom and columns 0 and 1 at the left, so (2, 2) is
    // the first pixel within.
    EXPECT_EQ(image.At(1, 9), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(image.At(2, 2), kRed) << "the outline stays inside the rectangle";
    EXPECT_EQ(image.At(-1, 3), (Rgba{0, 0, 0, 0})) << "outside the picture there is nothing";
}

TEST(PictureImage, LinesAndCirclesCoverTheirPixelsOnly) {
    Image image(40, 40, kWhite);
    image.Line(5.0f, 20.0f, 35.0f, 20.0f, kRed, 3.0f);
    EXPECT_EQ(image.At(20, 20), kRed);
    EXPECT_EQ(image.At(20, 24), kWhite);
    // The line starts at x 5; a width of 3 must not lengthen it as far back as x 2.
    EXPECT_EQ(image.At(2, 20), kWhite) << "a line ends at its end";
    image.FillCircle(10.0f, 10.0f, 4.0f, kRed);
    EXPECT_EQ(image.At(10, 10), kRed);
    EXPECT_EQ(image.At(16, 10), kWhite);
    image.StrokeCircle(30.0f, 30.0f, 6.0f, kRed, 2.0f);
    EXPECT_EQ(image.At(30, 30), kWhite) << "a ring is hollow";
    // This pixel lies 5 to 5.5 from the centre, which a 2 wide ring of radius 6 covers whether the
    // band is centred on the radius or drawn inside it.
    EXPECT_EQ(image.At(35, 30), kRed);
}

TEST(PictureImage, WritesAPngThatReadsBackPixelForPixelOrSaysWhyNot) {
    testing_support::TempDir dir;
    // Width and height differ, so swapping them anywhere between writing and reading would show.
    Image image(7, 5, Rgba{10, 20, 30, 255});
    image.FillRect(2, 1, 3, 2, Rgba{250, 128, 0, 255});
    std::string error;
    const std::string path = (dir / "small.png").string();
    ASSERT_TRUE(image.WritePng(path, error)) << error;
    const testing_pictures::Png png = testing_pictures::ReadPng(path);
    ASSERT_EQ(png.width, 7);
    ASSERT_EQ(png.height, 5);
    EXPECT_EQ(png.rgba, image.pixels());

    // WritePng does not create missing folders; it returns false and puts the reason in error.
    EXPECT_FALSE(image.WritePng((dir / "no" / "folder" / "small.png").string(), error));
    EXPECT_FALSE(error.empty());
}

TEST(PictureFont, DrawsTextWhereItsWidthSaysAndTurnedUpright) {
    std::string error;
    const auto font = pictures::Font::Open(16, error);
    // A machine without a usable font skips the test, with the reason, rather than failing it.
    if (font == nullptr) GTEST_SKIP() << error;
    const int width = font->Width("+10");
    EXPECT_GT(width, font->Width("+1"));
    Image image(100, 100, kWhite);
    font->Draw(image, 50, 10, "+10", kRed, pictures::Align::Center);
    // The bounds start inside out, so the first drawn pixel sets all four, and maxX stays at -1 if
    // nothing was drawn.
    int minX = 100, maxX = -1, minY = 100, maxY = -1;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            // Anything not exactly white counts as ink, including the faint pixels of smoothed
            // edges.
            if (image.At(x, y) == kWhite) continue;
            minX = std::min(minX, x), maxX = std::max(maxX, x);
            minY = std::min(minY, y), maxY = std::max(maxY, y);
        }
    }
    ASSERT_GE(maxX, 0) << "no text drawn";
    EXPECT_LE(maxX - minX + 1, width);
    // Ink is narrower than the measured width because glyphs have blank margins; half the width is
    // a loose lower bound.
    EXPECT_GE(maxX - minX + 1, width / 2);
    EXPECT_NEAR(0.5 * (minX + maxX), 50.0, 3.0) << "centred on x";
    EXPECT_GE(minY, 10);
    EXPECT_LE(maxY, 10 + font->LineHeight());

    // Turned upright, the same text runs along y.
    Image upright(100, 100, kWhite);
    font->Draw(upright, 10, 50, "+10", kRed, pictures::Align::Center, true);
    int top = 100, bottom = -1, right = -1;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            if (upright.At(x, y) == kWhite) continue;
            top = std::min(top, y), bottom = std::max(bottom, y), right = std::max(right, x);
        }
    }
    EXPECT_GE(bottom - top + 1, width / 2);
    // For upright text the line height extends along x, to the right of the given 10.
    EXPECT_LE(right, 10 + font->LineHeight());
}

TEST(PictureChart, TicksStepInOnesTwosAndFivesFromZeroPastTheTopAndCountsInWholeNumbers) {
    struct Case {
        double min, max;
        int wanted;
        std::vector<double> ticks;
        bool whole = false;
    };
    // The wanted count is a guide, not a promise. 913 / 6 is about 152, which goes up to a step of
    // 200 and needs six ticks to pass 913; 3 / 10 goes up to 0.5 and gives seven.
    const Case cases[] = {
        {0.0, 913.0, 6, {0, 200, 400, 600, 800, 1000}},
        {0.0, 3.0, 10, {0, 0.5, 1, 1.5, 2, 2.5, 3}},
        {10.0, 47.0, 5, {0, 10, 20, 30, 40, 50}},
        {-30.0, 20.0, 5, {-30, -20, -10, 0, 10, 20}},
        {0.0, 0.0, 6, {0, 0.2, 0.4, 0.6, 0.8, 1}},  // nothing to show still gets an axis
        {0.0, 2.0, 6, {0, 1, 2}, true},              // counts step in whole numbers
        {0.0, 0.0, 6, {0, 1}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max);
        const std::vector<double> ticks = pictures::NiceTicks(c.min, c.max, c.wanted, c.whole);
        // Stops here on a wrong count, since the loop below indexes both lists by the same i.
        ASSERT_EQ(ticks.size(), c.ticks.size());
        for (std::size_t i = 0; i < ticks.size(); ++i) EXPECT_NEAR(ticks[i], c.ticks[i], 1e-9);
    }
}

}  // namespace
