/*
 * Drives the character naming screen through simulated taps and keys and checks when it opens, how
 * a name is edited and when it is kept. Open() sets the level, builds the scene and runs its first
 * frames; Rename() then performs one whole edit, and Save() stands for a finished rewarded video.
 * An edit first reaches only the labels of the screen. The name variables, the runner characters'
 * labels and the preference store take it over on saving, while closing leaves them at the old
 * names.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/events/EventContext.h"
#include "common/variables/StringVariable.h"
#include "common/variables/Variable.h"
#include "common/variables/VariableTypes.h"
#include "content/GameLayers.h"
#include "content/meta/NamingPrefabs.h"
#include "content/run/CharacterPrefabs.h"
#include "content/run/RunPrefabNames.h"
#include "meta/naming/CharacterNamer.h"
#include "platform/animator/Animator.h"
#include "platform/animator/AnimatorController.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Resources.h"
#include "platform/input/InputSystem.h"
#include "platform/input/VirtualInput.h"
#include "platform/prefs/FilePrefsStore.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/services/EventRecorder.h"
#include "platform/services/RemoteConfigTable.h"
#include "platform/services/ServicesSystem.h"
#include "run/characters/PlayerCharacterScript.h"
#include "run/movement/CameraBehaviour.h"
#include "run/state/GameManager.h"
#include "services/LevelCounter.h"
#include "services/RewardedButton.h"
#include "shop/ShopTypes.h"
#include "support/TempDir.h"
#include "support/World.h"

namespace {

using Ambergrid::Variables::IntVariable;
using Ambergrid::Variables::StringVariable;
using Ambergrid::Variables::Variable;

constexpr const char* kCameraRig = "NamingTest.CameraRig";

// The naming screen prefab over the shipped name variables and a fresh
// preference file, wired to the two runner characters, a HUD and a start
// screen, with a camera rig whose animator has one state per view. The game
// state is there for its camera reference and stays switched off.
class NamingTest : public ::testing::Test {
protected:
    NamingTest() {
        world_ = std::make_unique<testing_support::World>();
        Ambergrid::Variables::RegisterVariableTypes();
        Events::RegisterEventTypes();
        RegisterShopTypes();
        RegisterNamingPrefabs();
        content::run::RegisterCharacterPrefabs();
        content::layers::RegisterGameLayers();
        engine::AssetDatabase::Current().SetRoot(BILLFOLD_SOURCE_DIR "/assets");
        remote_ = std::make_shared<engine::RemoteConfigTable>();
        services().UseRemoteConfig(remote_);
        // The directory is new for each test, so the names start at "Ava" and "Leo" whatever an
        // earlier test saved.
        engine::PlayerPrefs::Use(engine::FilePrefsStore::Open(dir_.path() / "prefs.json"));
        Variable::Initialize();
        input().SetScreen(540, 960, 160.0f);
        // The registry is looked up by name first, so a rig that an earlier fixture left
        // registered is used again instead of being added twice.
        if (engine::AnimatorController::Find(kCameraRig) == nullptr) {
            engine::AnimatorController rig(kCameraRig);
            const int layer = rig.AddLayer("Base");
            for (const char* view : {"Main", "StartCam", "NameCam", "LeftNameCam", "RightNameCam"}) {
                engine::AnimatorState state;
                state.name = view;
                state.loop = true;
                rig.AddState(layer, state);
            }
            engine::AnimatorController::Register(std::move(rig));
        }
    }
    ~NamingTest() override { world_.reset(); }

    CharacterNamer& Open(int level) {
        // The level is set before the scene is built, because the screen decides by itself at the
        // start whether to open.
        LevelCounter::Variable()->SetValue(level);
        world_->Build([&] {
            auto* rig = world_->CreateWith<CameraBehaviour>("CameraRig");
            camera_ = rig->gameObject().AddComponent<engine::Animator>();
            camera_->SetRuntimeAnimatorController(engine::AnimatorController::Find(kCameraRig));
            auto* game = world_->CreateWith<GameManager>("GameManager");
            game->cameraBehaviour = rig;
            game->SetEnabled(false);
            left_ = Instantiate<PlayerCharacterScript>(*Prefab::Find(content::run::kLeftCharacter));
            right_ = Instantiate<PlayerCharacterScript>(*Prefab::Find(content::run::kRightCharacter));
            // The characters get the same variables that leftName() and rightName() return, so a
            // test can compare the stored name with the one a character shows.
            left_->charName = leftName();
            right_->charName = rightName();
            hud_ = world_->Create("Hud");
            start_ = world_->Create("StartScreen");
            namer_ = engine::Instantiate(*engine::Prefab::Find(kNamingScreenPrefab))->GetComponent<CharacterNamer>();
            namer_->leftPScript = left_;
            namer_->rightPScript = right_;
            namer_->mainCanvas = hud_;
            namer_->startCanvas = start_;
        });
        // Naming becomes enabled two frames after the screen opens, so three frames leave a screen
        // that opened by itself ready for taps.
        world_->Step(3);
        return *namer_;
    }

    // Taps a character, replaces its name by typing, and presses Return.
    void Rename(engine::Button& tapArea, const std::string& name) {
        // The frame after the tap lets the input field open with the current name and take the
        // focus; the typing below depends on both.
        tapArea.Press();
        world_->Step();
        // One backspace for each character in the field clears it before the new name is typed:
        // "Ava" takes three. Counting bytes works because the field holds ASCII only.
        input().Type(std::string(namer_->inputField->text().size(), '\b') + name);
        world_->Step();
        input().PressKey(engine::KeyCode::Return);
        // Two frames let Return end the edit and bring the state back to 0. The tap areas stay
        // locked for longer, so a caller waits before the next rename.
        world_->Step(2);
    }
    // The success event is invoked directly, so no video has to run.
    void Save() { namer_->saveButton->GetComponent<RewardedButton>()->onSuccess.Invoke(); }

    std::string LeftLabel() const { return namer_->nameTextUIs[0]->text(); }
    std::string RightLabel() const { return namer_->nameTextUIs[1]->text(); }
    float SaveButtonY() const { return namer_->saveButton->anchoredPosition().y; }
    bool ScreenShown() const { return namer_->nameCanvas->activeSelf(); }
    // Compares the rig's current state on its first layer, so a camera view counts as shown once
    // the animator is in that state.
    bool View(const char* name) const { return camera_->GetCurrentAnimatorStateInfo(0).IsName(name); }
    static StringVariable* leftName() { return engine::Resources::Load<StringVariable>("Variables/Naming/LeftPName"); }
    static StringVariable* rightName() { return engine::Resources::Load<StringVariable>("Variables/Naming/RightPName"); }
    static engine::VirtualInput& input() {
        return engine::Engine::Current().System<engine::InputSystem>().virtualInput();
    }
    engine::ServicesSystem& services() const { return engine::ServicesSystem::Current(); }

    testing_support::TempDir dir_;
    std::unique_ptr<testing_support::World> world_;
    std::shared_ptr<engine::RemoteConfigTable> remote_;
    engine::Animator* camera_ = nullptr;
    PlayerCharacterScript* left_ = nullptr;
    PlayerCharacterScript* right_ = nullptr;
    GameObject* hud_ = nullptr;
    GameObject* start_ = nullptr;
    CharacterNamer* namer_ = nullptr;
};

TEST_F(NamingTest, OpensByItselfOnlyAtTheSecondLevelWhenSwitchedOn) {
    // The first case is the one that meets both conditions; each of the others breaks just one, by
    // a level above or below 2 or by the switch.
    const struct {
        int level;
        bool namingOn;
        bool opens;
    } cases[] = {{2, true, true}, {3, true, false}, {1, true, false}, {2, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + (c.namingOn ? " on" : " off"));
        remote_->Set("naming_on", c.namingOn ? 1 : 0);
        CharacterNamer& namer = Open(c.level);
        EXPECT_EQ(ScreenShown(), c.opens);
        // The HUD and the start screen show the opposite of the naming screen: they are hidden
        // while it is open and left alone when it does not open.
        EXPECT_EQ(hud_->activeSelf(), !c.opens);
        EXPECT_EQ(start_->activeSelf(), !c.opens);
        EXPECT_EQ(namer.isNamingEnabled, c.opens);
        EXPECT_EQ(namer.leftP->gameObject().activeSelf(), c.opens);
        EXPECT_EQ(namer.tutorial->activeSelf(), c.opens);
        EXPECT_EQ(View("NameCam"), c.opens);
        EXPECT_EQ(LeftLabel(), "Ava");
        EXPECT_EQ(RightLabel(), "Leo");
        // Each pass builds a full set of objects in the same world, so the old set is destroyed
        // and a frame is run before the next one.
        for (GameObject* go : {hud_, start_, &namer.gameObject(), &left_->gameObject(), &right_->gameObject(),
                               &camera_->gameObject(), &GameManager::Instance()->gameObject()}) {
            Object::Destroy(go);
        }
        world_->Step();
    }
}

TEST_F(NamingTest, TheDisplayModelsWearTheSelectedCoupleSkin) {
    engine::Resources::Load<IntVariable>("Variables/Shop/ActiveCoupleIndex")->SetValue(4);
    // At level 5 the screen does not open by itself, which leaves the opening to the explicit call
    // below.
    CharacterNamer& namer = Open(5);
    namer.OpenNaming();
    for (const NameCharacterSelector* model : {namer.leftP.Get(), namer.rightP.Get()}) {
        ASSERT_EQ(model->characters.size(), 6u);
        // With index 4 selected, the fifth of the six models is on and the other five are off.
        for (std::size_t i = 0; i < model->characters.size(); ++i) EXPECT_EQ(model->characters[i]->activeSelf(), i == 4) << i;
    }
    EXPECT_FALSE(namer.isNamingEnabled);
    world_->Step(2);
    EXPECT_TRUE(namer.isNamingEnabled) << "two frames after opening";
}

TEST_F(NamingTest, TypingShowsOnTheLabelAndAChangedNameBringsTheSaveButton) {
    // No naming_on value is set in this test, and the screen still opens at level 2.
    CharacterNamer& namer = Open(2);
    EXPECT_FLOAT_EQ(SaveButtonY(), CharacterNamer::kSaveButtonParkedY);
    namer.rightButton->Press();
    world_->Step();
    // State 1 belongs to editing the right name, and 0 means that no name is being edited.
    EXPECT_EQ(namer.state, 1);
    EXPECT_TRUE(View("RightNameCam"));
    EXPECT_TRUE(namer.inputField->gameObject().activeSelf());
    EXPECT_TRUE(namer.inputField->isFocused());
    EXPECT_EQ(namer.inputField->text(), "Leo");
    // The other character cannot be tapped during an edit, so two names are never edited at once.
    EXPECT_FALSE(namer.leftButton->interactable());
    EXPECT_FALSE(namer.tutorial->activeSelf());
    // The field already holds "Leo", so one more letter makes "Leon"; the label follows before
    // Return is pressed.
    input().Type("n");
    world_->Step();
    EXPECT_EQ(RightLabel(), "Leon");
    EXPECT_EQ(LeftLabel(), "Ava");
    input().PressKey(engine::KeyCode::Return);
    world_->Step(2);
    EXPECT_EQ(namer.state, 0);
    EXPECT_FALSE(namer.inputField->gameObject().activeSelf());
    EXPECT_TRUE(View("NameCam"));
    EXPECT_FALSE(namer.leftButton->interactable()) << "the tap areas wait 0.25 s";
    world_->StepSeconds(0.3f);
    EXPECT_TRUE(namer.leftButton->interactable());
    EXPECT_TRUE(namer.tutorial->activeSelf());
    // Together with the wait above, 0.6 seconds have passed since the edit ended, enough for the
    // save button to reach its shown position exactly.
    world_->StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(SaveButtonY(), CharacterNamer::kSaveButtonShownY);
}

TEST_F(NamingTest, RetypingTheSavedNameBringsNoSaveButton) {
    CharacterNamer& namer = Open(2);
    Rename(*namer.leftButton, "Ava");
    // The same 0.6 seconds bring the button up in the test above, so a button still parked here
    // was not merely late.
    world_->StepSeconds(0.6f);
    // The edit did clear and retype the field, so what counts is whether the final name differs
    // from the saved one.
    EXPECT_FALSE(namer.CheckNameChange());
    EXPECT_FLOAT_EQ(SaveButtonY(), CharacterNamer::kSaveButtonParkedY);
}

TEST_F(NamingTest, TheFieldTakesTwentyPrintableAsciiCharacters) {
    const struct {
        std::string typed;
        std::string shown;
    } cases[] = {
        {"abcdefghijklmnopqrstu", "abcdefghijklmnopqrst"},  // the 21st is refused
        {"Zo\xC3\xA9\t\x01!", "Zo!"},                      // an accented letter, a tab, a control byte
        {"<b>Mia</b>", "<b>Mia</b>"},                        // stored and shown as typed
    };
    CharacterNamer& namer = Open(2);
    EXPECT_EQ(namer.inputField->characterLimit(), 20);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        Rename(*namer.leftButton, c.typed);
        EXPECT_EQ(LeftLabel(), c.shown);
        // The tap areas unlock 0.25 seconds after an edit, and the next rename needs them.
        world_->StepSeconds(0.3f);
    }
    // The three edits share one screen, so saving stores the last of them.
    Save();
    EXPECT_EQ(leftName()->Value(), "<b>Mia</b>");
}

TEST_F(NamingTest, NamesAreKeptOnlyThroughTheRewardedVideo) {
    CharacterNamer& namer = Open(2);
    Rename(*namer.leftButton, "Zoe");
    // The right name can be tapped only after the tap areas have unlocked again.
    world_->StepSeconds(0.3f);
    Rename(*namer.rightButton, "Max");
    world_->StepSeconds(0.6f);

    // Closing keeps the old names: the characters show them, the store keeps them.
    namer.CloseNaming();
    world_->Step();
    EXPECT_FALSE(ScreenShown());
    EXPECT_TRUE(hud_->activeSelf());
    EXPECT_TRUE(start_->activeSelf());
    EXPECT_TRUE(View("StartCam"));
    EXPECT_FLOAT_EQ(SaveButtonY(), CharacterNamer::kSaveButtonParkedY);
    EXPECT_EQ(leftName()->Value(), "Ava");
    EXPECT_EQ(left_->nameText->text(), "Ava");
    EXPECT_EQ(right_->nameText->text(), "Leo");
    EXPECT_EQ(LeftLabel(), "Zoe") << "unsaved edits stay on the labels";
    EXPECT_TRUE(services().recorder()->Named("analytics", "save_name_rw").empty());

    // The event is expected to carry one level less than the counter, so 6 here is reported as 5.
    LevelCounter::Variable()->SetValue(6);
    namer.OpenNaming();
    // Nothing is typed after reopening: the saved names are the edits that stayed on the labels.
    // No frame runs before the checks either, so saving has to store the names, update the
    // characters and close the screen within the callback.
    Save();
    EXPECT_EQ(leftName()->Value(), "Zoe");
    EXPECT_EQ(rightName()->Value(), "Max");
    EXPECT_EQ(left_->nameText->text(), "Zoe");
    EXPECT_EQ(right_->nameText->text(), "Max");
    EXPECT_FALSE(ScreenShown());
    const auto sent = services().recorder()->Named("analytics", "save_name_rw");
    // One event covers both names, as they are saved together.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->level, 5);
    EXPECT_TRUE(engine::PlayerPrefs::HasKey(leftName()->PrefsKey()));
    // A key in the store and a variable that is no longer dirty show that the name was written
    // out, not just changed in memory.
    EXPECT_FALSE(leftName()->IsDirty());
}

TEST_F(NamingTest, ClosingWhileTypingEndsTheEditWithoutReopeningTheView) {
    CharacterNamer& namer = Open(2);
    namer.leftButton->Press();
    world_->Step();
    input().Type("x");
    world_->Step();
    // Return is never pressed, so closing has to end the edit itself and drop the typed "x".
    namer.CloseNaming();
    // The wait runs well past the 0.25 seconds after which a finished edit unlocks the tap areas,
    // so a delayed step that brought back the naming view or the tap areas would show in the
    // checks below.
    world_->StepSeconds(0.6f);
    EXPECT_EQ(namer.state, 0);
    EXPECT_FALSE(namer.inputField->gameObject().activeSelf());
    EXPECT_TRUE(View("StartCam"));
    EXPECT_FALSE(namer.leftButton->interactable());
    EXPECT_FALSE(namer.rightButton->interactable());
    EXPECT_EQ(left_->nameText->text(), "Ava");
}

}  // namespace
