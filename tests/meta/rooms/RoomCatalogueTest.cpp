/*
 * Checks the shipped room data and the progress that items keep in preferences. Start() builds a
 * whole new world over a preference file and returns the rooms; calling it again with the same
 * file name simulates a restart, and with a new name a fresh install. The tests cover the shape of
 * the catalogue, the counting of unlocked and placed items, the saving of flags, and the building
 * of an item's active variant as a model.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/variables/Variable.h"
#include "common/variables/VariableTypes.h"
#include "content/GameLayers.h"
#include "content/meta/RoomPrefabs.h"
#include "meta/MetaTypes.h"
#include "meta/rooms/LevelEndRoom.h"
#include "meta/rooms/RoomBehaviour.h"
#include "meta/rooms/RoomItem.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Resources.h"
#include "platform/physics/BoxCollider.h"
#include "platform/prefs/FilePrefsStore.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/MeshRenderer.h"
#include "support/TempDir.h"
#include "support/World.h"

namespace {

using Ambergrid::Variables::Variable;

// The shipped catalogue on a fresh preference file; Start() again is a restart.
class RoomCatalogueTest : public ::testing::Test {
protected:
    ~RoomCatalogueTest() override { world_.reset(); }

    std::vector<LevelEndRoom*> Start(const std::string& prefs = "prefs.json") {
        // The old world is destroyed before the new one is created, so the two never overlap.
        // Rooms and items from an earlier Start() must not be used afterwards; take them again
        // from the new result.
        world_.reset();
        world_ = std::make_unique<testing_support::World>();
        Ambergrid::Variables::RegisterVariableTypes();
        RegisterMetaTypes();
        RegisterRoomPrefabs();
        content::layers::RegisterGameLayers();
        engine::AssetDatabase::Current().SetRoot(BILLFOLD_SOURCE_DIR "/assets");
        engine::PlayerPrefs::Use(engine::FilePrefsStore::Open(dir_.path() / prefs));
        Variable::Initialize();
        return engine::Resources::LoadAll<LevelEndRoom>("Rooms");
    }

    testing_support::TempDir dir_;
    std::unique_ptr<testing_support::World> world_;
};

TEST_F(RoomCatalogueTest, EveryRoomHasFiveItemsOfThreeVariantsWithFlagsOfTheirOwn) {
    const std::vector<LevelEndRoom*> rooms = Start();
    ASSERT_GE(rooms.size(), 3u);
    std::set<std::string> flagNames;
    std::set<std::int32_t> flagHashes;
    std::size_t flags = 0;
    // Records one flag in three ways: by name, by hash and in a plain count. The sets drop
    // duplicates and the count does not, so equal sizes at the end prove that no two flags share a
    // name or a hash. Each room adds 1 + 5 * 5 = 26 flags. A failed ASSERT in here ends just this
    // call, not the test.
    auto keep = [&](const Variable* v) {
        ASSERT_NE(v, nullptr);
        ASSERT_TRUE(v->bindToPrefs) << v->name();
        flagNames.insert(v->name());
        flagHashes.insert(Variable::NameToHash(v->name()));
        ++flags;
    };
    for (LevelEndRoom* room : rooms) {
        EXPECT_FALSE(room->roomName.empty());
        ASSERT_NE(room->roomBaseTemplate, nullptr);
        keep(room->roomCompleted);
        ASSERT_EQ(room->items.size(), 5u) << room->roomName;
        for (const LevelEndRoomItem* item : room->items) {
            EXPECT_EQ(item->itemSprites.size(), 3u);
            EXPECT_EQ(item->itemTemplates.size(), 3u);
            EXPECT_FALSE(item->itemBGSprites.empty());
            EXPECT_GE(item->levelCountToUnlock, 1);
            EXPECT_GT(item->price, 0);
            // The casts give the list a single element type, since the fields are pointers to
            // different variable classes.
            for (const Variable* v : {static_cast<const Variable*>(item->placed), static_cast<const Variable*>(item->unlocked),
                                      static_cast<const Variable*>(item->purchased),
                                      static_cast<const Variable*>(item->rewardedWatched),
                                      static_cast<const Variable*>(item->activeItemIndex)}) {
                keep(v);
            }
        }
    }
    // Every flag is stored under its own key.
    EXPECT_EQ(flagNames.size(), flags);
    // Checked apart from the names, because two different names can still produce the same hash.
    EXPECT_EQ(flagHashes.size(), flags);
}

TEST_F(RoomCatalogueTest, UnlockedItemIndexCountsItemsBothUnlockedAndPlaced) {
    struct Case {
        int unlockedAndPlaced;
        bool nextUnlockedOnly;
        int expected;
    };
    int install = 0;
    // An item that is unlocked but not placed does not count: with items 0 and 1 complete and item
    // 2 just unlocked, the result is 2. When all five are complete the result is 5, one past the
    // last valid item index, so callers must check it before using it as an index.
    for (const Case c : {Case{0, false, 0}, Case{0, true, 0}, Case{2, true, 2}, Case{5, false, 5}}) {
        // Each case on a fresh install.
        LevelEndRoom* room = Start("prefs" + std::to_string(++install) + ".json").front();
        for (int i = 0; i < c.unlockedAndPlaced; ++i) {
            room->items[static_cast<std::size_t>(i)]->SetUnlocked();
            room->items[static_cast<std::size_t>(i)]->SetPlaced();
        }
        // Stays in range because the cases that set this have fewer than five complete items.
        if (c.nextUnlockedOnly) room->items[static_cast<std::size_t>(c.unlockedAndPlaced)]->SetUnlocked();
        EXPECT_EQ(room->GetUnlockedItemIndex(), c.expected) << c.unlockedAndPlaced;
        // Read after the call above, when the field must hold the same number that was returned.
        EXPECT_EQ(room->unlockedItemIndex, c.expected);
        EXPECT_EQ(room->GetLastPlacetItemIndex(), c.unlockedAndPlaced);
    }
}

TEST_F(RoomCatalogueTest, SettingAFlagThatIsAlreadySetStillFlushesTheStore) {
    LevelEndRoomItem* item = Start().front()->items.front();
    item->SetPlaced();
    item->activeItemIndex->SetValue(2);  // changed, not yet saved
    item->SetPlaced();                   // no change of its own, but it saves

    // Reopens the same preference file in a new world, so a value that lived just in memory would
    // be lost. The index 2 survives because the second SetPlaced() wrote the store out, although
    // the placed flag itself was already set.
    LevelEndRoomItem* reloaded = Start().front()->items.front();
    EXPECT_TRUE(reloaded->IsPlaced());
    EXPECT_EQ(reloaded->activeItemIndex->Value(), 2);
}

TEST_F(RoomCatalogueTest, TheActiveVariantIsBuiltAsATappableModelThatKnowsItsItem) {
    LevelEndRoom* room = Start().front();
    LevelEndRoomItem* item = room->items.front();
    // Variant 1 is chosen instead of the default 0, so a model that ignored the stored index would
    // fail the colour check below.
    item->SetActiveItemIndex(1);
    GameObject* base = engine::Instantiate(*room->roomBaseTemplate);
    ASSERT_NE(base, nullptr);
    EXPECT_NE(base->GetComponent<RoomBehaviour>(), nullptr);

    RoomItem* model = item->ShowActiveItem(base->transform());
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->levelEndRoomItem, item);
    EXPECT_EQ(model->transform().parent(), &base->transform());
    // The item layer and the box collider are what let a tap find the model, and levelEndRoomItem
    // leads from the model hit back to its catalogue entry.
    EXPECT_EQ(model->gameObject().layer(), content::layers::kItem);
    EXPECT_NE(model->GetComponent<engine::BoxCollider>(), nullptr);
    // The variant's colour is its picture's.
    const auto parts = model->gameObject().GetComponentsInChildren<engine::MeshRenderer>();
    // One matching part is enough, as a model may have other parts in other colours.
    EXPECT_TRUE(std::any_of(parts.begin(), parts.end(), [&](const engine::MeshRenderer* part) {
        return part->sharedMaterial()->color() == item->itemSprites[1]->color;
    }));
}

}  // namespace
