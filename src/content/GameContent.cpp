/*
 * Runs the game's start-up registration in two steps. The first names the layers, then registers
 * the types, then the prefab recipes; the second sets up what belongs to one engine, its layers
 * and audio. Types go first because recipes can load typed assets while building, as the house
 * recipes do with their items.
 */
#include "content/GameContent.h"

#include "content/GameLayers.h"
#include "content/audio/GameSounds.h"
#include "content/levels/LevelPrefabs.h"
#include "content/arcade_idle/HousePrefabs.h"
#include "content/arcade_idle/PopUpPrefabs.h"
#include "content/arcade_idle/WalkerPrefabs.h"
#include "content/meta/BonusPrefabs.h"
#include "content/meta/LevelEndPrefabs.h"
#include "content/meta/MapPrefabs.h"
#include "content/meta/NamingPrefabs.h"
#include "content/meta/RoomPrefabs.h"
#include "content/meta/RoomScreenPrefabs.h"
#include "content/meta/StartScreenPrefabs.h"
#include "content/minigame/MinigamePrefabs.h"
#include "content/run/BillPrefabs.h"
#include "content/run/CharacterPrefabs.h"
#include "content/run/HudPrefabs.h"
#include "content/run/TrackPrefabs.h"
#include "content/shop/ShopPrefabs.h"
#include "meta/MetaTypes.h"
#include "minigame/MinigameTypes.h"
#include "run/level/RunTypes.h"
#include "shop/ShopTypes.h"

void RegisterGameContent() {
    content::layers::NameGameLayers();
    RegisterRunTypes();
    RegisterMetaTypes();
    RegisterMinigameTypes();
    // RegisterHousePrefabs below calls this again, so it must stay harmless when repeated.
    RegisterHouseAssetTypes();
    RegisterShopTypes();

    content::run::RegisterBillPrefabs();
    content::run::RegisterCharacterPrefabs();
    content::run::RegisterHudPrefabs();
    content::run::RegisterTrackPrefabs();
    content::levels::RegisterLevelContent();
    RegisterMinigamePrefabs();
    RegisterRoomPrefabs();
    RegisterRoomScreenPrefabs();
    RegisterLevelEndPrefabs();
    RegisterHousePrefabs();
    RegisterPopUpPrefabs();
    RegisterWalkerPrefabs();
    RegisterMapPrefabs();
    RegisterShopPrefabs();
    RegisterNamingPrefabs();
    RegisterStartScreenPrefabs();
    RegisterBonusPrefabs();
}

void ConfigureGameEngine() {
    // Sets the layer names once more, then turns off collisions between bills, a setting that each
    // engine needs for itself.
    content::layers::RegisterGameLayers();
    content::audio::RegisterGameAudio();
}
