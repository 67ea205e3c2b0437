/*
 * Runs the engine inside an SDL window, either live or to make one picture. Both modes look up
 * their shot, open the window, configure an engine, connect input and renderer, build the content,
 * and then loop: pump events, tick, measure. RunWindow follows the real clock and can record or
 * replay a session, while RunScreenshot steps a virtual clock and draws into an offscreen target
 * that becomes the PNG. The engine lives in an inner block, so it is gone before the window and
 * its GL context are.
 */
#include "app/window/WindowRunner.h"

#include <chrono>
#include <cstdio>
#include <iostream>
#include <memory>

#include <SDL.h>
#include <fmt/format.h>

#include "app/AppBoot.h"
#include "app/ExitCode.h"
#include "app/audio/SdlAudio.h"
#include "app/FrameStats.h"
#include "app/Replays.h"
#include "app/window/AdOverlay.h"
#include "app/window/FramePacer.h"
#include "app/window/GameShotDirector.h"
#include "app/window/GlyphAtlas.h"
#include "app/window/OffscreenTarget.h"
#include "app/window/SdlHaptics.h"
#include "app/window/SdlInputSource.h"
#include "app/window/ShotRegistry.h"
#include "app/window/Window.h"
#include "app/window/WindowKeys.h"
#include "app/window/WindowRenderer.h"
#include "platform/Prelude.h"
#include "platform/audio/AudioSystem.h"
#include "platform/input/InputSystem.h"
#include "platform/services/ServicesSystem.h"

using engine::frontend::FramePacer;
using engine::frontend::FrameStats;
using engine::frontend::OffscreenTarget;
using engine::frontend::RenderTarget;
using engine::frontend::SdlInputSource;
using engine::frontend::Shot;
using engine::frontend::ShotRegistry;
using engine::frontend::Window;
using engine::frontend::WindowRenderer;
using engine::frontend::WindowSettings;

namespace {

using SteadyClock = std::chrono::steady_clock;

engine::EngineOptions EngineOptionsFrom(const AppOptions& options) {
    engine::EngineOptions engineOptions;
    // Without a seed on the command line the engine's default stays. RunWindow hands the resulting
    // value to the recorder, so a recording knows the seed the session really ran with.
    if (options.seed) engineOptions.seed = *options.seed;
    return engineOptions;
}

// Gathers what is needed to turn window points into game pixels. RunWindow takes it anew on every
// pass, since the window can be resized or moved to a screen with another density.
SdlInputSource::Mapping MappingOf(const Window& window) {
    SdlInputSource::Mapping m;
    m.windowWidth = window.windowWidth();
    m.windowHeight = window.windowHeight();
    m.drawableWidth = window.drawableWidth();
    m.drawableHeight = window.drawableHeight();
    m.viewport = window.GameViewport();
    m.dpi = window.dpi();
    return m;
}

// Drains SDL's queue into the input source; false when the window was closed.
bool PumpEvents(SdlInputSource& input) {
    // A quit event does not stop the draining: the rest of the queue still reaches the input
    // source, and the caller decides what closing means.
    bool open = true;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_QUIT) open = false;
        input.HandleEvent(event);
    }
    return open;
}

// The front end's own services over the local ones ConfigureEngine installed.
void InstallFrontEndServices() {
    // Must come after ConfigureEngine, or the local haptics would replace these.
    engine::ServicesSystem::Current().UseHaptics(std::make_shared<engine::frontend::SdlHaptics>());
}

// ---- --record and --replay ----
using engine::frontend::PointerCapture;
// Phases are converted by number in both directions, here and in RecordedCapture. Reordering one
// of the enums without the other must fail to compile, or recorded presses would play back as
// different ones.
static_assert(static_cast<int>(replay::CaptureEvent::Phase::Down) == static_cast<int>(PointerCapture::Phase::Down) &&
              static_cast<int>(replay::CaptureEvent::Phase::Move) == static_cast<int>(PointerCapture::Phase::Move) &&
              static_cast<int>(replay::CaptureEvent::Phase::Up) == static_cast<int>(PointerCapture::Phase::Up));

void Replay(PointerCapture& overlay, const std::vector<replay::CaptureEvent>& events) {
    for (const replay::CaptureEvent& e : events) overlay.OnPointer(static_cast<PointerCapture::Phase>(e.phase), e.position);
}

