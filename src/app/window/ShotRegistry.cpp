/*
 * Keeps a list of named shots and fills it with the built-in ones. BuiltIn adds the demo scenes,
 * then lets AddGameShots add the rest to the same registry. Each scene is built only when its
 * shot's callback runs.
 */
#include "app/window/ShotRegistry.h"

#include <algorithm>

#include "app/demo/DemoScene.h"
#include "app/demo/DemoWidgets.h"
#include "app/window/AdShotDirector.h"
#include "app/window/GameShots.h"
#include "platform/core/GameObject.h"

namespace engine::frontend {

bool ShotRegistry::Add(Shot shot) {
    // The first shot with a name wins; a later one is refused and the list stays as it was.
    if (shot.name.empty() || Find(shot.name) != nullptr) return false;
    shots_.push_back(std::move(shot));
    return true;
}

// The pointer leads into the vector, so a later Add may invalidate it.
const Shot* ShotRegistry::Find(const std::string& name) const {
    auto it = std::find_if(shots_.begin(), shots_.end(), [&](const Shot& s) { return s.name == name; });
    return it != shots_.end() ? &*it : nullptr;
}

std::vector<std::string> ShotRegistry::names() const {
    std::vector<std::string> out;
    for (const Shot& s : shots_) out.push_back(s.name);
    std::sort(out.begin(), out.end());
    return out;
}

ShotRegistry ShotRegistry::BuiltIn() {
    ShotRegistry registry;
    registry.Add({"demo", "test scene: striped track, hand stacks, 500 bills in flight, a gate, the HUD", 90,
                  [] { demo::DemoScene{}.Build(); }, nullptr});
    registry.Add({"demo-ui", "UI controls in their states: toggles, a focused input field, fills, buttons, a fade", 20,
                  [] { demo::DemoWidgets{}.Build(); }, nullptr});
    // Ready after 1 s and a video 2 s later (assets/config/services.json): the
    // picture is taken about a second into the video.
    registry.Add({"ad", "a rewarded video over the demo scene: dark backdrop, seconds left, Finish and Skip", 240, [] {
                      // 240 frames at 60 Hz are 4 s; 1 s until ready and 2 s until the video leave
                      // 1 s of playback.
                      demo::DemoScene{}.Build();
                      GameObject::Create("AdShot")->AddComponent<AdShotDirector>();
                  },
                  nullptr});
    AddGameShots(registry);
    return registry;
}

}  // namespace engine::frontend
