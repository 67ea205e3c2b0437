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

std::string LevelPrefabName(int levelNumber) { return fmt::format("Level/{:02}", levelNumber); }

std::string LevelFilePath(int levelNumber) { return fmt::format("levels/Level{:02}", levelNumber); }

void RegisterLevelContent() {
    engine::RegisterType<LevelLayout>("LevelLayout");
    engine::RegisterAssetCheck("LevelLayout", [](const engine::DataAsset& asset, const nlohmann::json& document,
                                                 std::vector<engine::FieldProblem>& problems) {
        if (const auto* layout = dynamic_cast<const LevelLayout*>(&asset)) CheckLevelLayout(*layout, document, problems);
    });
    // Levels are built from the track objects' prefabs.
    run::RegisterTrackPrefabs();
    RegisterSceneryPrefabs();
    for (int number = 1; number <= kLevelCount; ++number) {
        const std::string name = LevelPrefabName(number);
        if (engine::Prefab::Find(name) != nullptr) continue;
        engine::Prefab::Register(name, [number]() -> GameObject* {
            const std::string file = LevelFilePath(number);
            const auto* layout = engine::AssetDatabase::Current().Load<LevelLayout>(file);
            if (layout == nullptr) {
                Debug::LogError(fmt::format("Level {} has no level file \"{}.json\"", number, file));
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
            Debug::LogError(fmt::format("Level {} has no level container \"Resources/{}\"", number, path));
        }
    }
    return containers;
}

}  // namespace content::levels
