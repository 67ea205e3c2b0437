/*
 * Builds a small run level for tests, on a simulated world and a temporary asset folder that
 * belongs to one test. The constructor prepares the assets, services, prefabs and shared
 * variables; BuildRun then creates the scene objects, wires them together and hands back pointers
 * to them in a RunScene. A test steps the world once after BuildRun so that the first frame runs,
 * and may then call StartRun to begin play. The variables, events and materials created in the
 * constructor are the same ones the scene uses, so a test can set or read them through the
 * fixture.
 */
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/events/EventContext.h"
#include "common/events/EventExtensions.h"
#include "common/events/VoidEvent.h"
#include "common/pooling/Pooler.h"
#include "common/variables/BoolVariable.h"
#include "common/variables/IntVariable.h"
#include "common/variables/VariableTypes.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Resources.h"
#include "platform/animator/Animator.h"
#include "platform/input/InputSystem.h"
#include "platform/input/VirtualInput.h"
#include "platform/path/PathFollower.h"
#include "platform/path/SplinePath.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/services/HapticsRecorder.h"
#include "platform/services/RemoteConfigTable.h"
#include "platform/services/ServicesSystem.h"
#include "platform/ui/Text.h"
#include "content/GameLayers.h"
#include "content/run/BillPrefabs.h"
#include "content/run/CharacterPrefabs.h"
#include "content/run/HudPrefabs.h"
#include "content/run/RunPrefabNames.h"
#include "run/characters/PlayerCharacterScript.h"
#include "run/movement/EnvironmentController.h"
#include "run/track/FinishLine.h"
#include "run/state/GameManager.h"
#include "run/input/InputManager.h"
#include "run/level/LevelDataContainer.h"
#include "run/hud/CanvasHandler.h"
#include "run/level/LevelItems.h"
#include "run/level/LevelManager.h"
#include "run/wallet/CollectibleUIHandler.h"
#include "run/stack/MoneyTextureHolder.h"
#include "run/movement/MoveScript.h"
#include "run/movement/MySpline.h"
#include "run/stack/Stack.h"
#include "services/LevelCounter.h"
#include "support/World.h"