// Hands the overlay its presses and keeps them for the recording.
class RecordedCapture final : public PointerCapture {
public:
    // Holds references, so the overlay and the recorder must both outlive this object.
    RecordedCapture(PointerCapture& overlay, replay::Recorder& recorder) : overlay_(overlay), recorder_(recorder) {}
    bool CapturesPointer() const override { return overlay_.CapturesPointer(); }
    void OnPointer(Phase phase, Vector2 position) override {
        // The press is noted before the overlay acts on it, with the same phase and position, so
        // that Replay can repeat it exactly.
        recorder_.Capture({static_cast<replay::CaptureEvent::Phase>(phase), position});
        overlay_.OnPointer(phase, position);
    }

private:
    PointerCapture& overlay_;
    replay::Recorder& recorder_;
};
// ----

void PrintStats(const FrameStats& stats) { std::cout << stats.Summary() << std::endl; }

std::string ShotList(const ShotRegistry& shots) {
    std::string list;
    for (const std::string& name : shots.names()) list += (list.empty() ? "" : ", ") + name;
    return list;
}

}  // namespace

// The returned handler shares ownership of its overlay, also when it is copied. One overlay thus
// sees all batches in turn, and a press begun in one call can end in the next.
CaptureHandler OverlayCaptureHandler() {
    auto overlay = std::make_shared<engine::frontend::AdOverlay>();
    return [overlay](const std::vector<replay::CaptureEvent>& events) { Replay(*overlay, events); };
}

bool ParseSize(const std::string& text, int& width, int& height) {
    int w = 0, h = 0;
    char x = 0;
    char rest = 0;
    // The fourth field catches trailing text. "540x960" fills three fields and passes, "540x960px"
    // fills four and "540x" two, so both are refused.
    if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || (x != 'x' && x != 'X')) return false;
    if (w < 16 || h < 16 || w > 8192 || h > 8192) return false;
    // Written only after all checks, so a refused text leaves the caller's size as it was.
    width = w;
    height = h;
    return true;
}

