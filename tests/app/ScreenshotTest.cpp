// Runs the built executable under a virtual X display and checks what it draws.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>
#include <sys/wait.h>
#include <unistd.h>

#include "pictures/PngPixels.h"

#include "AppProcess.h"

namespace {

namespace fs = std::filesystem;
using apptest::OnPath;
using apptest::ProcessResult;
using apptest::Quoted;
using apptest::Shell;

// The executable under a fresh virtual display with software GL.
std::string UnderXvfb(const std::string& arguments) {
    return "xvfb-run -a -s '-screen 0 1280x1024x24' env LIBGL_ALWAYS_SOFTWARE=1 " + apptest::Billfold(arguments);
}

struct Picture : testing_pictures::Png {
    std::array<int, 3> At(int x, int y) const {
        const testing_pictures::Pixel p = Png::At(x, y);
        return {p.r, p.g, p.b};
    }
    // Pixels in the rectangle (top-left origin) that satisfy the test.
    template <class F>
    int Count(int x0, int y0, int x1, int y1, F&& test) const {
        int n = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) n += test(At(x, y)) ? 1 : 0;
        }
        return n;
    }
};

Picture Load(const fs::path& file) {
    Picture picture;
    static_cast<testing_pictures::Png&>(picture) = testing_pictures::ReadPng(file.string());
    return picture;
}

class ScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!OnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed (Debian package xvfb): no display to draw in";
        dir_ = fs::temp_directory_path() / ("billfold-shot-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override {
        std::error_code ignored;
        if (!dir_.empty()) fs::remove_all(dir_, ignored);
    }
    // Opens the window on the shot under a fresh virtual display, runs the
    // shell `actions` (with $window and $log set), presses Escape and returns
    // the exit code and everything the game logged. The log is line-buffered
    // (stdbuf, which the sanitizer must let load first) so the actions can
    // wait for what the game says.
    ProcessResult RunInWindow(const std::string& shot, const std::string& actions) {
        const fs::path script = dir_ / "window.sh";
        std::FILE* f = std::fopen(script.c_str(), "w");
        if (f == nullptr) return {};
        std::fprintf(f,
                     "log=%s\n"
                     "stdbuf -oL -eL %s --assets %s --shot %s --frames 100000 > \"$log\" 2>&1 & pid=$!\n"
                     "window=$(xdotool search --sync --onlyvisible --name '^Billfold$' | head -n 1)\n"
                     "%s\n"
                     "xdotool key Escape\n"
                     "wait $pid; status=$?\n"
                     "cat \"$log\"\n"
                     "exit $status\n",
                     Quoted((dir_ / "window.log").string()).c_str(), Quoted(BILLFOLD_BINARY).c_str(),
                     Quoted(BILLFOLD_SOURCE_DIR "/assets").c_str(), Quoted(shot).c_str(), actions.c_str());
        std::fclose(f);
        return Shell("timeout 120 xvfb-run -a -s '-screen 0 1280x1024x24' env LIBGL_ALWAYS_SOFTWARE=1 "
                     "ASAN_OPTIONS=verify_asan_link_order=0 bash " + Quoted(script.string()));
    }

    fs::path dir_;
};

