/*
 * Turns numbered level files into prefabs that are built on demand. Registration sets up the
 * layout type, its check, the track and scenery prefabs, and one builder per level; no level file
 * is read at that point. When a level prefab is built, its builder loads the file, refuses a
 * layout that cannot be played and otherwise hands it to BuildLevel. The level containers are
 * loaded separately, by the same numbering.
 */
#include "content/levels/LevelPrefabs.h"

#include <fmt/format.h>

#include "content/levels/LevelBuilder.h"
#include "content/levels/LevelLayout.h"
#include "content/levels/LevelLayoutCheck.h"
#include "content/levels/SceneryPrefabs.h"
#include "content/run/TrackPrefabs.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/AssetValidator.h"
#include "platform/data/Resources.h"
#include "run/level/LevelDataContainer.h"

namespace content::levels {

namespace {

// What makes a loaded level file unfit to play (its field problems were logged
// when it loaded): no finish, or an object whose prefab was not found.
std::string UnplayableFault(const LevelLayout& layout) {
    // Written as a negation so that NaN is refused along with zero and negative lengths.
    if (!(layout.length > 0.0f)) return "it has no length above 0";
    for (std::size_t i = 0; i < layout.objects.size(); ++i) {
        if (layout.objects[i].prefab == nullptr) return fmt::format("objects[{}] has no known prefab", i);
    }
    return {};
}

}  // namespace

std::string LevelPrefabName(int levelNumber) { return fmt::format("Level/{:02}", levelNumber); }

std::string LevelFilePath(int levelNumber) { return fmt::format("levels/Level{:02}", levelNumber); }

void RegisterLevelContent() {
    engine::RegisterType<LevelLayout>("LevelLayout");
    // The check receives the asset as its base type; the cast finds the layout again, and an asset
    // of another type is passed over without a problem.
    engine::RegisterAssetCheck("LevelLayout", [](const engine::DataAsset& asset, const nlohmann::json& document,
                                                 std::vector<engine::FieldProblem>& problems) {
        if (const auto* layout = dynamic_cast<const LevelLayout*>(&asset)) CheckLevelLayout(*layout, document, problems);
    });
    // A broken level is named at start-up and skipped in play, not a reason to stop.
    engine::MarkAssetTypeSkippable("LevelLayout");
    // Levels are built from the track objects' prefabs.
    run::RegisterTrackPrefabs();
    RegisterSceneryPrefabs();
    for (int number = 1; number <= kLevelCount; ++number) {
        const std::string name = LevelPrefabName(number);
        // Tested per level, so a repeated call keeps the prefabs already there and still adds
        // those that are absent.
        if (engine::Prefab::Find(name) != nullptr) continue;
        // The number is captured by value because the builder runs after the loop has ended.
        engine::Prefab::Register(name, [number]() -> GameObject* {
            const std::string file = LevelFilePath(number);
            const auto* layout = engine::AssetDatabase::Current().Load<LevelLayout>(file);
            if (layout == nullptr) {
                Debug::LogError(fmt::format("Level {} has no level file \"{}.json\"", number, file));
                return nullptr;
            }
            // Only the first fault is named. The null result tells the caller that there is no
            // level to play, as for an absent file above.
            if (const std::string fault = UnplayableFault(*layout); !fault.empty()) {
                Debug::LogError(fmt::format("Level {} ({}.json) cannot be played: {}", number, file, fault));
                return nullptr;
            }
            return BuildLevel(*layout);
        });
    }
}

std::vector<LevelDataContainer*> LoadLevelContainersInPlayOrder() {
    std::vector<LevelDataContainer*> containers;
    for (int number = 1; number <= kLevelCount; ++number) {
        const std::string path = fmt::format("Levels/Level{:02}", number);
        if (auto* container = engine::Resources::Load<LevelDataContainer>(path)) {
            containers.push_back(container);
        } else {
            // An absent container leaves no gap: without level 3, level 4 takes index 2. A
            // position in the list equals the level number minus one only while all containers
            // load.
            Debug::LogError(fmt::format("Level {} has no level container \"Resources/{}\"", number, path));
        }
    }
    return containers;
}

}  // namespace content::levels