int RunWindow(const AppOptions& options, const WindowOptions& windowOptions) {
    const ShotRegistry shots = ShotRegistry::BuiltIn();
    // An empty name with a boot function means the real game and leaves `shot` null; an empty name
    // without one falls back to the demo. So whenever `shot` is null further down, `boot` is set
    // and can be called.
    const std::string shotName = windowOptions.shot.empty() && !windowOptions.boot ? "demo" : windowOptions.shot;
    const Shot* shot = nullptr;
    if (!shotName.empty()) {
        shot = shots.Find(shotName);
        if (shot == nullptr) {
            std::cerr << "billfold: unknown shot \"" << shotName << "\" (known: " << ShotList(shots) << ")\n";
            return 2;
        }
    }
    // --replay boots from the recording's start, not the command line's.
    ReplayBoot replayBoot;
    if (options.replayFile) {
        if (const auto refused = PrepareReplay(options, replayBoot)) return *refused;
    }
    // A reference, not a copy: replayBoot must stay alive and unchanged for as long as the run
    // uses it.
    const AppOptions& run = options.replayFile ? replayBoot.options : options;
    try {
        WindowSettings settings;
        settings.width = windowOptions.width;
        settings.height = windowOptions.height;
        settings.vsync = windowOptions.vsync;
        // Opened before the engine block because Attach needs a current GL context.
        Window window(settings);
        engine::Debug::Log(fmt::format("window: OpenGL {} on {}", window.glVersion(), window.glRenderer()));
        FrameStats stats;
        int exitCode = kExitDone;
        {
            const engine::EngineOptions engineOptions = EngineOptionsFrom(run);
            engine::Engine engine(engineOptions);
            if (!ConfigureEngine(engine, run)) return kExitBadInput;
            if (options.replayFile) {
                // Runs once the engine is configured and before a scene is built; a refusal ends
                // the run with its own exit code.
                if (const auto refused = CheckReplayAssets(replayBoot)) return *refused;
            }
            InstallFrontEndServices();
            // Heard only in the window a player plays in, not in screenshots.
            engine::AudioSystem::Current().UseBackend(std::make_shared<engine::frontend::SdlAudio>());
            SdlInputSource input;
            input.SetMapping(MappingOf(window));
            engine.System<engine::InputSystem>().SetSource(&input);
            auto& renderer = engine.System<WindowRenderer>();
            renderer.Attach(engine::frontend::GlyphAtlas::DefaultFontPath());
            input.SetPointerCapture(&renderer.adOverlay());
            // ---- --record / --replay: the game's input from the recording, or kept for one ----
            std::optional<replay::Player> player;
            std::unique_ptr<replay::Recorder> recorder;
            std::optional<RecordedCapture> recordedCapture;
            if (options.replayFile) {
                player.emplace(replayBoot.recording);
                // The player takes the place of the live input, and the capture is removed so that
                // a real click cannot press the ad overlay during a replay.
                engine.System<engine::InputSystem>().SetSource(&*player);
                input.SetPointerCapture(nullptr);
            } else if (shot == nullptr) {
                recorder = StartRecording(run, engineOptions.seed, input);
                if (recorder) {
                    engine.System<engine::InputSystem>().SetSource(recorder.get());
                    // Presses the overlay takes are kept through this wrapper, as the recording
                    // needs them beside the game's own input.
                    input.SetPointerCapture(&recordedCapture.emplace(renderer.adOverlay(), *recorder));
                }
            }
            engine::InputFrame ignored;  // the player's own presses while a replay plays
            // ----
            engine.System<engine::frontend::WindowKeys>();
            if (shot != nullptr) {
                engine::BuildScope scope;
                shot->build();
            } else {
                windowOptions.boot();
            }

            engine::RealClock clock;
            FramePacer pacer;
            auto frameStart = SteadyClock::now();
            int frame = 0;
            // A game shot's figures describe its moment: they restart when it is reached.
            bool fromMoment = false;
            while (!engine.quitRequested()) {
                // Done once, on the first pass after the shot reports ready, so loading and the
                // way to the moment do not weigh on the averages.
                if (!fromMoment && shot != nullptr && shot->progress != nullptr && shot->progress->ready) {
                    stats = FrameStats{};
                    fromMoment = true;
                    engine::Debug::Log(fmt::format("window: frame statistics from the shot's moment on (frame {})", frame));
                }
                if (!PumpEvents(input)) {
                    // Closing the window in the middle of a replay counts as a failed run, since
                    // the recording was not played to its end. Closing it during normal play is an
                    // ordinary exit.
                    if (player && !player->done()) {
                        std::cerr << fmt::format("billfold: replay stopped at frame {} of {}: the window was closed\n",
                                                 player->played(), replayBoot.recording.frameCount);
                        exitCode = kExitRunFailed;
                    }
                    break;
                }
                input.SetMapping(MappingOf(window));
                // The target is rebuilt on each pass so that a resize takes effect in the very
                // next picture.
                RenderTarget target;
                target.framebuffer = 0;
                target.width = window.drawableWidth();
                target.height = window.drawableHeight();
                target.viewport = window.GameViewport();
                renderer.SetTarget(target);
                float step = clock.Next();
                if (player) {
                    // Checked before BeginFrame, so no frame is begun past the end of the
                    // recording.
                    if (player->done()) break;
                    // The recorded step replaces the real one, so game time advances as it did in
                    // the session however fast this machine draws.
                    step = player->BeginFrame();
                    // The overlay gets its recorded presses before the tick, in the same frame as
                    // the game's input.
                    Replay(renderer.adOverlay(), player->captures());
                    ignored.Clear();
                    // Live input is still polled, but into a frame the game never reads.
                    input.Poll(ignored);
                }
                engine.Tick(step);
                window.Swap();
                // Taken before the pacer waits. The statistics get both the full frame time and
                // the working part, so a capped 60 fps can be told from a machine that barely
                // reaches it.
                const auto workEnd = SteadyClock::now();
                // Set again each frame, because the game may change its target rate and the window
                // may move to another display.
                pacer.SetTarget(engine::Application::targetFrameRate(), window.vsyncActive(), window.displayRefreshRate());
                pacer.Wait();
                const auto frameEnd = SteadyClock::now();
                stats.Add(std::chrono::duration<double>(frameEnd - frameStart).count(),
                          std::chrono::duration<double>(workEnd - frameStart).count());
                // The next frame starts exactly where this one ended, so the frame times add up
                // without gaps.
                frameStart = frameEnd;
                if (windowOptions.frames > 0 && ++frame >= windowOptions.frames) break;
            }
            // The verdict is asked for only if nothing has failed yet; otherwise it could hide the
            // code set for a closed window.
            if (player && exitCode == kExitDone) exitCode = ReplayVerdict(replayBoot, *player);
            if (!FinishRecording(run, recorder.get())) exitCode = kExitRunFailed;
            // The input, the player and the recorder are declared after the engine and so
            // destroyed before it. The engine must let go of its source pointer first.
            engine.System<engine::InputSystem>().SetSource(nullptr);
        }
        if (windowOptions.stats) PrintStats(stats);
        return exitCode;
    } catch (const std::exception& e) {
        std::cerr << "billfold: " << e.what() << "\n";
        return 1;
    }
}

