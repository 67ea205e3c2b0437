#pragma once
#include <string>

#include "app/window/Letterbox.h"

struct SDL_Window;
using SDL_GLContext = void*;

namespace engine::frontend {

struct WindowSettings {
    int width = 540;
    int height = 960;
    std::string title = "Billfold";
    bool resizable = true;
    bool vsync = true;
};

// The SDL window with its OpenGL context: 3.3 core on the desktop (the
// renderer keeps to what OpenGL ES 3 also has, for the phone build).
// High-dpi aware: the drawable may have more pixels than the window has points.
class Window {
public:
    explicit Window(const WindowSettings& settings);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    void Swap();
    // Drawable size in pixels (may differ from the window size on high-dpi screens).
    int drawableWidth() const;
    int drawableHeight() const;
    // Window size in screen coordinates, the unit of mouse events.
    int windowWidth() const;
    int windowHeight() const;
    // Where the 9:16 game picture goes in the drawable.
    PixelRect GameViewport() const;
    bool vsyncActive() const { return vsyncActive_; }
    int displayRefreshRate() const;
    float dpi() const;
    SDL_Window* handle() const { return window_; }
    const std::string& glVersion() const { return glVersion_; }
    const std::string& glRenderer() const { return glRenderer_; }

private:
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool vsyncActive_ = false;
    std::string glVersion_;
    std::string glRenderer_;
};

}  // namespace engine::frontend
