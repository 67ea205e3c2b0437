#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/Prelude.h"
#include "support/LogCapture.h"

namespace testing_support {

// An engine on the virtual clock for one test: build objects or scenes, then
// step frames or seconds. The log is captured (and kept off the console).
class World {
public:
    explicit World(std::uint32_t seed = 1, float frameStep = 1.0f / 60.0f);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    engine::Engine& engine() { return *engine_; }
    LogCapture& log() { return *log_; }
    engine::VirtualClock& clock() { return clock_; }

    // Runs `build` inside a build scope: Awake/OnEnable follow once it returns,
    // as when a saved scene loads.
    template <class F>
    decltype(auto) Build(F&& build) {
        engine::BuildScope scope;
        return std::forward<F>(build)();
    }
    GameObject* Create(std::string_view name = "GameObject", Transform* parent = nullptr) {
        return GameObject::Create(name, parent);
    }
    template <class T>
    T* CreateWith(std::string_view name = "GameObject", Transform* parent = nullptr) {
        return Create(name, parent)->AddComponent<T>();
    }

    // Adds a scene to the build list and loads it (the load completes at the
    // end of the next frame, which this steps).
    int AddScene(std::string name, engine::SceneBuilder builder);
    void LoadScene(std::string_view name);

    void Step(int frames = 1);
    // Steps whole frames until at least `seconds` of unscaled time passed.
    void StepSeconds(float seconds);
    // Steps until `done` holds (checked after each frame); false if it never did.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 100000);

private:
    std::unique_ptr<LogCapture> log_;
    std::unique_ptr<engine::Engine> engine_;
    engine::VirtualClock clock_;
};

}  // namespace testing_support