namespace runtest {

// Counts how often an event is raised. With a level variable attached it also notes the value at
// the latest raise, which shows whether the level number had already changed when the listeners
// ran. The listener is registered by address, so the counter must outlive the event's use of it.
struct EventCounter {
    int count = 0;
    int levelSeen = 0;
    Ambergrid::Variables::IntVariable* level = nullptr;
    void OnVoid(Events::VoidEvent&) {
        ++count;
        if (level != nullptr) levelSeen = level->Value();
    }
};

// The pieces of a small run scene that the tests reach into.
struct RunScene {
    // Plain pointers into the scene, null until BuildRun fills them. They own nothing and must not
    // be used after the fixture has dropped its world.
    LevelManager* levelManager = nullptr;
    GameManager* game = nullptr;
    InputManager* input = nullptr;
    MoveScript* move = nullptr;
    engine::PathFollower* follower = nullptr;
    engine::SplinePath* path = nullptr;
    Pooler* pool = nullptr;
    engine::Transform* holder = nullptr;
    engine::Transform* leftHand = nullptr;
    engine::Transform* rightHand = nullptr;
    // The HUD canvas, with the wallet on its root.
    CollectibleUIHandler* wallet = nullptr;
    CanvasHandler* hud = nullptr;
    PlayerCharacterScript* leftCharacter = nullptr;
    PlayerCharacterScript* rightCharacter = nullptr;
};

// Meant for designated initialisers such as {.level = 2, .startStackCount = 150}, which must name
// the fields in the order they are declared here.
struct RunOptions {
    int level = 1;  // 0: as the level counter stands
    // How many level data containers the level manager receives; they all point to the same level
    // prefab.
    int containers = 1;
    // Counts for each hand: at level 2, a value of 195 gives 10 + 2 x 195 = 400 bills in total.
    int startStackCount = 0;
    // A starting size and not a limit, since BuildRun marks the pool as expandable.
    int poolSize = 32;
    float finishZ = 50.0f;
    // Creates the couple's movement before the level manager (first frames then run in that order).
    bool movementFirst = false;
};

inline constexpr const char* kBillPrefab = content::run::kBill;
inline constexpr const char* kLevelPrefab = "RunTest.Level";
inline constexpr const char* kSceneryPrefab = "RunTest.Scenery";

// A world on an asset root of its own (the level counter and the active money
// skin), remote values in a table the test edits, haptics into a recorder.
class RunFixture : public ::testing::Test {
protected:
    explicit RunFixture(float frameStep = 1.0f / 60.0f) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Suite, test name and process id together keep tests that run at the same time out of
        // each other's folders.
        root_ = std::filesystem::temp_directory_path() /
                ("billfold-run-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" +
                 std::to_string(::getpid()));
        // Clears what an interrupted run with the same name and process id may have left; a folder
        // that does not exist is no error.
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "config");
        // Uses the project's own services settings, copied so that the test works on its private
        // folder. A missing source file throws here and fails the test.
        std::filesystem::copy_file(std::filesystem::path(BILLFOLD_SOURCE_DIR) / "assets" / "config" / "services.json",
                                   root_ / "config" / "services.json");
        // These files stand in the folder before anything loads the variables, and every test
        // begins with the values given here.
        WriteAsset("Variables/Level", {{"type", "IntVariable"}, {"name", "Level"}, {"editorValue", 1}});
        WriteAsset("Variables/Shop/ActiveMoneyIndex",
                   {{"type", "IntVariable"}, {"name", "ActiveMoneyIndex"}, {"editorValue", 0}});
        // Of the three variables written here, this is the one that asks to be bound to the prefs.
        WriteAsset("Variables/ChestKeyCount",
                   {{"type", "IntVariable"}, {"name", "ChestKeyCount"}, {"editorValue", 0}, {"bindToPrefs", true}});
        world_ = std::make_unique<testing_support::World>(1, frameStep);
        // From here on assets are looked up in the test's folder, so this has to come before the
        // first variable is loaded.
        engine::AssetDatabase::Current().SetRoot(root_);
        // The fixture keeps its own share of the table and the recorder, so a test can edit the
        // one and read the other while the services use them.
        remote_ = std::make_shared<engine::RemoteConfigTable>();
        haptics_ = std::make_shared<engine::HapticsRecorder>();
        services().UseRemoteConfig(remote_);
        services().UseHaptics(haptics_);
        RegisterPrefabs();
        Events::RegisterEventTypes();
        Ambergrid::Variables::RegisterVariableTypes();
        using engine::CreateInstance;
        // Created in memory and not loaded from the asset folder, so no file gives these objects a
        // starting value.
        levelMoneyAmount_ = CreateInstance<Ambergrid::Variables::IntVariable>();
        rateUsShown_ = CreateInstance<Ambergrid::Variables::BoolVariable>();
        levelMoneyMultiplier_ = CreateInstance<Ambergrid::Variables::IntVariable>();
        startStackCount_ = CreateInstance<Ambergrid::Variables::IntVariable>();
        levelCompleted_ = CreateInstance<Events::EventContext>();
        arcadeIdleStarted_ = CreateInstance<Events::EventContext>();
        platformMat_ = CreateInstance<engine::Material>();
        moneyMat_ = CreateInstance<engine::Material>();
        goldenMat_ = CreateInstance<engine::Material>();
    }
    // The world goes first, while its asset folder still exists. Left to the normal destruction of
    // members, it would go only after this body had already deleted the folder.
    ~RunFixture() override {
        world_.reset();
        std::filesystem::remove_all(root_);
    }

    // Runs for every fixture. The content registrations are repeated each time, while the two test
    // prefabs below are registered once.
    static void RegisterPrefabs() {
        content::layers::RegisterGameLayers();
        content::run::RegisterBillPrefabs();
        content::run::RegisterCharacterPrefabs();
        content::run::RegisterHudPrefabs();
        // Registered prefabs stay known from one test to the next in the same process. The scenery
        // prefab is registered right after the level prefab, so finding the level means both are
        // there.
        if (engine::Prefab::Find(kLevelPrefab) != nullptr) return;
        // The function runs for each instance, so every level gets fresh objects: a root with an
        // Items holder for the three items, and a finish beside it.
        engine::Prefab::Register(kLevelPrefab, [] {
            auto* level = engine::GameObject::Create("Level");
            auto* holder = engine::GameObject::Create("Items", &level->transform());
            holder->AddComponent<LevelItems>();
            // Out of z order on purpose: the level manager sorts them.
            for (float z : {30.0f, 10.0f, 60.0f}) {
                // Gives items at 30, 10 and 60, which sort to 10, 30, 60. The last one lies beyond
                // the finish line at 50.
                engine::GameObject::Create("Item", &holder->transform())->transform().SetPosition({0.0f, 0.0f, z});
            }
            auto* finish = engine::GameObject::Create("Finish", &level->transform());
            finish->AddComponent<FinishLine>();
            finish->transform().SetPosition({0.0f, 0.0f, 50.0f});
            return level;
        });
        engine::Prefab::Register(kSceneryPrefab, [] { return engine::GameObject::Create("Scenery"); });
    }

    // The level scene, wired as its builder would; its first frame has not run yet.
    RunScene BuildRun(const RunOptions& options = {}) {
        using namespace engine;
        // Zero leaves the counter alone, so a test can set or advance it before the scene is
        // built.
        if (options.level > 0) level()->SetValue(options.level);
        startStackCount_->SetValue(options.startStackCount);
        // Adds just the containers still lacking, because the list survives a second BuildRun in
        // the same test. Asking for one and later three creates two more.
        for (int i = static_cast<int>(containers_.size()); i < options.containers; ++i) {
            auto* container = CreateInstance<LevelDataContainer>();
            container->environmentTemplate = Prefab::Find(kLevelPrefab);
            containers_.push_back(container);
        }
        RunScene s;
        // All objects are created and wired within one Build call, so the fields set here are in
        // place before the first frame reads them.
        world().Build([&] {
            s.pool = world().CreateWith<Pooler>("Pooler");
            s.pool->templateObject = Prefab::Find(kBillPrefab);
            s.pool->poolSize = options.poolSize;
            s.pool->expandable = true;

            auto* env = world().CreateWith<EnvironmentController>("Environment");
            // One entry for each environment value from 0 to 4, all sharing the same empty
            // scenery. A further value would need a longer loop.
            for (int i = 0; i < 5; ++i) {
                MyEnvironment entry;
                entry.environment = static_cast<MyEnvironments>(i);
                entry.objects = Prefab::Find(kSceneryPrefab);
                env->myEnvironment.push_back(entry);
            }

            auto* pathObject = world().Create("Path");
            pathObject->AddComponent<MySpline>();
            s.path = pathObject->AddComponent<SplinePath>();
            s.path->type = PathType::Linear;
            // With linear interpolation the three points make a straight track along z, from 0 to
            // 40.
            for (float z : {0.0f, 30.0f, 40.0f}) {
                world().Create("Point", &pathObject->transform())->transform().SetPosition({0.0f, 0.0f, z});
            }

            // Kept as a function because it is called from one of two places, before or after the
            // level manager is created. The objects and their wiring are the same either way; just
            // the order of creation differs.
            const auto makeMovement = [&] {
                auto* couple = world().Create("Couple");
                s.follower = couple->AddComponent<PathFollower>();
                s.move = couple->AddComponent<MoveScript>();
                s.holder = &couple->transform();
                s.leftHand = &world().Create("LeftHand", s.holder)->transform();
                s.leftHand->SetLocalPosition({-2.0f, 1.0f, 0.0f});
                s.rightHand = &world().Create("RightHand", s.holder)->transform();
                s.rightHand->SetLocalPosition({2.0f, 1.0f, 0.0f});
                s.leftCharacter = Instantiate<PlayerCharacterScript>(*Prefab::Find(content::run::kLeftCharacter),
                                                                     {-2.0f, 0.0f, 0.0f}, Quaternion(1.0f, 0.0f, 0.0f, 0.0f), s.holder);
                s.rightCharacter = Instantiate<PlayerCharacterScript>(*Prefab::Find(content::run::kRightCharacter),
                                                                      {2.0f, 0.0f, 0.0f}, Quaternion(1.0f, 0.0f, 0.0f, 0.0f), s.holder);
                // The characters refer to each other, so both must exist before either link can be
                // set.
                s.leftCharacter->other = s.rightCharacter;
                s.rightCharacter->other = s.leftCharacter;
            };
            if (options.movementFirst) makeMovement();

            s.input = world().CreateWith<InputManager>("Input");
            s.hud = Instantiate<CanvasHandler>(*Prefab::Find(content::run::kRunHud));
            s.wallet = s.hud->GetComponent<CollectibleUIHandler>();
            WireKeyCount(*s.hud);

            s.levelManager = world().CreateWith<LevelManager>("LevelManager");
            // Takes the first options.containers entries and not the whole list, which may be
            // longer after an earlier BuildRun.
            s.levelManager->levelDataContainers.assign(containers_.begin(), containers_.begin() + options.containers);
            s.levelManager->level = level();
            s.levelManager->levelMoneyAmount = levelMoneyAmount_;
            s.levelManager->rateUsShown = rateUsShown_;
            s.levelManager->levelMoneyMultiplier = levelMoneyMultiplier_;
            s.levelManager->LevelCompletedEvent = levelCompleted_;
            s.levelManager->arcadeIdleStartedEvent = arcadeIdleStarted_;
            s.levelManager->platformMat = platformMat_;
            s.levelManager->collectibleUIHandler = s.wallet;
            s.levelManager->canvasHandler = s.hud;

            if (!options.movementFirst) makeMovement();
            // Set only here because, by default, the movement is created after the level manager;
            // at this point it exists in both orders.
            s.levelManager->playerMovement = s.move;

            // Comes last because it needs the hands, the holder and both characters, which
            // makeMovement has filled in by now.
            s.game = world().CreateWith<GameManager>("GameManager");
            s.game->leftHand = s.leftHand;
            s.game->rightHand = s.rightHand;
            s.game->playerHolder = s.holder;
            s.game->leftCharacter = s.leftCharacter;
            s.game->rightCharacter = s.rightCharacter;
            s.game->startStackCount = startStackCount_;
            s.game->activeMoneyIndex = activeMoneyIndex();
            s.game->moneyMat = moneyMat_;
            s.game->goldenMoneyMat = goldenMat_;
        });
        return s;
    }

    // Presses the play control and lets the 1 s start delay pass.
    void StartRun(RunScene& s) {
        // The 1.05 s leave a small margin past the delay: at the default step of 1/60 s that is 63
        // frames, where the delay takes 60.
        s.input->InputDown();
        world().StepSeconds(1.05f);
    }

    // The chest key variable of the asset root, for the HUD and its wallet.
    static void WireKeyCount(CanvasHandler& hud) {
        // The HUD and its wallet get the same variable object, so a change to the key count is
        // seen by both.
        hud.keyCount = engine::Resources::Load<Ambergrid::Variables::IntVariable>("Variables/ChestKeyCount");
        hud.GetComponent<CollectibleUIHandler>()->keyCount = hud.keyCount;
    }

    // The caption and the animated hand of the HUD's swipe tutorial.
    static std::string MechanicTutorialText(const RunScene& s) {
        return s.hud->mechanicTutorial->GetComponentInChildren<engine::Text>(true)->text();
    }
    static engine::Animator& TutorialHand(const RunScene& s) {
        // Finds the hand by position, as the second child of the tutorial object; reordering those
        // children in the prefab breaks this.
        return *s.hud->mechanicTutorial->transform().GetChild(1)->GetComponent<engine::Animator>();
    }

    // The side is -1 for the left hand and 1 for the right. The result is a copy, so a caller can
    // loop over it while bills leave the hand's own list.
    std::vector<Stack*> Hand(int side) const {
        std::vector<Stack*> out;
        for (const auto& bill : StackHandler::HandListOf(side)) out.push_back(bill.Get());
        return out;
    }
    static int ActiveBillCount() { return static_cast<int>(engine::FindObjectsOfType<Stack>().size()); }

    // The path is relative to Resources and has no extension: Variables/Level becomes
    // Resources/Variables/Level.json. Missing folders are created and an existing file is
    // replaced. The temporary stream closes at the end of its statement, so the file is complete
    // when this returns.
    void WriteAsset(const std::string& path, const nlohmann::json& document) {
        const auto file = root_ / "Resources" / (path + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << document.dump();
    }

    Ambergrid::Variables::IntVariable* level() { return LevelCounter::Variable(); }
    Ambergrid::Variables::IntVariable* activeMoneyIndex() {
        return engine::Resources::Load<Ambergrid::Variables::IntVariable>("Variables/Shop/ActiveMoneyIndex");
    }
    // The simulated pointer, for tests that swipe by pressing and moving instead of calling the
    // input manager.
    engine::VirtualInput& pointer() {
        return engine::Engine::Current().System<engine::InputSystem>().virtualInput();
    }
    testing_support::World& world() { return *world_; }
    engine::ServicesSystem& services() const { return engine::ServicesSystem::Current(); }
    engine::RemoteConfigTable& remote() { return *remote_; }
    engine::HapticsRecorder& haptics() { return *haptics_; }

    // Listens to the level-completed event, noting the level number it sees.
    EventCounter& CountLevelCompleted() {
        // The level is attached before the listener, so the first raise already records it. The
        // returned reference is to a member, so a test can keep it and read the count after later
        // steps.
        completedCounter_.level = level();
        Events::EventExtensions::AddListener(levelCompleted_, &completedCounter_, &EventCounter::OnVoid);
        return completedCounter_;
    }

private:
    std::filesystem::path root_;
    std::unique_ptr<testing_support::World> world_;
    std::shared_ptr<engine::RemoteConfigTable> remote_;
    std::shared_ptr<engine::HapticsRecorder> haptics_;
    // Grows across BuildRun calls and is never trimmed.
    std::vector<LevelDataContainer*> containers_;
    EventCounter completedCounter_;

protected:
    // Filled by the constructor and wired in by BuildRun. They are protected so that a test can
    // change an input or inspect a result without going through the scene.
    Ambergrid::Variables::IntVariable* levelMoneyAmount_ = nullptr;
    Ambergrid::Variables::BoolVariable* rateUsShown_ = nullptr;
    Ambergrid::Variables::IntVariable* levelMoneyMultiplier_ = nullptr;
    Ambergrid::Variables::IntVariable* startStackCount_ = nullptr;
    Events::EventContext* levelCompleted_ = nullptr;
    Events::EventContext* arcadeIdleStarted_ = nullptr;
    engine::Material* platformMat_ = nullptr;
    engine::Material* moneyMat_ = nullptr;
    engine::Material* goldenMat_ = nullptr;
};

}  // namespace runtest