TEST_F(ScreenshotTest, DemoShotShowsTrackLabelsAndHud) {
    const fs::path file = dir_ / "demo.png";
    const ProcessResult run = Shell(UnderXvfb("--screenshot " + Quoted(file.string()) + " --shot demo --seed 7"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const Picture picture = Load(file);
    ASSERT_TRUE(picture.valid()) << "not a readable PNG: " << file;
    ASSERT_EQ(picture.width, 540);
    ASSERT_EQ(picture.height, 960);

    // Not blank: most of the picture differs from its top-left pixel.
    const auto corner = picture.At(0, 0);
    const int differing = picture.Count(0, 0, 540, 960, [&](auto c) { return c != corner; });
    EXPECT_GT(differing, 540 * 960 / 2);

    // The track (lavender, blue above green) fills the lower middle, in front of the couple.
    const int track = picture.Count(180, 680, 360, 760, [](auto c) { return c[2] > c[1] + 40 && c[0] > c[1]; });
    EXPECT_GT(track, 180 * 80 * 8 / 10) << "track colour missing below the couple";

    // "Level 1": white glyph pixels inside the label's dark pill, but not a white box.
    const int area = (385 - 155) * (105 - 45);
    const int white = picture.Count(155, 45, 385, 105, [](auto c) { return c[0] > 235 && c[1] > 235 && c[2] > 235; });
    EXPECT_GT(white, area / 20) << "no text pixels in the level label";
    EXPECT_LT(white, area / 2) << "the level label is a solid block, not text";

    // The gate's "+10" in its yellow, over the gate on the right half.
    const int yellow = picture.Count(270, 0, 540, 480, [](auto c) {
        return c[0] > 230 && c[1] > 190 && c[1] < 240 && c[2] < 90;
    });
    EXPECT_GT(yellow, 300) << "gate label missing";

    // The button's orange at the bottom.
    const int orange = picture.Count(140, 790, 400, 870, [](auto c) { return c[0] > 230 && c[1] > 120 && c[1] < 170 && c[2] < 60; });
    EXPECT_GT(orange, 260 * 80 / 3) << "button missing";
}

// Down to the smallest size, and with the leak check on: tiny framebuffers
// once crashed the sanitizer's leak check at exit.
TEST_F(ScreenshotTest, SizeOptionSetsThePictureSize) {
    const struct {
        int width, height;
    } sizes[] = {{270, 480}, {64, 64}, {32, 32}, {16, 16}};
    for (const auto& size : sizes) {
        const std::string text = std::to_string(size.width) + "x" + std::to_string(size.height);
        SCOPED_TRACE(text);
        const fs::path file = dir_ / ("small-" + text + ".png");
        const ProcessResult run =
            Shell(UnderXvfb("--screenshot " + Quoted(file.string()) + " --shot demo --size " + text + " --frames 2"));
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const Picture picture = Load(file);
        ASSERT_TRUE(picture.valid());
        EXPECT_EQ(picture.width, size.width);
        EXPECT_EQ(picture.height, size.height);
    }
}

// The fade canvas has the highest sorting order, so it darkens everything:
// the panel, its text and the background alike.
TEST_F(ScreenshotTest, TopSortedOverlayCoversTheWholePicture) {
    const fs::path file = dir_ / "ui.png";
    const ProcessResult run = Shell(UnderXvfb("--screenshot " + Quoted(file.string()) + " --shot demo-ui"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const Picture picture = Load(file);
    ASSERT_TRUE(picture.valid());
    // Background (0.30, 0.55, 0.85) under black at a quarter opacity.
    const auto corner = picture.At(5, 5);
    const std::array<int, 3> expected{57, 105, 163};
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(corner[i], expected[i], 3) << "channel " << i;
    // The panel is light paper, but nothing under the fade stays brighter than 75%.
    const int bright = picture.Count(0, 0, 540, 960, [](auto c) { return c[0] > 200 || c[1] > 200 || c[2] > 200; });
    EXPECT_EQ(bright, 0);
}

// A rewarded video holds the screen: the ad overlay darkens the whole scene
// and shows its title and the Finish and Skip buttons above every canvas.
TEST_F(ScreenshotTest, AdShotShowsTheAdOverlayOverTheScene) {
    const fs::path file = dir_ / "ad.png";
    const ProcessResult run = Shell(UnderXvfb("--screenshot " + Quoted(file.string()) + " --shot ad --seed 7"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_NE(run.output.find("ad shot: rewarded video started"), std::string::npos) << run.output;
    const Picture picture = Load(file);
    ASSERT_TRUE(picture.valid());
    ASSERT_EQ(picture.width, 540);
    ASSERT_EQ(picture.height, 960);

    // The backdrop: the level label and the gate's "+10" (white and yellow in
    // the demo shot) stay dark, and so does the HUD button's orange.
    const auto bright = [](auto c) { return c[0] > 70 || c[1] > 70 || c[2] > 70; };
    EXPECT_EQ(picture.Count(0, 0, 540, 200, bright), 0) << "the top of the scene is not under the backdrop";
    const int orange = picture.Count(140, 820, 400, 870, [](auto c) { return c[0] > 150 && c[2] < 60; });
    EXPECT_EQ(orange, 0) << "the HUD button shows through the overlay";

    // "Rewarded video" in white across the middle, as text rather than a block.
    const int area = 540 * 64;
    const int white = picture.Count(0, 301, 540, 365, [](auto c) { return c[0] > 235 && c[1] > 235 && c[2] > 235; });
    EXPECT_GT(white, area / 25) << "no title text";
    EXPECT_LT(white, area / 2) << "the title is a solid block, not text";

    // The buttons' faces: green Finish on the left, grey Skip on the right.
    const int buttonArea = 180 * 70;
    const int green = picture.Count(60, 730, 240, 800, [](auto c) { return c[1] > c[0] + 60 && c[1] > c[2] + 40; });
    EXPECT_GT(green, buttonArea / 2) << "Finish button missing";
    const int grey = picture.Count(300, 730, 480, 800, [](auto c) {
        return c[0] > 90 && c[0] < 140 && c[2] > c[0] && c[2] - c[0] < 40;
    });
    EXPECT_GT(grey, buttonArea / 2) << "Skip button missing";
    EXPECT_LT(picture.Count(300, 730, 480, 800, [](auto c) { return c[1] > c[0] + 60; }), buttonArea / 50)
        << "Skip is drawn in Finish's green";
}

// Before the video (ready at 1 s, a video 2 s later) the banner is up: a light
// strip along the whole bottom edge, the scene above it untouched.
TEST_F(ScreenshotTest, AdShotShowsTheBannerStripBeforeTheVideo) {
    const fs::path file = dir_ / "banner.png";
    const ProcessResult run = Shell(UnderXvfb("--screenshot " + Quoted(file.string()) + " --shot ad --frames 150"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("rewarded video started"), std::string::npos) << run.output;
    const Picture picture = Load(file);
    ASSERT_TRUE(picture.valid());
    const auto strip = [](auto c) { return c[0] > 215 && c[1] > 215 && c[2] > 205 && std::abs(c[0] - c[2]) < 20; };
    // Text aside ("Banner ad" in the middle), the bottom rows are the strip's grey.
    EXPECT_GT(picture.Count(0, 950, 540, 960, strip), 540 * 10 * 9 / 10) << "no banner strip at the bottom";
    // The HUD button above it is still the scene's orange, not covered.
    const int orange = picture.Count(140, 790, 400, 870, [](auto c) { return c[0] > 230 && c[1] > 120 && c[1] < 170 && c[2] < 60; });
    EXPECT_GT(orange, 260 * 80 / 3) << "the banner covers more than the bottom strip";
}

// A click sent to the window through the X server reaches the engine as the
// primary pointer (origin bottom-left) and the HUD button; Escape then quits.
TEST_F(ScreenshotTest, SyntheticClickReachesTheEngine) {
    if (!OnPath("xdotool")) GTEST_SKIP() << "xdotool is not installed (Debian package xdotool): no way to send a click";
    // Xvfb under load can drop a synthetic event now and then: click again
    // (at most five times) until the engine has seen one.
    const ProcessResult run = RunInWindow("demo",
                                          "sleep 2\n"  // the first frames build the scene and the font atlases
                                          "for attempt in 1 2 3 4 5; do\n"
                                          "  xdotool mousemove --window \"$window\" 270 830 click 1\n"
                                          "  sleep 1\n"
                                          "  grep -q 'button clicked' \"$log\" && break\n"
                                          "done");
    // 0 within the time limit: Escape quit the demo long before its 100000 frames.
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("demo: pointer down at (270, 130)"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("demo: button clicked (1)"), std::string::npos) << run.output;
}

// Quick hands: a press and a move that SDL delivers within one frame. The
// frame sees the button go down with the pointer where it moved to, while the
// UI takes the press where it happened: a flick from off the HUD button onto
// it is no click, a real click on it is. Xvfb may split one xdotool command
// over two frames now and then, so the flicks repeat until one lands whole.
TEST_F(ScreenshotTest, AFlickWithinOneFramePressesWhereItPressed) {
    if (!OnPath("xdotool")) GTEST_SKIP() << "xdotool is not installed (Debian package xdotool): no way to send a click";
    const ProcessResult run = RunInWindow(
        "demo",
        "sleep 2\n"
        "for attempt in 1 2 3 4 5; do\n"
        "  xdotool mousemove --window \"$window\" 150 600 mousedown 1 mousemove --window \"$window\" 400 600 mouseup 1\n"
        "  sleep 0.4\n"
        "  grep -q 'pointer down at (400, 360)' \"$log\" && break\n"
        "done\n"
        "for attempt in 1 2 3; do\n"
        "  xdotool mousemove --window \"$window\" 270 300 mousedown 1 mousemove --window \"$window\" 270 830 mouseup 1\n"
        "  sleep 0.4\n"
        "done\n"
        "for attempt in 1 2 3 4 5; do\n"
        "  xdotool mousemove --window \"$window\" 270 830 click 1\n"
        "  sleep 0.5\n"
        "  grep -q 'button clicked' \"$log\" && break\n"
        "done");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("demo: pointer down at (400, 360)"), std::string::npos) << run.output;
    // The real click is the first and only one: a flick that clicked would have made it the second.
    EXPECT_NE(run.output.find("demo: button clicked (1)"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("demo: button clicked (2)"), std::string::npos)
        << "a flick that pressed off the button clicked it\n" << run.output;
}

// While the video shows, the overlay takes the pointer: a click over the
// scene (and the clicks on the overlay's buttons) never reach the game, and
// Skip ends the video as skipped (result 1) before its five seconds are up.
TEST_F(ScreenshotTest, AdOverlayTakesThePointerAndSkipEndsTheVideo) {
    if (!OnPath("xdotool")) GTEST_SKIP() << "xdotool is not installed (Debian package xdotool): no way to send a click";
    const ProcessResult run = RunInWindow("ad",
                                          "for i in $(seq 100); do grep -q 'rewarded video started' \"$log\" && break; sleep 0.1; done\n"
                                          "xdotool mousemove --window \"$window\" 270 480 click 1\n"  // over the scene
                                          "sleep 0.5\n"
                                          "for attempt in 1 2 3 4 5; do\n"
                                          "  xdotool mousemove --window \"$window\" 390 764 click 1\n"  // Skip
                                          "  sleep 0.5\n"
                                          "  grep -q 'rewarded result' \"$log\" && break\n"
                                          "done");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    ASSERT_NE(run.output.find("ad shot: rewarded video started"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("ad shot: rewarded result 1"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("demo: pointer down"), std::string::npos) << run.output;
}

// The moments of the real game, each played to on a fresh save. A row per
// shot: regions of the picture (top-left origin) and the share of their
// pixels that must show the colour that moment is about.
struct Region {
    const char* what;
    int x0, y0, x1, y1;
    bool (*colour)(std::array<int, 3>);
    double atLeast;  // share of the region's pixels
};
struct GameShotCase {
    const char* shot;
    std::vector<Region> regions;
};

bool Shirt(std::array<int, 3> c) { return c[0] > 150 && c[0] > c[1] + 45 && c[1] > c[2] + 15; }  // the first skin's orange
bool Jeans(std::array<int, 3> c) { return c[2] > c[0] + 15 && c[0] < 90 && c[1] < 90; }
bool TrackGrey(std::array<int, 3> c) { return c[0] > 60 && c[0] < 110 && std::abs(c[0] - c[1]) < 8 && c[2] - c[0] < 20 && c[2] >= c[0]; }
bool Gold(std::array<int, 3> c) { return c[0] > 230 && c[1] > 170 && c[1] < 225 && c[2] < 90; }
bool Grass(std::array<int, 3> c) { return c[1] > c[0] + 40 && c[1] > c[2] + 60; }
bool White(std::array<int, 3> c) { return c[0] > 235 && c[1] > 235 && c[2] > 235; }
bool ButtonGreen(std::array<int, 3> c) { return c[1] > 190 && c[1] > c[0] + 60 && c[1] > c[2] + 40; }
bool NegativeRed(std::array<int, 3> c) { return c[0] > 80 && c[0] > c[1] + 40 && c[0] > c[2] + 40; }
bool SteelDark(std::array<int, 3> c) { return c[0] < 90 && std::abs(c[0] - c[2]) < 12 && std::abs(c[0] - c[1]) < 12; }
bool Leaves(std::array<int, 3> c) { return c[1] > c[0] + 15 && c[1] > c[2] + 15; }
bool AreaColour(std::array<int, 3> c) { return c[0] > 200 && c[1] > 100 && c[2] < 120 && c[0] > c[2] + 100; }
bool Banknote(std::array<int, 3> c) { return c[1] > c[0] + 10 && c[1] >= c[2] && c[1] > 60; }  // the first money skin
bool Wall(std::array<int, 3> c) { return std::abs(c[0] - 181) < 12 && std::abs(c[1] - 172) < 12 && std::abs(c[2] - 157) < 12; }
bool Floor(std::array<int, 3> c) { return std::abs(c[0] - 212) < 12 && std::abs(c[1] - 175) < 12 && std::abs(c[2] - 131) < 12; }
bool Navy(std::array<int, 3> c) { return c[0] < 70 && c[1] < 70 && c[2] > c[0] + 10 && c[2] < 100; }
bool TileOrange(std::array<int, 3> c) { return std::abs(c[0] - 247) < 12 && std::abs(c[1] - 194) < 14 && std::abs(c[2] - 166) < 14; }
bool PictureOrange(std::array<int, 3> c) { return std::abs(c[0] - 242) < 14 && std::abs(c[1] - 140) < 14 && std::abs(c[2] - 89) < 14; }

const GameShotCase kGameShots[] = {
    {"run",
     {{"the track beside the gate the woman passes", 280, 780, 520, 860, TrackGrey, 0.8},
      {"the couple's shirts", 40, 560, 500, 800, Shirt, 0.01},
      {"legs in jeans below the shirts (figures, not capsules)", 40, 560, 500, 800, Jeans, 0.005},
      {"the level label", 190, 35, 350, 80, White, 0.05},
      {"the woman's stack of banknotes", 75, 560, 140, 690, Banknote, 0.4},
      {"banknotes in the air between the gates and the couple", 100, 300, 360, 480, Banknote, 0.02}}},
    {"levelend",
     {{"\"LEVEL COMPLETED!\" in gold", 60, 90, 480, 210, Gold, 0.05},
      {"the x4 cell in the middle of the strip", 240, 515, 300, 545, ButtonGreen, 0.6},
      {"the x3 cells beside it", 160, 515, 220, 545, Gold, 0.3}}},
    {"arcade",
     {{"the house's ground", 0, 220, 540, 520, Grass, 0.5},
      {"the couple carrying the safe", 60, 470, 480, 610, Shirt, 0.01},
      {"the house's name", 200, 70, 340, 105, White, 0.05}}},
    {"shop",
     {{"the tab's title in gold", 140, 60, 400, 110, Gold, 0.1},
      {"the chosen couple's picture: its light tile", 160, 180, 380, 400, TileOrange, 0.5},
      {"the couple on it in the skin's orange shirts", 160, 180, 380, 400, PictureOrange, 0.05},
      {"and in jeans", 160, 180, 380, 400, Jeans, 0.02}}},
    {"map",
     {{"the map's grass", 0, 100, 540, 860, Grass, 0.5}, {"the title", 150, 40, 390, 80, White, 0.1}}},
    {"hazards",
     {{"the red of the negative gate coming up", 330, 800, 540, 930, NegativeRed, 0.6},
      {"the saw's dark teeth at the track's edge", 0, 400, 160, 600, SteelDark, 0.15},
      {"the trees of the level's scenery", 0, 100, 540, 330, Leaves, 0.3}}},
    {"minigame",
     {{"the course's orange and yellow multiplier areas", 150, 560, 390, 860, AreaColour, 0.3},
      {"the tower of banknotes the couple rides", 240, 600, 295, 860, Banknote, 0.6}}},
    {"room",
     {{"the room's back wall", 0, 260, 540, 400, Wall, 0.8},
      {"the room's wooden floor", 0, 540, 540, 660, Floor, 0.8},
      {"the choices of the item under it", 20, 690, 520, 730, Navy, 0.3},
      {"the Continue button", 345, 35, 495, 75, ButtonGreen, 0.3}}},
};

class GameShotTest : public ScreenshotTest, public ::testing::WithParamInterface<GameShotCase> {};

TEST_P(GameShotTest, ShowsItsMoment) {
    const GameShotCase& c = GetParam();
    const fs::path file = dir_ / (std::string(c.shot) + ".png");
    const ProcessResult run = Shell(UnderXvfb("--screenshot " + Quoted(file.string()) + " --shot " + c.shot + " --seed 7"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("shot: at its moment"), std::string::npos) << run.output;
    const Picture picture = Load(file);
    ASSERT_TRUE(picture.valid()) << "not a readable PNG: " << file;
    ASSERT_EQ(picture.width, 540);
    ASSERT_EQ(picture.height, 960);
    const auto middle = picture.At(270, 480);
    EXPECT_GT(picture.Count(0, 0, 540, 960, [&](auto px) { return px != middle; }), 540 * 960 / 10) << "blank";
    for (const Region& r : c.regions) {
        const int area = (r.x1 - r.x0) * (r.y1 - r.y0);
        const int n = picture.Count(r.x0, r.y0, r.x1, r.y1, [&](auto px) { return r.colour(px); });
        EXPECT_GE(n, static_cast<int>(area * r.atLeast)) << r.what << ": " << n << " of " << area << " pixels";
    }
}

INSTANTIATE_TEST_SUITE_P(Shots, GameShotTest, ::testing::ValuesIn(kGameShots),
                         [](const ::testing::TestParamInfo<GameShotCase>& shot) { return std::string(shot.param.shot); });


// Refusals come before any window opens, so they need no display.
TEST(ScreenshotOptions, BadRequestsExitWithTwo) {
    struct Case {
        const char* arguments;
        const char* message;
    };
    const Case cases[] = {
        {"--screenshot /tmp/x.png --shot no-such-shot", "unknown shot \"no-such-shot\""},
        {"--screenshot /tmp/x.png --shot no-such-shot", "(known: ad, arcade, demo, demo-ui, hazards, levelend, map, minigame, room, run, shop, swipe500)"},
        {"--screenshot /tmp/x.png --shot demo --size 540", "--size wants WxH"},
        {"--screenshot /tmp/x.png --shot demo --size 4x4", "--size wants WxH"},
        {"--screenshot /tmp/x.png", "--screenshot needs --shot"},
    };
    for (const Case& c : cases) {
        const ProcessResult run = Shell(Quoted(BILLFOLD_BINARY) + " " + c.arguments);
        EXPECT_EQ(run.exitCode, 2) << c.arguments << "\n" << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.arguments << "\n" << run.output;
    }
}

}  // namespace
