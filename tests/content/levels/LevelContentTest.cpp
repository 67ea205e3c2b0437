/*
 * Checks the shipped levels both as layout files and as built objects. The fixture registers types
 * and prefabs, then points the asset database at the shipped assets. Tests read a layout, build
 * the matching level prefab and compare or measure what stands in it. Where levels are built in a
 * loop, each is destroyed and the world stepped before the next, so their objects never mix. The
 * last test needs no world: it runs the asset validator on a temporary copy, first intact and then
 * with a broken level added.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "common/CommonLibrary.h"
#include "content/GameContent.h"
#include "content/levels/LevelBuilder.h"
#include "content/levels/LevelLayout.h"
#include "content/levels/LevelPrefabs.h"
#include "content/levels/SceneryPrefabs.h"
#include "minigame/MinigameSettings.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/AssetValidator.h"
#include "platform/data/Resources.h"
#include "platform/physics/Collider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "run/gates/DoorScript.h"
#include "run/level/LevelDataContainer.h"
#include "run/level/LevelItems.h"
#include "run/movement/EnvironmentController.h"
#include "run/movement/PlatformScript.h"
#include "run/track/FinalItem.h"
#include "run/track/FinishLine.h"
#include "run/track/MechanicTutorialScript.h"
#include "support/TempDir.h"
#include "support/World.h"

namespace {

namespace fs = std::filesystem;
using content::levels::kLevelCount;
using content::levels::LevelLayout;

// Taken from a compile-time macro, not from the working directory.
const fs::path kAssets = fs::path(BILLFOLD_SOURCE_DIR) / "assets";

// Shared by the fixture, which runs it for each test, and by the validation test, so it may be
// called repeatedly in one process.
void RegisterEverything() {
    Ambergrid::RegisterCommonLibraryTypes();
    RegisterGameContent();
}

// Where an object and everything under it is drawn or can be met, in world space.
Bounds Footprint(const GameObject& go) {
    // Starts as a single point at the object's position, so even an object with no mesh and no
    // collider has a place.
    Bounds footprint{go.transform().position(), Vector3(0.0f)};
    for (const auto* renderer : go.GetComponentsInChildren<engine::MeshRenderer>(true)) {
        if (renderer->mesh != nullptr) footprint.Encapsulate(renderer->bounds());
    }
    for (const auto* collider : go.GetComponentsInChildren<engine::Collider>(true)) {
        footprint.Encapsulate(collider->bounds());
    }
    return footprint;
}

// The shipped levels built in a world over the shipped assets.
class LevelContentTest : public ::testing::Test {
protected:
    LevelContentTest() {
        RegisterEverything();
        ConfigureGameEngine();
        // Set after the world exists, as the database used is the one current at that moment.
        engine::AssetDatabase::Current().SetRoot(kAssets);
    }

    static const LevelLayout& Layout(int n) {
        const auto* layout = engine::AssetDatabase::Current().Load<LevelLayout>(content::levels::LevelFilePath(n));
        // A non-fatal check, because the fatal ones only compile in functions returning void. The
        // static empty layout gives the caller something valid to refer to after a failed load.
        EXPECT_NE(layout, nullptr) << "level " << n;
        static const LevelLayout empty;
        return layout != nullptr ? *layout : empty;
    }

    // Returns null after recording a failure, so callers assert on the result before using it.
    GameObject* Build(int n) {
        const engine::Prefab* prefab = engine::Prefab::Find(content::levels::LevelPrefabName(n));
        EXPECT_NE(prefab, nullptr) << "level " << n;
        if (prefab == nullptr) return nullptr;
        return world_.Build([&] { return engine::Instantiate(*prefab); });
    }

    // Collects the direct children of the level's item holder in child order, and gives an empty
    // list when there is no holder. One test below relies on that order matching the layout file.
    static std::vector<GameObject*> Items(const GameObject& level) {
        std::vector<GameObject*> items;
        if (const auto* holder = level.GetComponentInChildren<LevelItems>(true)) {
            for (Transform* child : holder->transform().children()) items.push_back(&child->gameObject());
        }
        return items;
    }

    testing_support::World world_;
};

TEST_F(LevelContentTest, EveryLevelBuildsFromItsPrefabWithItsFinishAtItsLengthAndItsObjectsInPlace) {
    const std::vector<LevelDataContainer*> containers = content::levels::LoadLevelContainersInPlayOrder();
    ASSERT_EQ(containers.size(), static_cast<std::size_t>(kLevelCount)) << world_.log().Dump();
    for (int n = 1; n <= kLevelCount; ++n) {
        // Containers are indexed from 0 and levels counted from 1, hence the n - 1 below.
        SCOPED_TRACE("level " + std::to_string(n));
        EXPECT_EQ(containers[static_cast<std::size_t>(n - 1)]->environmentTemplate,
                  engine::Prefab::Find(content::levels::LevelPrefabName(n)));
        const LevelLayout& layout = Layout(n);
        GameObject* level = Build(n);
        ASSERT_NE(level, nullptr);

        const auto* finish = level->GetComponentInChildren<FinishLine>(true);
        ASSERT_NE(finish, nullptr);
        EXPECT_EQ(finish->transform().position(), Vector3(0.0f, 0.0f, layout.length));
        const auto* decoration = level->GetComponentInChildren<FinalItem>(true);
        ASSERT_NE(decoration, nullptr);
        EXPECT_FLOAT_EQ(decoration->transform().position().z, layout.length);

        // The road runs from behind the start to the finish, its texture repeating along it.
        float roadEnd = 0.0f;
        for (const auto* piece : level->GetComponentsInChildren<PlatformScript>(true)) {
            ASSERT_NE(piece->rend, nullptr);
            const Bounds b = piece->rend->bounds();
            // Every piece has to begin behind the start line at z 0; the furthest end among them
            // is kept as the end of the road.
            EXPECT_LT(b.min().z, 0.0f);
            roadEnd = std::max(roadEnd, b.max().z);
        }
        // The road must reach the finish and may run at most one unit past it. With no pieces at
        // all, the end stays 0 and this fails for a level of positive length.
        EXPECT_GE(roadEnd, layout.length);
        EXPECT_LE(roadEnd, layout.length + 1.0f);

        const std::vector<GameObject*> items = Items(*level);
        // Fatal on a mismatch, because the loop below uses one index for both lists.
        ASSERT_EQ(items.size(), layout.objects.size());
        for (std::size_t i = 0; i < items.size(); ++i) {
            const content::levels::LevelObject& object = layout.objects[i];
            SCOPED_TRACE("object " + std::to_string(i) + " " + object.prefab->name());
            EXPECT_EQ(items[i]->name(), object.prefab->name());
            EXPECT_EQ(items[i]->transform().position(), object.position);
            // The file's operand reached the gate.
            if (object.overrides.contains("DoorScript") && object.overrides["DoorScript"].contains("value")) {
                // Only overrides keyed directly by DoorScript are compared; those nested under a
                // child's name pass by.
                const auto* door = items[i]->GetComponent<DoorScript>();
                ASSERT_NE(door, nullptr);
                EXPECT_EQ(door->value, object.overrides["DoorScript"]["value"].get<int>());
            }
        }
        // The step lets the destruction finish before the next level is built.
        engine::Object::Destroy(level);
        world_.Step();
    }
    // Checked once at the end, so an error logged by any of the levels counts.
    EXPECT_EQ(world_.log().Count(engine::LogLevel::Error), 0) << world_.log().Dump();
}

TEST_F(LevelContentTest, TheFirstLevelTeachesTheSwipeWithTheTutorialTriggerAndAddGatesOnly) {
    GameObject* level = Build(1);
    ASSERT_NE(level, nullptr);
    const auto triggers = level->GetComponentsInChildren<MechanicTutorialScript>(true);
    // Exactly one trigger, which makes the index 0 below valid.
    ASSERT_EQ(triggers.size(), 1u);
    // After the leftward step is put away (z 50) and before the rightward one would be (z 100).
    const float z = triggers[0]->transform().position().z;
    EXPECT_GT(z, 50.0f);
    EXPECT_LT(z, 100.0f);
    const auto doors = level->GetComponentsInChildren<DoorScript>(true);
    ASSERT_GE(doors.size(), 4u);
    int left = 0;
    int right = 0;
    for (const DoorScript* door : doors) {
        EXPECT_EQ(door->doorType, DoorType::Add);
        EXPECT_GT(door->value, 0);
        // The sign of x decides the lane: negative is left, and zero counts as right.
        const float x = door->transform().position().x;
        (x < 0.0f ? left : right) += 1;
        // The rightward step comes with the trigger: right-hand gates only after it.
        if (x >= 0.0f) {
            EXPECT_GT(door->transform().position().z, z);
        }
    }
    EXPECT_GT(left, 0);
    EXPECT_GT(right, 0);
}

TEST_F(LevelContentTest, LengthsRiseFromAbout150To400) {
    float previous = 0.0f;
    for (int n = 1; n <= kLevelCount; ++n) {
        const float length = Layout(n).length;
        // Equal neighbours pass, so a level may be as long as the one before it but not shorter.
        EXPECT_GE(length, previous) << "level " << n;
        previous = length;
    }
    EXPECT_NEAR(Layout(1).length, 150.0f, 10.0f);
    EXPECT_NEAR(Layout(kLevelCount).length, 400.0f, 10.0f);
}

TEST_F(LevelContentTest, EachKindIsIntroducedInItsOwnLevelAndBanksAndShieldsStayOnceMet) {
    // The order in which the game teaches its gates and hazards.
    const std::vector<std::pair<std::string, int>> introduced = {
        {"AddGate", 1},      {"TutorialTrigger", 1}, {"SubtractGate", 2}, {"MultiplyGate", 3}, {"DivideGate", 4},
        {"Barrier", 5},      {"Bank", 6},            {"SawWheel", 7},     {"ShieldPickUp", 8}, {"Vacuum", 9},
        {"MovingGate", 10},  {"AirFan", 11},         {"StumbleBlock", 12}, {"GoldGate", 13},   {"GambleGate", 14},
        {"FlippingGate", 15}, {"GateChanger", 16},   {"Axe", 17},         {"SpinningPart", 18}, {"LotteryGate", 19},
        {"IconGate", 20},    {"JumpPad", 21},        {"ShieldGate", 22},
    };
    // The first map holds the level in which a kind first appears, the second how many of it stand
    // there.
    std::map<std::string, int> first;
    std::map<std::string, int> inFirst;
    for (int n = 1; n <= kLevelCount; ++n) {
        std::map<std::string, int> here;
        bool leftLane = false;
        bool rightLane = false;
        for (const auto& object : Layout(n).objects) {
            ASSERT_NE(object.prefab, nullptr) << "level " << n;
            ++here[object.prefab->name()];
            (object.position.x < 0.0f ? leftLane : rightLane) = true;
        }
        EXPECT_TRUE(leftLane && rightLane) << "level " << n << " uses both lanes";
        for (const auto& [name, count] : here) {
            // emplace inserts only a name not yet present, so the earliest level stays. Bank goes
            // in at level 6 with its count, and from level 7 on the insertion fails and changes
            // nothing.
            if (first.emplace(name, n).second) inFirst[name] = count;
        }
        if (n >= 6) {
            EXPECT_GT(here["Bank"], 0) << "level " << n;
        }
        if (n >= 8) {
            // Indexing a map adds missing names with count 0, so these lookups must come after the
            // loop above. Placed before it, ShieldGate would be recorded as introduced in level 8
            // instead of 22.
            EXPECT_GT(here["ShieldPickUp"] + here["ShieldGate"], 0) << "level " << n;
        }
    }
    // Catches a kind that the levels use but the table lacks. It comes before the loop because
    // looking up an absent name there would add it and change the size.
    EXPECT_EQ(first.size(), introduced.size()) << "a kind no level introduces";
    for (const auto& [name, level] : introduced) {
        // A kind that never appeared reads as level 0 and so fails.
        EXPECT_EQ(first[name], level) << name;
        // A new kind is met more than once in the level that brings it (the tutorial trigger is the exception).
        if (name != "TutorialTrigger" && level > 1) {
            EXPECT_GE(inFirst[name], 2) << name;
        }
    }
}

TEST_F(LevelContentTest, NoTwoObjectsOfALaneOverlap) {
    for (int n = 1; n <= kLevelCount; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        GameObject* level = Build(n);
        ASSERT_NE(level, nullptr);
        // First frames move saws, vacuums and axes to their places; colliders settle with the physics.
        world_.Step(3);
        std::vector<std::pair<const GameObject*, Bounds>> footprints;
        for (GameObject* item : Items(*level)) {
            Bounds b = Footprint(*item);
            // A sliding gate sweeps across both lanes.
            if (const auto* door = item->GetComponentInChildren<DoorScript>(true); door != nullptr && door->movingDoor) {
                // Widens only the x range to the full track, from minus half the width to plus
                // half; height and depth stay as measured.
                b.SetMinMax({-0.5f * content::levels::kTrackWidth, b.min().y, b.min().z},
                            {0.5f * content::levels::kTrackWidth, b.max().y, b.max().z});
            }
            footprints.emplace_back(item, b);
        }
        for (std::size_t i = 0; i < footprints.size(); ++i) {
            // Starting at i + 1 compares each pair once and never an object with itself.
            for (std::size_t j = i + 1; j < footprints.size(); ++j) {
                const Bounds& a = footprints[i].second;
                const Bounds& b = footprints[j].second;
                // Two boxes share a lane when their x ranges overlap by more than 0.05, so boxes
                // that merely touch at the middle do not count.
                const bool sameLane = std::min(a.max().x, b.max().x) - std::max(a.min().x, b.min().x) > 0.05f;
                // The later start minus the earlier end. Ranges 10 to 12 and 15 to 16 give 15 - 12
                // = 3, while 10 to 12 and 11 to 16 give -1, an overlap. Objects sharing a lane
                // need at least 1.
                const float gap = std::max(a.min().z, b.min().z) - std::min(a.max().z, b.max().z);
                EXPECT_TRUE(!sameLane || gap >= 1.0f)
                    << footprints[i].first->name() << " at z " << a.center.z << " and " << footprints[j].first->name()
                    << " at z " << b.center.z << " are " << gap << " apart";
            }
        }
        engine::Object::Destroy(level);
        world_.Step();
    }
}

TEST_F(LevelContentTest, MinigameLevelsLeaveTheCourseBeyondTheFinishFree) {
    const auto* settings = engine::Resources::Load<MinigameSettings>("Minigame/MinigameSettings");
    ASSERT_NE(settings, nullptr);
    // The course: its areas forward of the finish, the tower steering within xLimit, walls reaching past it.
    const float courseLength = 1.0f + settings->platformAreaLength * settings->platformAreaCount;
    // Half the width kept free on either side of the centre line: the steering limit plus 2 units.
    const float courseHalfWidth = settings->xLimit + 2.0f;
    int minigames = 0;
    for (int n = 1; n <= kLevelCount; ++n) {
        if (!settings->HasMinigame(n)) continue;
        ++minigames;
        SCOPED_TRACE("level " + std::to_string(n));
        const float length = Layout(n).length;
        GameObject* level = Build(n);
        ASSERT_NE(level, nullptr);
        world_.Step(3);
        std::vector<const GameObject*> standing;
        for (const GameObject* item : Items(*level)) standing.push_back(item);
        // The decoration at the finish is not among the items, so it is added to be measured with
        // them.
        standing.push_back(&level->GetComponentInChildren<FinalItem>(true)->gameObject());
        for (const GameObject* object : standing) {
            const Bounds b = Footprint(*object);
            // Blocked means reaching past the finish, starting before the end of the course and
            // overlapping its width, all three together. The comparisons are strict, so an object
            // that ends exactly at the finish line is still clear.
            const bool inCourse = b.max().z > length && b.min().z < length + courseLength &&
                                  b.max().x > -courseHalfWidth && b.min().x < courseHalfWidth;
            EXPECT_FALSE(inCourse) << object->name() << " reaches from z " << b.min().z << " to " << b.max().z;
        }
        engine::Object::Destroy(level);
        world_.Step();
    }
    // Also shows that the loop did check levels and did not skip them all.
    EXPECT_EQ(minigames, 8);
}

TEST_F(LevelContentTest, FiveScenerySetsWithTheirOwnColoursAndFogKeepTheTrackClear) {
    EnvironmentController* controller = world_.Build([&] { return world_.CreateWith<EnvironmentController>("Environment"); });
    content::levels::FillEnvironments(*controller);
    ASSERT_EQ(controller->myEnvironment.size(), 5u);
    std::vector<Color> fogs;
    std::vector<Color> grounds;
    for (int i = 0; i < 5; ++i) {
        const MyEnvironment& entry = controller->myEnvironment[static_cast<std::size_t>(i)];
        SCOPED_TRACE(content::levels::SceneryName(entry.environment));
        // The list position has to equal the number of the scenery it holds.
        EXPECT_EQ(static_cast<int>(entry.environment), i);
        EXPECT_TRUE(entry.fogOn);
        ASSERT_NE(entry.objects, nullptr);
        // Compared with those collected so far, so after five rounds every pair has been checked.
        for (const Color& c : fogs) EXPECT_NE(c, entry.fogColor);
        fogs.push_back(entry.fogColor);

        GameObject* set = world_.Build([&] { return engine::Instantiate(*entry.objects); });
        const Bounds whole = Footprint(*set);
        // The scenery must begin at least as far back as the track does behind the start.
        EXPECT_LE(whole.min().z, -content::levels::kTrackBehindStart);
        // Past the longest finish, with the course or the house beyond it.
        EXPECT_GE(whole.max().z, 400.0f + 100.0f);
        int props = 0;
        for (const auto* renderer : set->GetComponentsInChildren<engine::MeshRenderer>(true)) {
            // Ground is told apart by its object name. It runs beneath the track, so it is exempt
            // from the clearance check and does not count as a prop.
            if (renderer->gameObject().name() == "Ground") {
                for (const Color& c : grounds) EXPECT_NE(c, renderer->sharedMaterial()->color());
                grounds.push_back(renderer->sharedMaterial()->color());
                EXPECT_LT(renderer->bounds().max().y, -0.2f) << "the ground lies under the road";
                continue;
            }
            ++props;
            const Bounds b = renderer->bounds();
            // A prop has to lie wholly to one side: its box overlaps the clear strip only if it
            // both ends right of the left edge and starts left of the right edge.
            EXPECT_FALSE(b.max().x > -content::levels::kClearHalfWidth && b.min().x < content::levels::kClearHalfWidth)
                << renderer->gameObject().name() << " reaches into the track at z " << b.center.z;
        }
        EXPECT_GT(props, 40);
        engine::Object::Destroy(set);
        world_.Step();
    }
}

// Checked with no engine running, as `billfold --validate-assets` does.
TEST(LevelValidation, ShippedLevelsPassAndABrokenLevelFileIsNamedWithItsField) {
    RegisterEverything();
    // The broken files go into a temporary copy, so the shipped assets stay untouched.
    testing_support::TempDir root;
    fs::copy(kAssets / "levels", root / "levels", fs::copy_options::recursive);
    fs::create_directories(root / "Resources");
    fs::copy(kAssets / "Resources" / "Levels", root / "Resources" / "Levels", fs::copy_options::recursive);
    {
        std::ostringstream out;
        // The intact copy must pass without output first, so that the failures below can only come
        // from the file added to it.
        EXPECT_TRUE(engine::ValidateAssets(root.path(), out)) << out.str();
        EXPECT_EQ(out.str(), "");
    }
    struct Case {
        const char* objects;  // the objects of a 100-unit level
        const char* says;     // FIELD: what is wrong
    };
    // Each case breaks one thing: an unknown prefab, a missing prefab or position, a z of 130 on a
    // track of 100, text where a number belongs, a child that does not exist, and a misspelled
    // field name.
    const Case cases[] = {
        {R"([{"prefab": "SawBlade", "position": [2, 0, 30]}])", "objects[0].prefab: no prefab named string \"SawBlade\""},
        {R"([{"position": [2, 0, 30]}])", "objects[0].prefab: missing"},
        {R"([{"prefab": "Bank"}])", "objects[0].position: missing"},
        {R"([{"prefab": "Bank", "position": [2, 0, 130]}])", "objects[0].position: z 130 lies off the track"},
        {R"([{"prefab": "Bank", "position": [2, 0, 20]}, {"prefab": "AddGate", "position": [-2, 0, 40],
             "overrides": {"DoorScript": {"value": "ten"}}}])",
         "objects[1].overrides.DoorScript.value: "},
        {R"([{"prefab": "FlippingGate", "position": [-2, 0, 40], "overrides": {"Door2": {"DoorScript": {"value": 3}}}}])",
         "objects[0].overrides.Door2"},
        {R"([{"prefab": "GateChanger", "position": [-2, 0, 40], "overrides": {"Door": {"DoorScript": {"vaule": -3}}}}])",
         "objects[0].overrides.Door/DoorScript.vaule"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        // Each case overwrites the same file, so one broken level exists at a time.
        const fs::path file = root.Write("levels/Broken.json", std::string(R"({"type": "LevelLayout", "length": 100, "objects": )") +
                                                                c.objects + "}");
        std::ostringstream out;
        EXPECT_FALSE(engine::ValidateAssets(root.path(), out));
        // The message has to start with the file's full path, followed by the path of the field
        // within it.
        EXPECT_NE(out.str().find(file.string() + ": " + c.says), std::string::npos) << out.str();
    }
    root.Write("levels/Broken.json", R"({"type": "LevelLayout", "scenery": "Moon", "objects": []})");
    std::ostringstream out;
    EXPECT_FALSE(engine::ValidateAssets(root.path(), out));
    // Both faults must appear in the output of one run, so validation may not stop at the first.
    EXPECT_NE(out.str().find("Broken.json: length: missing"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("Broken.json: scenery: unknown scenery \"Moon\""), std::string::npos) << out.str();
}

}  // namespace
