#pragma once
#include "platform/core/Prefab.h"
#include "platform/data/DataAsset.h"
#include "platform/data/Reflect.h"
#include "platform/render/Material.h"

// The game's authored templates of effects and pop-ups, held by the game
// manager. Code reads shieldImpact, doorChangeEffect, textPf and emojiPf; the
// rest are kept for the designers' scenes.
class TemplateContainer : public engine::DataAsset {
public:
    engine::PrefabRef smokeParticle = nullptr;
    engine::PrefabRef verticalPlatform = nullptr;
    engine::PrefabRef selectEffect = nullptr;
    engine::PrefabRef winDoor = nullptr;
    engine::PrefabRef loseDoor = nullptr;
    engine::PrefabRef airFan = nullptr;
    engine::PrefabRef spinWheel = nullptr;
    engine::PrefabRef vacuum = nullptr;
    engine::PrefabRef obstacle = nullptr;
    engine::PrefabRef bank = nullptr;
    engine::Material* greenMoney = nullptr;
    engine::Material* goldMoney = nullptr;
    engine::PrefabRef emojiPf = nullptr;
    engine::PrefabRef textPf = nullptr;
    engine::PrefabRef doorChangeEffect = nullptr;
    engine::PrefabRef shieldImpact = nullptr;

    BILLFOLD_REFLECT(TemplateContainer, smokeParticle, verticalPlatform, selectEffect, winDoor,
                     loseDoor, airFan, spinWheel, vacuum, obstacle, bank, greenMoney, goldMoney,
                     emojiPf, textPf, doorChangeEffect, shieldImpact)
};
