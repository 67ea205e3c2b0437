/*
 * Opens the SDL window with an OpenGL context, closes both again, and reports their sizes and
 * display figures. The constructor's order matters: attributes before the window, the window
 * before the context, and a current context before vsync and the driver strings. A failure undoes
 * the earlier steps and throws, because the destructor does not run for a half-built object.
 */
#include "app/window/Window.h"

#include <stdexcept>

#include <SDL.h>
#include <SDL_ttf.h>
#include <epoxy/gl.h>

#include "app/window/LoadedLibraries.h"

namespace engine::frontend {

namespace {

// glGetString returns null on failure, and building a std::string from null is undefined, so that
// case becomes an empty string.
std::string GlString(GLenum name) {
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    return text != nullptr ? text : "";
}

}  // namespace

Window::Window(const WindowSettings& settings) {
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");  // touches come as touch events only
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // ... and do not also move the mouse
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        throw std::runtime_error(std::string("cannot start the video system: ") + SDL_GetError());
    }
#ifdef BILLFOLD_GLES
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
    window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               settings.width, settings.height, flags);
    if (window_ == nullptr) {
        // The message is copied first, since the clean-up calls can overwrite SDL's error text.
        const std::string error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error("cannot open the window: " + error);
    }
    context_ = SDL_GL_CreateContext(window_);
    if (context_ == nullptr) {
        const std::string error = SDL_GetError();
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error("cannot create an OpenGL 3.3 core context: " + error);
    }
    SDL_GL_MakeCurrent(window_, context_);
    // Adaptive vsync first (tears rather than halving the rate when late), then plain.
    vsyncActive_ = settings.vsync && (SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0);
    // Without this call the driver's own default interval would apply, which may be synced.
    if (!settings.vsync) SDL_GL_SetSwapInterval(0);
    glVersion_ = GlString(GL_VERSION);
    glRenderer_ = GlString(GL_RENDERER);
    // The driver is in now; a sanitized build must not see it unloaded.
    LoadedLibraries::KeepUntilExit();
}

// GL objects and fonts made during the window's life must be released before this runs: their
// context is deleted here and TTF_Quit shuts the font library down.
Window::~Window() {
    if (context_ != nullptr) SDL_GL_DeleteContext(context_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    // The process has one window: closing it closes SDL and the font library.
    if (TTF_WasInit() != 0) TTF_Quit();
    SDL_Quit();
}

void Window::Swap() { SDL_GL_SwapWindow(window_); }

// Size in real pixels, which on a high-DPI display can exceed the window size: 800 wide at scale 2
// gives 1600. GL viewports need this one; SDL reports mouse positions in windowWidth units.
int Window::drawableWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int Window::drawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

int Window::windowWidth() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return w;
}

int Window::windowHeight() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return h;
}

PixelRect Window::GameViewport() const { return Letterbox::Fit(drawableWidth(), drawableHeight()); }

// 0 means unknown, either because a query failed or because SDL itself reports no rate, so check
// it before dividing by it.
int Window::displayRefreshRate() const {
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
    return mode.refresh_rate;
}

// The diagonal DPI, or 96 when SDL cannot tell.
float Window::dpi() const {
    float ddpi = 0.0f, hdpi = 0.0f, vdpi = 0.0f;
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0 || SDL_GetDisplayDPI(display, &ddpi, &hdpi, &vdpi) != 0) return 96.0f;
    return ddpi;
}

}  // namespace engine::frontend