int RunScreenshot(const AppOptions& options, const ScreenshotOptions& screenshot) {
    const ShotRegistry shots = ShotRegistry::BuiltIn();
    const Shot* shot = shots.Find(screenshot.shot);
    if (shot == nullptr) {
        std::cerr << "billfold: unknown shot \"" << screenshot.shot << "\" (known: " << ShotList(shots) << ")\n";
        return 2;
    }
    if (screenshot.file.empty()) {
        std::cerr << "billfold: --screenshot needs a file name\n";
        return 2;
    }
    // At least one frame runs, even for a count of 0, because the picture is taken from a drawn
    // frame.
    const int frames = std::max(1, screenshot.frames.value_or(shot->frames));
    try {
        WindowSettings settings;
        settings.width = screenshot.width;
        settings.height = screenshot.height;
        settings.resizable = false;
        settings.vsync = false;  // the virtual clock sets the pace, not the display
        Window window(settings);
        // The picture has its own framebuffer, so its size is the requested one even when the
        // display's density gives the window a different drawable.
        OffscreenTarget picture(screenshot.width, screenshot.height);
        FrameStats stats;
        std::vector<std::uint8_t> pixels;
        int framesRun = 0;
        {
            engine::Engine engine(EngineOptionsFrom(options));
            if (!ConfigureEngine(engine, options)) return kExitBadInput;
            InstallFrontEndServices();
            SdlInputSource input;
            input.SetMapping(MappingOf(window));
            // The game lays itself out for the picture's size, not the window's.
            input.OverrideScreen(screenshot.width, screenshot.height);
            engine.System<engine::InputSystem>().SetSource(&input);
            auto& renderer = engine.System<WindowRenderer>();
            renderer.Attach(engine::frontend::GlyphAtlas::DefaultFontPath());
            input.SetPointerCapture(&renderer.adOverlay());
            RenderTarget target;
            target.framebuffer = picture.framebuffer();
            target.width = screenshot.width;
            target.height = screenshot.height;
            // The game fills the whole picture, so there are no letterbox bars.
            target.viewport = {0, 0, screenshot.width, screenshot.height};
            renderer.SetTarget(target);
            {
                engine::BuildScope scope;
                shot->build();
            }
            // Fixed steps make the result independent of the machine's speed: 120 frames are two
            // seconds of game time, however long they take.
            engine::VirtualClock clock(1.0f / 60.0f);
            // A shot that plays to its moment is taken on the frame after it
            // gets there (unless --frames fixes the count); `frames` bounds it.
            const bool untilReady = shot->progress != nullptr && !screenshot.frames;
            bool last = false;
            for (int frame = 0; frame < frames && !engine.quitRequested() && !last; ++frame, ++framesRun) {
                const auto start = SteadyClock::now();
                PumpEvents(input);
                // Read before the tick: if the shot becomes ready during frame 41, frame 42 is the
                // last and the one drawn. With a fixed count of 3, it is frame 2, counted from 0.
                last = untilReady ? shot->progress->ready : frame == frames - 1;
                // Only the kept frame is drawn, unless --stats asks what drawing them all costs.
                renderer.SetDrawing(screenshot.stats || last);
                engine.Tick(clock.Next());
                // GL calls may return before the work is done; waiting here puts the drawing cost
                // into this frame's time.
                if (screenshot.stats) glFinish();
                const double seconds = std::chrono::duration<double>(SteadyClock::now() - start).count();
                // Nothing waits for a display here, so frame time and working time are the same
                // figure.
                stats.Add(seconds, seconds);
            }
            // The loop can also end at the frame limit or because the game quit. No file is
            // written then, and stuckAt tells what the shot was still waiting for.
            if (untilReady && !last) {
                std::cerr << "billfold: shot " << shot->name << " did not reach its moment within " << frames
                          << " frames (waiting for: " << shot->progress->stuckAt << ")\n";
                return 1;
            }
            renderer.SetDrawing(true);
            // Copied to memory while the picture is complete; the PNG is written from this copy
            // after the engine is gone.
            pixels = picture.ReadPixels();
            engine.System<engine::InputSystem>().SetSource(nullptr);
        }
        const auto viewport = window.GameViewport();
        // Shows the finished picture in the window, scaled into the game's rectangle.
        picture.BlitToWindow(viewport.x, viewport.y, viewport.width, viewport.height);
        window.Swap();
        std::string error;
        if (!engine::frontend::WritePng(screenshot.file, screenshot.width, screenshot.height, pixels, error)) {
            std::cerr << "billfold: cannot write \"" << screenshot.file << "\": " << error << "\n";
            return 1;
        }
        std::cout << "billfold: wrote " << screenshot.file << " (" << screenshot.width << "x" << screenshot.height
                  << ", shot " << shot->name << ", " << framesRun << " frames)" << std::endl;
        if (screenshot.stats) PrintStats(stats);
    } catch (const std::exception& e) {
        std::cerr << "billfold: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
