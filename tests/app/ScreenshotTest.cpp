// Runs the built executable under a virtual X display and checks what it draws.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#define STB_IMAGE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wshadow=local"
#pragma GCC diagnostic ignored "-Wnull-dereference"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#endif
#include <stb/stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace {

namespace fs = std::filesystem;

struct ProcessResult {
    int exitCode = -1;
    std::string output;  // stdout and stderr
};

ProcessResult Shell(const std::string& command) {
    ProcessResult run;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) return run;
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe) != nullptr) run.output += buffer.data();
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

bool OnPath(const std::string& program) { return Shell("command -v " + program + " >/dev/null").exitCode == 0; }

std::string Quoted(const std::string& s) { return "'" + s + "'"; }

// The executable under a fresh virtual display with software GL. Mesa and X
// keep allocations for the life of the process, which the leak checker of a
// sanitized build would report as ours.
std::string UnderXvfb(const std::string& arguments) {
    return "xvfb-run -a -s '-screen 0 1280x1024x24' env LIBGL_ALWAYS_SOFTWARE=1 ASAN_OPTIONS=detect_leaks=0 " +
           Quoted(BILLFOLD_BINARY) + " --assets " + Quoted(BILLFOLD_SOURCE_DIR "/assets") + " " + arguments;
}

struct Picture {
    int width = 0;
    int height = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> pixels{nullptr, stbi_image_free};

    std::array<int, 3> At(int x, int y) const {
        const unsigned char* p = pixels.get() + (static_cast<std::size_t>(y) * width + x) * 4;
        return {p[0], p[1], p[2]};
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
    int channels = 0;
    picture.pixels.reset(stbi_load(file.c_str(), &picture.width, &picture.height, &channels, 4));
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
    fs::path dir_;
};

TEST_F(ScreenshotTest, DemoShotShowsTrackLabelsAndHud) {
    const fs::path file = dir_ / "demo.png";
    const ProcessResult run = Shell(UnderXvfb("--screenshot " + Quoted(file.string()) + " --shot demo --seed 7"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const Picture picture = Load(file);
    ASSERT_NE(picture.pixels, nullptr) << "not a readable PNG: " << file;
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

TEST_F(ScreenshotTest, SizeOptionSetsThePictureSize) {
    const fs::path file = dir_ / "small.png";
    const ProcessResult run = Shell(UnderXvfb("--screenshot " + Quoted(file.string()) + " --shot demo --size 270x480 --frames 2"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const Picture picture = Load(file);
    ASSERT_NE(picture.pixels, nullptr);
    EXPECT_EQ(picture.width, 270);
    EXPECT_EQ(picture.height, 480);
}

// The fade canvas has the highest sorting order, so it darkens everything:
// the panel, its text and the background alike.
TEST_F(ScreenshotTest, TopSortedOverlayCoversTheWholePicture) {
    const fs::path file = dir_ / "ui.png";
    const ProcessResult run = Shell(UnderXvfb("--screenshot " + Quoted(file.string()) + " --shot demo-ui"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const Picture picture = Load(file);
    ASSERT_NE(picture.pixels, nullptr);
    // Background (0.30, 0.55, 0.85) under black at a quarter opacity.
    const auto corner = picture.At(5, 5);
    const std::array<int, 3> expected{57, 105, 163};
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(corner[i], expected[i], 3) << "channel " << i;
    // The panel is light paper, but nothing under the fade stays brighter than 75%.
    const int bright = picture.Count(0, 0, 540, 960, [](auto c) { return c[0] > 200 || c[1] > 200 || c[2] > 200; });
    EXPECT_EQ(bright, 0);
}

// A click sent to the window through the X server reaches the engine as the
// primary pointer (origin bottom-left) and the HUD button; Escape then quits.
TEST_F(ScreenshotTest, SyntheticClickReachesTheEngine) {
    if (!OnPath("xdotool")) GTEST_SKIP() << "xdotool is not installed (Debian package xdotool): no way to send a click";
    const fs::path script = dir_ / "click.sh";
    {
        std::FILE* f = std::fopen(script.c_str(), "w");
        ASSERT_NE(f, nullptr);
        // Xvfb under load can drop a synthetic event now and then: click again
        // (at most five times) until the engine has seen one.
        std::fprintf(f,
                     "log=%s\n"
                     "%s --assets %s --shot demo --frames 100000 > \"$log\" 2>&1 & pid=$!\n"
                     "window=$(xdotool search --sync --onlyvisible --name '^Billfold$' | head -n 1)\n"
                     "sleep 2\n"  // the first frames build the scene and the font atlases
                     "for attempt in 1 2 3 4 5; do\n"
                     "  xdotool mousemove --window \"$window\" 270 830 click 1\n"
                     "  sleep 1\n"
                     "  grep -q 'button clicked' \"$log\" && break\n"
                     "done\n"
                     "xdotool key Escape\n"
                     "wait $pid; status=$?\n"
                     "cat \"$log\"\n"
                     "exit $status\n",
                     Quoted((dir_ / "window.log").string()).c_str(), Quoted(BILLFOLD_BINARY).c_str(),
                     Quoted(BILLFOLD_SOURCE_DIR "/assets").c_str());
        std::fclose(f);
    }
    const ProcessResult run = Shell("timeout 120 xvfb-run -a -s '-screen 0 1280x1024x24' env LIBGL_ALWAYS_SOFTWARE=1 "
                                    "ASAN_OPTIONS=detect_leaks=0 bash " + Quoted(script.string()));
    // 0 within the time limit: Escape quit the demo long before its 100000 frames.
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("demo: pointer down at (270, 130)"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("demo: button clicked (1)"), std::string::npos) << run.output;
}

// Refusals come before any window opens, so they need no display.
TEST(ScreenshotOptions, BadRequestsExitWithTwo) {
    struct Case {
        const char* arguments;
        const char* message;
    };
    const Case cases[] = {
        {"--screenshot /tmp/x.png --shot no-such-shot", "unknown shot \"no-such-shot\""},
        {"--screenshot /tmp/x.png --shot demo --size 540", "--size wants WxH"},
        {"--screenshot /tmp/x.png --shot demo --size 4x4", "--size wants WxH"},
        {"--screenshot /tmp/x.png", "--screenshot needs --shot"},
    };
    for (const Case& c : cases) {
        const ProcessResult run = Shell("env ASAN_OPTIONS=detect_leaks=0 " + Quoted(BILLFOLD_BINARY) + " " + c.arguments);
        EXPECT_EQ(run.exitCode, 2) << c.arguments << "\n" << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.arguments << "\n" << run.output;
    }
}

}  // namespace
