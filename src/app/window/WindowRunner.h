#pragma once
#include <functional>
#include <optional>
#include <string>

#include "app/AppOptions.h"
#include "app/HeadlessRunner.h"

// The desktop front end's two modes, called from main.

struct WindowOptions {
    int width = 540;   // window size in points
    int height = 960;
    // A named moment to play instead of the game ("demo"); empty runs `boot`.
    std::string shot;
    // Registers and loads the game's scenes in the new engine; without it the
    // window plays the demo shot.
    std::function<void()> boot;
    // Close after this many frames (0: when the player closes the window).
    int frames = 0;
    bool stats = false;  // print frame count, mean and p99 frame time at the end
    bool vsync = true;
};

struct ScreenshotOptions {
    std::string file;
    std::string shot;
    int width = 540;  // picture size in pixels
    int height = 960;
    std::optional<int> frames;  // frames to run first; the shot's own count when unset
    bool stats = false;
};

// Opens the window and runs until it is closed or the game quits. Exit code.
// With --record it keeps the session; with --replay it plays one back and
// draws it, ending 0 or 3 as RunReplay does.
int RunWindow(const AppOptions& options, const WindowOptions& window);
// Runs the shot on the virtual clock, draws its last frame and writes it as a
// PNG. 0 on success, 2 for an unknown shot or bad size, 1 when the window or
// the file fails.
int RunScreenshot(const AppOptions& options, const ScreenshotOptions& screenshot);
// A window recording's presses on the ad overlay, handed to an overlay of
// its own when the recording plays without a window.
CaptureHandler OverlayCaptureHandler();
// "WxH" to a size; false for anything else or sizes outside 16..8192.
bool ParseSize(const std::string& text, int& width, int& height);
