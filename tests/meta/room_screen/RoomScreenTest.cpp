/*
 * Runs the room screen over the real room catalogue and checks both what appears and what is
 * stored. A test first marks items as owned or pending, sets the stored room index or money, and
 * then calls Open(), which instantiates the prefab and fills manager_. The helpers that reach the
 * panel, its slots and the models go through manager_, so they need a screen that is open. Tests
 * that open several screens keep one preference store throughout, so ownership and purchases carry
 * over from case to case.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/variables/Variable.h"
#include "common/variables/VariableTypes.h"
#include "content/GameLayers.h"
#include "content/meta/RoomCatalogue.h"
#include "content/meta/RoomScreenPrefabs.h"
#include "meta/MetaTypes.h"
#include "meta/room_screen/ChoiceBehaviour.h"
#include "meta/room_screen/ChoiceManager.h"
#include "meta/room_screen/ItemSelector.h"
#include "meta/room_screen/RoomManager.h"
#include "meta/room_screen/RoomSelector.h"
#include "meta/rooms/LevelEndRoom.h"
#include "meta/rooms/RoomBehaviour.h"
#include "meta/rooms/RoomItem.h"
#include "platform/core/SceneManager.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Resources.h"
#include "platform/input/InputSystem.h"
#include "platform/input/VirtualInput.h"
#include "platform/physics/BoxCollider.h"
#include "platform/prefs/FilePrefsStore.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "support/TempDir.h"
#include "support/World.h"

namespace {

using Ambergrid::Variables::BoolVariable;
using Ambergrid::Variables::IntVariable;
using Ambergrid::Variables::Variable;

// The room screen over the shipped catalogue and a fresh preference file. The
// catalogue state is arranged first, then Open() builds the screen.
class RoomScreenTest : public ::testing::Test {
protected:
    // The order matters: the world comes first, then the registrations, then the asset root and
    // preference store, and last the variables and rooms that are loaded from them. The "Main"
    // scene holds just a marker object, so the tests that leave the screen have somewhere to
    // arrive.
    RoomScreenTest() {
        world_ = std::make_unique<testing_support::World>();
        Ambergrid::Variables::RegisterVariableTypes();
        RegisterMetaTypes();
        RegisterRoomScreenPrefabs();
        content::layers::RegisterGameLayers();
        engine::AssetDatabase::Current().SetRoot(BILLFOLD_SOURCE_DIR "/assets");
        engine::PlayerPrefs::Use(engine::FilePrefsStore::Open(dir_.path() / "prefs.json"));
        Variable::Initialize();
        rooms_ = LoadRoomsInPlayOrder();
        input().SetScreen(540, 960, 160.0f);
        world_->AddScene("Main", [](engine::Scene&) { GameObject::Create("MainMarker"); });
    }
    // Tearing the world down in the destructor body, before any member is destroyed, means that
    // rooms_ and the temporary directory with the preference file still exist while it shuts down.
    ~RoomScreenTest() override { world_.reset(); }

    static engine::VirtualInput& input() {
        return engine::Engine::Current().System<engine::InputSystem>().virtualInput();
    }
    // Both indices count from zero, the room in play order. Neither is range checked, so a test
    // must stay within the catalogue.
    LevelEndRoomItem* Item(int room, int item) {
        return rooms_[static_cast<std::size_t>(room)]->items[static_cast<std::size_t>(item)];
    }
    // Unlocked and placed, as after an earlier level end and scene load.
    void Own(int room, int item) {
        // One owned item is enough to make its room count as available, which is why several tests
        // own just item 0 of a room.
        Item(room, item)->SetUnlocked();
        Item(room, item)->SetPlaced();
    }
    BoolVariable* itemUnlocked() { return engine::Resources::Load<BoolVariable>("Variables/LevelEnd/ItemUnlocked"); }
    IntVariable* lastRoomIndex() { return engine::Resources::Load<IntVariable>("Variables/RoomScreen/LastRoomIndex"); }

    RoomManager& Open() {
        GameObject* root = world_->Build([] { return engine::Instantiate(*engine::Prefab::Find(kRoomScreenPrefab)); });
        manager_ = root->GetComponent<RoomManager>();
        // The two frames let the new screen start up before a test looks at it. The returned
        // reference and manager_ are good until the screen is destroyed; the next Open() replaces
        // manager_.
        world_->Step(2);
        return *manager_;
    }
    ChoiceManager& panel() { return *manager_->choiceManager; }
    ChoiceBehaviour& slot(int i) { return *panel().choices[static_cast<std::size_t>(i)]; }
    engine::Button& priceButton(int i) { return *slot(i).priceButton->GetComponent<engine::Button>(); }

    // A press and release on the model of `item` in the room in view.
    void TapModelOf(const LevelEndRoomItem* item) {
        // A failed ASSERT leaves this helper but not the calling test, so a missing model is
        // reported here and the test then carries on without a tap.
        RoomItem* model = ModelInView(item);
        ASSERT_NE(model, nullptr);
        auto* box = model->GetComponent<engine::BoxCollider>();
        // The tap position is worked out the way a player would see it: the middle of the collider
        // in world space, projected to pixels by the same camera the item selector uses. Adding
        // the box centre as a plain offset suits a model that is unrotated and at full size.
        const Vector3 centre = model->transform().position() + box->center;
        const Vector3 screen = manager_->itemSelector->cam->WorldToScreenPoint(centre);
        TapAt({screen.x, screen.y});
    }
    void TapAt(Vector2 px) {
        input().Press(px);
        // Press and release each get a frame of their own, so the input system sees the button go
        // down and come up as two separate events.
        world_->Step();
        input().Release();
        world_->Step();
    }
    // Finds the model by item, whichever variant it is. One item can have several models at once
    // while a variant is previewed, and those not on show are shrunk towards zero, so the scale
    // test picks the visible one. Returns null if the active room has none.
    RoomItem* ModelInView(const LevelEndRoomItem* item) {
        Transform& base = manager_->roomBehaviours[static_cast<std::size_t>(manager_->activeRoomIndex)]->transform();
        for (RoomItem* model : base.gameObject().GetComponentsInChildren<RoomItem>()) {
            if (model->levelEndRoomItem == item && model->transform().localScale().x > 0.5f) return model;
        }
        return nullptr;
    }

    testing_support::TempDir dir_;
    std::unique_ptr<testing_support::World> world_;
    std::vector<LevelEndRoom*> rooms_;
    RoomManager* manager_ = nullptr;
};

TEST_F(RoomScreenTest, PagingButtonsHideAtTheEndsAndForASingleRoom) {
    struct Case {
        int availableRooms;
        int lastRoom;
        bool left;
        bool right;
    };
    // The cases must not go down in room count, because ownership given in one case stays for the
    // next. With three rooms, index 0 has a neighbour on the right only, index 1 on both sides and
    // index 2 on the left only.
    const Case cases[] = {{1, 0, false, false}, {3, 0, false, true}, {3, 1, true, true}, {3, 2, true, false}};
    for (const Case& c : cases) {
        // Packs the case into two digits: three rooms with room 1 last seen is traced as 31.
        SCOPED_TRACE(c.availableRooms * 10 + c.lastRoom);
        for (int room = 0; room < c.availableRooms; ++room) Own(room, 0);
        lastRoomIndex()->SetValue(c.lastRoom);
        RoomManager& screen = Open();
        EXPECT_EQ(screen.availableRooms.size(), static_cast<std::size_t>(c.availableRooms));
        EXPECT_EQ(screen.activeRoomIndex, c.lastRoom);
        EXPECT_EQ(screen.roomSelector->leftButton->activeSelf(), c.left);
        EXPECT_EQ(screen.roomSelector->rightButton->activeSelf(), c.right);
        EXPECT_EQ(screen.roomTitleText->text(), rooms_[static_cast<std::size_t>(c.lastRoom)]->roomName);
        // The room in view stands at the origin, the next one a room distance to the left.
        EXPECT_FLOAT_EQ(screen.roomBehaviours[static_cast<std::size_t>(c.lastRoom)]->transform().position().x, 0.0f);
        // The frame after Destroy lets the old screen go before the next case builds another.
        Object::Destroy(&screen.gameObject());
        world_->Step();
    }
}

TEST_F(RoomScreenTest, ANewlyUnlockedItemIsPresentedInItsRoomAndCompletesIt) {
    for (int i = 0; i < 4; ++i) Own(0, i);
    Own(1, 0);
    Item(0, 4)->SetUnlocked();  // the last item of the first room, not yet placed
    itemUnlocked()->SetValue(true);
    // Room 1 is stored as the last one on purpose: the screen must still open on room 0, because a
    // pending unlock takes priority over the stored index.
    lastRoomIndex()->SetValue(1);

    RoomManager& screen = Open();
    EXPECT_EQ(screen.activeRoomIndex, 0);
    EXPECT_EQ(screen.currentItem, Item(0, 4));
    // Opening the screen is what places the item and clears the pending flag, with no tap needed.
    // The fifth placement also completes the room, as items 0 to 3 were placed beforehand.
    EXPECT_TRUE(Item(0, 4)->IsPlaced());
    EXPECT_FALSE(itemUnlocked()->Value());
    EXPECT_TRUE(rooms_[0]->IsCompleted());
    EXPECT_FALSE(panel().hidden);
    EXPECT_EQ(panel().item, Item(0, 4));
    // Variant 0 pops in where the room in view stands.
    RoomItem* shown = panel().choiceItems[0].Get();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->transform().parent(), screen.unlockedItemRoomBase.Get());
    // The variant grows in from a smaller scale, so its full size is checked after half a second
    // rather than right after opening.
    world_->StepSeconds(0.5f);
    EXPECT_NEAR(shown->transform().localScale().x, 1.0f, 1e-3f);
}

TEST_F(RoomScreenTest, PreviewingAnUnownedVariantThenClosingRestoresTheActiveOne) {
    Own(0, 0);
    RoomManager& screen = Open();
    ASSERT_TRUE(panel().hidden);
    TapModelOf(Item(0, 0));
    ASSERT_FALSE(panel().hidden);
    ASSERT_EQ(screen.currentItem, Item(0, 0));

    slot(1).OnSelected();  // a priced variant, not bought
    world_->StepSeconds(0.3f);
    RoomItem* active = panel().choiceItems[0].Get();
    // Held as a Ref and not as a raw pointer, because a Ref compares equal to null once its object
    // is destroyed. The check after HideUI() depends on that.
    Ref<RoomItem> preview = panel().choiceItems[1];
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(slot(1).preview);
    EXPECT_NEAR(preview->transform().localScale().x, 1.0f, 1e-3f);
    // The active model is shrunk rather than destroyed, so closing the panel can scale the same
    // object back up. The stored index stays 0 throughout, since a preview is not a choice.
    EXPECT_LT(active->transform().localScale().x, 0.01f);
    EXPECT_EQ(Item(0, 0)->activeItemIndex->Value(), 0);

    panel().HideUI();
    world_->StepSeconds(0.6f);
    EXPECT_EQ(preview, nullptr);  // removed with the panel
    EXPECT_NEAR(active->transform().localScale().x, 1.0f, 1e-3f);
    EXPECT_EQ(Item(0, 0)->activeItemIndex->Value(), 0);
}

TEST_F(RoomScreenTest, TappingTheSelectedItemOrEmptySpaceDoesNothing) {
    Own(0, 0);
    Own(0, 1);
    Open();
    TapModelOf(Item(0, 0));
    ASSERT_EQ(panel().item, Item(0, 0));
    // Counts every model in the room, whatever its size, so that a second tap which built another
    // copy would show up as a higher number.
    const std::size_t models = manager_->roomBehaviours[0]->gameObject().GetComponentsInChildren<RoomItem>().size();
    TapModelOf(Item(0, 0));
    TapAt({5.0f, 950.0f});  // the sky above the room
    EXPECT_EQ(panel().item, Item(0, 0));
    EXPECT_EQ(manager_->roomBehaviours[0]->gameObject().GetComponentsInChildren<RoomItem>().size(), models);
}

TEST_F(RoomScreenTest, APurchaseNeedsTheMoneyAndOwnsEveryPricedSlotOfTheItem) {
    Own(0, 0);
    const int price = Item(0, 0)->price;
    struct Case {
        int dollars;
        bool bought;
    };
    // The failing case must run first, because a purchase is stored and would still be there for
    // the next screen. One dollar short leaves the balance at price - 1; with price + 7 the
    // purchase leaves exactly 7.
    for (const Case c : {Case{price - 1, false}, Case{price + 7, true}}) {
        SCOPED_TRACE(c.dollars);
        engine::PlayerPrefs::SetInt("Dollars", c.dollars);
        RoomManager& screen = Open();
        TapModelOf(Item(0, 0));
        EXPECT_EQ(priceButton(1).interactable(), c.bought);
        // Invoking the event directly bypasses the interactable state, so the purchase code has to
        // check the balance itself.
        priceButton(1).onClick.Invoke();  // even a click that slips through changes nothing when short
        EXPECT_EQ(engine::PlayerPrefs::GetInt("Dollars", 0), c.bought ? 7 : c.dollars);
        EXPECT_EQ(screen.moneyAmountText->text(), std::to_string(c.bought ? 7 : c.dollars));
        EXPECT_EQ(Item(0, 0)->purchased->Value(), c.bought);
        // Buying a variant also makes it the active one, so the index moves from 0 to the bought
        // slot 1.
        EXPECT_EQ(Item(0, 0)->activeItemIndex->Value(), c.bought ? 1 : 0);
        Object::Destroy(&screen.gameObject());
        world_->Step();
    }
    // The shared flag: the priced slot shows as owned when the panel opens again.
    Open();
    // The model in view is now variant 1, which the helper still finds because it matches on the
    // item and not on the variant.
    TapModelOf(Item(0, 0));
    EXPECT_TRUE(slot(1).owned);
    EXPECT_TRUE(slot(1).ownedText->activeSelf());
    EXPECT_FALSE(slot(1).priceButton->activeSelf());
}

TEST_F(RoomScreenTest, LeavingSavesTheRoomInViewAndLoadsMain) {
    Own(0, 0);
    Own(1, 0);
    RoomManager& screen = Open();
    screen.roomSelector->OnButtonPressed(1);
    // The index changes as soon as the button is pressed, while the rooms are still sliding. Rooms
    // stand 20 units apart and paging forward moves the row to the right, so room 0 goes from 0 to
    // 20 as room 1 arrives at 0.
    EXPECT_EQ(screen.activeRoomIndex, 1);
    world_->StepSeconds(1.1f);
    EXPECT_NEAR(screen.roomBehaviours[1]->transform().position().x, 0.0f, 1e-3f);
    EXPECT_NEAR(screen.roomBehaviours[0]->transform().position().x, 20.0f, 1e-3f);

    screen.ContinueToHomeScreen();
    world_->StepSeconds(0.3f);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Main");
    EXPECT_EQ(lastRoomIndex()->Value(), 1);
}

TEST_F(RoomScreenTest, BeforeTheFirstUnlockTheScreenSaysHowRoomsComeAndStillLeaves) {
    // The stored index points at a room although none is available, so opening and leaving must
    // both work without an active room to look up.
    lastRoomIndex()->SetValue(2);
    RoomManager& screen = Open();
    EXPECT_TRUE(screen.availableRooms.empty());
    EXPECT_TRUE(screen.noRoomNotice->activeSelf());
    EXPECT_FALSE(screen.roomSelector->leftButton->activeSelf());
    EXPECT_FALSE(screen.roomSelector->rightButton->activeSelf());
    screen.ContinueToHomeScreen();
    world_->StepSeconds(0.3f);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Main");
}

TEST_F(RoomScreenTest, AStoredRoomIndexBeyondTheAvailableRoomsShowsTheLastOne) {
    Own(0, 0);
    Own(1, 0);
    // With two rooms available the highest index is 1, so a stored 7 is brought down to 1.
    lastRoomIndex()->SetValue(7);
    RoomManager& screen = Open();
    EXPECT_EQ(screen.activeRoomIndex, 1);
    EXPECT_EQ(screen.roomTitleText->text(), rooms_[1]->roomName);
}

}  // namespace
