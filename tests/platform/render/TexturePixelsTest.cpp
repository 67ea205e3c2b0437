/*
 * Checks the CPU-side pixel store and the copying of pixels into it from a render texture. Writes
 * are staged in a TexturePixels and show at once to its own GetPixel, while the version moves on
 * only with Apply. ReadPixels takes its source from the static active render texture, so a target
 * has to be filled and made active first. Refused operations are checked through the World's log.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/render/RenderTexture.h"
#include "platform/render/TexturePixels.h"
#include "support/World.h"

using engine::Color32;
using engine::LogLevel;
using engine::RenderTexture;
using engine::TexturePixels;
using testing_support::World;

namespace {

// A 4 x 2 target whose pixel (x, y) has red = x and green = y.
std::vector<Color32> Gradient(int width, int height) {
    // Pixels go row by row from y = 0, so (x, y) sits at index y * width + x, the same layout the
    // GetPixels32 checks use.
    std::vector<Color32> pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            pixels.push_back(Color32{std::uint8_t(x), std::uint8_t(y), 0, 255});
    }
    return pixels;
}

TEST(TexturePixelsTest, WritesAreStagedUntilApply) {
    TexturePixels pixels(2, 2);
    const auto version = pixels.version();
    pixels.SetPixel(1, 0, Color::red());
    pixels.SetPixel(5, 5, Color::red());  // outside: ignored
    EXPECT_TRUE(pixels.hasPendingChanges());
    // The version stays put until Apply, so a holder of the old version sees no change while
    // writes are only staged.
    EXPECT_EQ(pixels.version(), version);
    EXPECT_EQ(pixels.GetPixel(1, 0), Color::red());
    pixels.Apply();
    EXPECT_FALSE(pixels.hasPendingChanges());
    EXPECT_GT(pixels.version(), version);
}

TEST(TexturePixelsTest, CoordinatesOutsideWrapOrClamp) {
    TexturePixels pixels(2, 1);
    pixels.SetPixel(0, 0, Color::red());
    pixels.SetPixel(1, 0, Color::blue());
    // The default mode repeats: on a width of 2, x = 2 comes back to 0 and x = -1 to 1. A plain
    // remainder would give -1 for the negative case.
    EXPECT_EQ(pixels.GetPixel(2, 0), Color::red());
    EXPECT_EQ(pixels.GetPixel(-1, 0), Color::blue());
    pixels.wrapMode = engine::TextureWrapMode::Clamp;
    // Clamp works on both axes: (7, 3) becomes (1, 0) and (-7, -3) becomes (0, 0).
    EXPECT_EQ(pixels.GetPixel(7, 3), Color::blue());
    EXPECT_EQ(pixels.GetPixel(-7, -3), Color::red());
    pixels.wrapMode = engine::TextureWrapMode::Mirror;
    // Mirror turns back at the edge, so x = 2 reads column 1 and x = 3 reads column 0, the reverse
    // of repeating.
    EXPECT_EQ(pixels.GetPixel(2, 0), Color::blue());
    EXPECT_EQ(pixels.GetPixel(3, 0), Color::red());
}

TEST(TexturePixelsTest, FormatsWithoutAChannelDropIt) {
    TexturePixels rgb(1, 1, engine::TextureFormat::RGB24);
    rgb.SetPixel(0, 0, Color(1.0f, 0.0f, 0.0f, 0.2f));
    // The 0.2 alpha has nowhere to be stored in RGB24, so the pixel reads back opaque.
    EXPECT_EQ(rgb.GetPixel(0, 0), Color::red());
}

TEST(TexturePixelsTest, ReadPixelsCopiesFromTheActiveTarget) {
    World world;
    RenderTexture target(4, 2);
    ASSERT_TRUE(target.StoreRenderedPixels(Gradient(4, 2)));
    TexturePixels copy(3, 3);
    copy.owner = "Copy";

    copy.ReadPixels(engine::Rect{0.0f, 0.0f, 3.0f, 3.0f}, 0, 0);
    EXPECT_TRUE(world.log().Contains(LogLevel::Error, "no active render texture"));

    RenderTexture::SetActive(&target);
    EXPECT_EQ(RenderTexture::active(), &target);
    // Drops the error from the refused read above, so the count below covers the valid copy alone.
    world.log().Clear();
    copy.ReadPixels(engine::Rect{1.0f, 0.0f, 2.0f, 2.0f}, 1, 1);
    EXPECT_EQ(world.log().Count(LogLevel::Error), 0);
    // The source corner (1, 0) lands on (1, 1) of a copy 3 wide, index 4. Source (2, 1) lands on
    // (2, 2), index 8.
    EXPECT_EQ(copy.GetPixels32()[1 * 3 + 1], (Color32{1, 0, 0, 255}));
    EXPECT_EQ(copy.GetPixels32()[2 * 3 + 2], (Color32{2, 1, 0, 255}));
    EXPECT_EQ(copy.GetPixels32()[0], (Color32{0, 0, 0, 0}));  // untouched
    EXPECT_TRUE(copy.hasPendingChanges());

    // Rows past the target's top are skipped and reported.
    copy.ReadPixels(engine::Rect{0.0f, 1.0f, 2.0f, 2.0f}, 0, 0);
    EXPECT_TRUE(world.log().Contains(LogLevel::Error, "out of bounds"));
    // The rectangle asks for rows 1 and 2 of a target 2 high. Row 1 still arrives in row 0 of the
    // copy, hence green = 1.
    EXPECT_EQ(copy.GetPixels32()[0], (Color32{0, 1, 0, 255}));

    RenderTexture::SetActive(nullptr);
    EXPECT_EQ(RenderTexture::active(), nullptr);
}

TEST(TexturePixelsTest, AnUnreadableTextureRefusesAccess) {
    World world;
    TexturePixels pixels(1, 1);
    pixels.owner = "Locked";
    pixels.Apply(true);
    pixels.SetPixel(0, 0, Color::red());
    EXPECT_EQ(pixels.GetPixel(0, 0), Color::clear());
    // One error comes from SetPixel and one from GetPixel, which answers clear instead of the
    // stored color.
    EXPECT_EQ(world.log().CountContaining(LogLevel::Error, "Texture 'Locked' is not readable"), 2);
}

TEST(TexturePixelsTest, RenderedPixelsMustMatchTheTargetSize) {
    World world;
    RenderTexture target(2, 2);
    target.SetName("Shot");
    // Three pixels cannot fill a 2 x 2 target, so the store is refused and the error names the
    // target.
    EXPECT_FALSE(target.StoreRenderedPixels(Gradient(3, 1)));
    EXPECT_TRUE(world.log().Contains(LogLevel::Error, "RenderTexture 'Shot'"));
    target.Clear(Color::white());
    EXPECT_EQ(target.pixels().GetPixel(1, 1), Color::white());
}

}  // namespace
