/*
 * Tests background jobs, a toggle group, a canvas scaler that acts once and texture copying. A job
 * runs on another thread while the test polls its task handle from the main thread, so values
 * shared with it are atomic or read after the task has ended. The factory also keeps a list of
 * tasks, separate from the handles held by callers. The UI tests build their objects first, step
 * the world, and then change values to see what the components do.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "platform/input/Screen.h"
#include "platform/render/RenderTexture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"
#include "presentation/behaviours/BackgroundTaskFactory.h"
#include "presentation/behaviours/SilentCanvasScaler.h"
#include "presentation/behaviours/TextureUtility.h"
#include "presentation/behaviours/ToggleGroup.h"
#include "support/World.h"

namespace {

using Ambergrid::Threading::BackgroundTask;
using Ambergrid::Threading::BackgroundTaskFactory;
using testing_support::World;

// Polls from the main thread, as a game would between frames.
bool WaitFor(const std::function<bool()>& done) {
    // Sleeps at least 1 ms between polls, so it gives up after about two seconds or more instead
    // of hanging on a job that never ends. The world isn't stepped meanwhile, so the condition
    // can't depend on frames.
    for (int i = 0; i < 2000; ++i) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // One last look, for a condition that came true during the final sleep.
    return done();
}

// A task counts as completed once its completion action has run too, not when the job alone
// returns. The shared counter records that order: 1 for the job, 2 for the action.
TEST(BackgroundTaskTest, CompletesAfterTheJobAndItsCompletionAction) {
    World world;
    // Holds the job back until the test has seen the task unfinished. Without this gate a fast job
    // could end before that check.
    std::atomic<bool> release{false};
    std::atomic<int> order{0};
    int jobAt = 0;
    int completedAt = 0;
    auto task = BackgroundTaskFactory::Start(
        [&](BackgroundTask& t) {
            while (!release.load()) std::this_thread::yield();
            t.SetProgress(1.0f);
            jobAt = ++order;
        },
        [&] { completedAt = ++order; });
    ASSERT_NE(task, nullptr);
    EXPECT_FALSE(task->IsCompleted()) << "Start returns before the job ends";
    EXPECT_EQ(BackgroundTaskFactory::tasks().size(), 1u);
    release = true;
    ASSERT_TRUE(WaitFor([&] { return task->IsCompleted(); }));
    // These are plain ints written by the job and its action, so they are read only after the task
    // reports completion.
    EXPECT_EQ(jobAt, 1);
    EXPECT_EQ(completedAt, 2);
    EXPECT_FLOAT_EQ(task->Progress(), 1.0f);
    EXPECT_TRUE(task->error().empty());
    EXPECT_EQ(BackgroundTaskFactory::tasks().size(), 1u) << "finished tasks stay listed";
}

// Aborting is cooperative: it raises a flag, and the job ends because it polls that flag. The task
// leaves the list at once, but the handle stays usable and still reports completion later.
TEST(BackgroundTaskTest, AbortSignalsTheJobAndDropsTheTask) {
    World world;
    auto task = BackgroundTaskFactory::Start([](BackgroundTask& t) {
        while (!t.Aborted()) std::this_thread::yield();
    });
    BackgroundTaskFactory::Abort(task);
    EXPECT_TRUE(task->Aborted());
    EXPECT_TRUE(BackgroundTaskFactory::tasks().empty());
    EXPECT_TRUE(WaitFor([&] { return task->IsCompleted(); }));
}

// Completed means ended, not succeeded. The exception's text goes into error(), so a caller has to
// look there to tell the two apart.
TEST(BackgroundTaskTest, AFailingJobEndsWithoutItsCompletionAction) {
    World world;
    std::atomic<bool> completed{false};
    auto task = BackgroundTaskFactory::Start(
        [](BackgroundTask&) { throw std::runtime_error("disk full"); }, [&] { completed = true; });
    ASSERT_TRUE(WaitFor([&] { return task->IsCompleted(); }));
    EXPECT_EQ(task->error(), "disk full");
    EXPECT_FALSE(completed.load());
}

TEST(BackgroundTaskTest, StartingFromAWorkerThreadIsRefused) {
    World world;
    BackgroundTaskFactory::Start([](BackgroundTask&) {});
    bool refused = false;
    std::thread([&] {
        // The exception has to be caught inside the thread, as one escaping a thread function
        // terminates the program. The join below makes the flag readable afterwards.
        try {
            BackgroundTaskFactory::Start([](BackgroundTask&) {});
        } catch (const std::logic_error&) {
            refused = true;
        }
    }).join();
    EXPECT_TRUE(refused);
    // Just the first task is listed; the refused call leaves no entry behind.
    EXPECT_EQ(BackgroundTaskFactory::tasks().size(), 1u);
}

// Membership comes from the group's own list: the toggles aren't children of the group object.
TEST(ToggleGroupTest, KeepsExactlyOneToggleOn) {
    World world;
    std::vector<engine::Toggle*> toggles;
    world.Build([&] {
        auto* group = world.CreateWith<Ambergrid::Runtime::UI::ToggleGroup>("Group");
        for (int i = 0; i < 3; ++i) {
            GameObject* go = world.Create("Toggle");
            go->AddComponent<engine::RectTransform>();
            auto* t = go->AddComponent<engine::Toggle>();
            // Sets the starting state without raising a change event, so building the toggles
            // doesn't trigger the group.
            t->SetIsOnWithoutNotify(false);
            toggles.push_back(t);
            group->toggles.push_back(t);
        }
    });
    world.Step();
    auto states = [&] {
        std::vector<bool> on;
        for (auto* t : toggles) on.push_back(t->isOn());
        return on;
    };
    toggles[1]->SetIsOn(true);
    EXPECT_EQ(states(), (std::vector<bool>{false, true, false}));
    toggles[2]->SetIsOn(true);
    EXPECT_EQ(states(), (std::vector<bool>{false, false, true}));
    // Switching off the chosen toggle would leave none on, so the group turns it back on.
    toggles[2]->SetIsOn(false);
    EXPECT_EQ(states(), (std::vector<bool>{false, false, true}))
        << "tapping the chosen one keeps it on";
}

TEST(SilentCanvasScalerTest, ScalesOnlyOnce) {
    World world;
    engine::Canvas* canvas = world.Build([&] {
        GameObject* go = world.Create("Canvas");
        go->AddComponent<engine::RectTransform>();
        auto* c = go->AddComponent<engine::Canvas>();
        auto* scaler = go->AddComponent<Ambergrid::Runtime::UI::SilentCanvasScaler>();
        scaler->referenceResolution = Vector2(1080.0f, 1920.0f);
        return c;
    });
    world.Step();
    const float first = canvas->scaleFactor();
    // The expected factor is screen width over reference width: 1080 pixels would give 1, 540
    // would give 0.5.
    EXPECT_NEAR(first, static_cast<float>(engine::Screen::width()) / 1080.0f, 1e-4f);
    // A value the scaler would not compute itself, so a second scaling pass in the next two steps
    // would show.
    canvas->SetScaleFactor(3.0f);
    world.Step(2);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 3.0f) << "later updates leave the scale alone";
}

TEST(TextureUtilityTest, CopiesPixelsAndReadsARenderTarget) {
    World world;
    engine::TexturePixels original(2, 2);
    original.Fill(Color::red());
    original.SetPixel(1, 1, Color::blue());
    original.Apply();
    const engine::TexturePixels copy =
        Ambergrid::Runtime::Rendering::TextureUtility::Copy(original);
    EXPECT_EQ(copy.format(), engine::TextureFormat::ARGB32);
    EXPECT_EQ(copy.width(), 2);
    EXPECT_EQ(copy.GetPixel(1, 1), Color::blue());
    EXPECT_EQ(copy.GetPixel(0, 0), Color::red());
    // The copy's pixels have already been applied, so the caller needn't do it.
    EXPECT_FALSE(copy.hasPendingChanges());

    engine::RenderTexture source(4, 4);
    source.Clear(Color::green());
    engine::RenderTexture other(1, 1);
    // A different target is made active first, to show that reading the source puts the previous
    // one back.
    engine::RenderTexture::SetActive(&other);
    engine::TexturePixels target(2, 2);
    Ambergrid::Runtime::Rendering::TextureUtility::ReadRenderTexture(&source, target);
    EXPECT_EQ(engine::RenderTexture::active(), &other);
    EXPECT_TRUE(target.hasPendingChanges()) << "left for the caller to apply";
    target.Apply();
    EXPECT_EQ(target.GetPixel(1, 1), Color::green());
    // The active target is global state, and it would otherwise still point at a local that is
    // about to be destroyed.
    engine::RenderTexture::SetActive(nullptr);
}

}  // namespace
