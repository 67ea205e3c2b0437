#pragma once
// The game as the executable boots it headless, for benchmarks: content
// registered, the shipped assets, fresh preferences and data in a folder of
// its own, the pointer on a 1080x1920 screen, the virtual clock at 60 Hz.
#include <filesystem>
#include <memory>

#include "content/scenes/GameScenes.h"
#include "platform/Prelude.h"

namespace engine {
class VirtualInput;
}

namespace billfold_bench {

class GameBoot {
public:
    explicit GameBoot(LevelSource levels = ShippedLevels);
    ~GameBoot();
    GameBoot(const GameBoot&) = delete;
    GameBoot& operator=(const GameBoot&) = delete;

    engine::Engine& engine() { return *engine_; }
    engine::VirtualInput& pointer();

    void Step(int frames = 1);
    // "Boot", then "Main" with its first frames run; false if Main never came.
    bool Boot();
    // Reloads "Main" at this level counter and runs its first frames.
    void LoadLevel(int level);
    // Taps play as the start screen's control does and steps until the run is on.
    bool StartRun();

private:
    std::filesystem::path dir_;
    std::unique_ptr<engine::Engine> engine_;
    engine::VirtualClock clock_{1.0f / 60.0f};
};

// Where the shipped assets are.
std::filesystem::path AssetRoot();

}  // namespace billfold_bench
