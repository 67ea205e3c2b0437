/*
 * Checks two ways of setting animator parameters through an asset that holds a parameter name and
 * its hash. Calling SetBool on the asset skips a value equal to the last one it set, whichever
 * animator received it. The controller component passes the asset's parameter on to the animator
 * it refers to. The animators share one controller description but keep their own parameter
 * values.
 */
#include <gtest/gtest.h>

#include <memory>

#include "common/binding/AnimatorParameterController.h"
#include "common/binding/AnimatorParameterHash.h"
#include "platform/data/Resources.h"
#include "support/World.h"

namespace {

using Ambergrid::Runtime::Animators::AnimatorParameterController;
using Ambergrid::Runtime::Animators::AnimatorParameterHash;

class AnimatorParameterTest : public ::testing::Test {
protected:
    // The description is filled in while it is still a local object and then moved into a shared
    // const one, so it can no longer change once animators use it.
    AnimatorParameterTest() {
        engine::AnimatorController c("Couple");
        c.AddBool("Run");
        c.AddTrigger("Jump");
        c.AddFloat("Speed");
        c.AddState(c.AddLayer("Base"), {"Idle", 1.0f, true, 1.0f, ""});
        controller = std::make_shared<const engine::AnimatorController>(std::move(c));
    }
    engine::Animator* MakeAnimator(const char* name) {
        return world.Build([&] {
            auto* a = world.CreateWith<engine::Animator>(name);
            a->SetRuntimeAnimatorController(controller);
            return a;
        });
    }
    // The name is assigned before OnEnable runs, so that the hash can follow from it.
    AnimatorParameterHash* Parameter(const char* name) {
        auto* hash = engine::CreateInstance<AnimatorParameterHash>();
        hash->editorValue = name;
        hash->OnEnable();  // as loading the asset does
        return hash;
    }

    testing_support::World world;
    std::shared_ptr<const engine::AnimatorController> controller;
};

TEST_F(AnimatorParameterTest, TheHashFollowsTheNameAndSetBoolRemembersOnTheAsset) {
    AnimatorParameterHash* run = Parameter("Run");
    EXPECT_EQ(run->Hash(), engine::Animator::StringToHash("Run"));
    EXPECT_FALSE(run->CanBeBoundToPrefs());

    engine::Animator* left = MakeAnimator("Left");
    engine::Animator* right = MakeAnimator("Right");
    run->SetBool(*left, true);
    run->SetBool(*right, true);  // skipped: the asset remembers true
    EXPECT_TRUE(left->GetBool("Run"));
    // The memory belongs to the asset and not to each animator, so right never received the value
    // although it was still false.
    EXPECT_FALSE(right->GetBool("Run"));
    // Forgets the remembered value, so the same true now gets through to right.
    run->Reset();
    run->SetBool(*right, true);
    EXPECT_TRUE(right->GetBool("Run"));
    // Differs from the remembered true, so it is passed on without a Reset.
    run->SetBool(*left, false);
    EXPECT_FALSE(left->GetBool("Run"));
}

TEST_F(AnimatorParameterTest, TheControllerSetsParametersEveryTime) {
    engine::Animator* animator = MakeAnimator("Couple");
    auto* controllerComponent = world.CreateWith<AnimatorParameterController>("Relay");
    controllerComponent->animator.constantValue = animator;
    AnimatorParameterHash* run = Parameter("Run");
    AnimatorParameterHash* speed = Parameter("Speed");
    AnimatorParameterHash* jump = Parameter("Jump");

    controllerComponent->SetBool(*run, true);
    controllerComponent->SetBool(*run, false);
    controllerComponent->SetBool(*run, true);
    EXPECT_TRUE(animator->GetBool("Run"));
    controllerComponent->SetFloat(*speed, 2.5f);
    EXPECT_EQ(animator->GetFloat("Speed"), 2.5f);
    controllerComponent->SetTrigger(*jump);
    // A trigger can be read back like a bool. No frame runs in this test, so nothing has consumed
    // it.
    EXPECT_TRUE(animator->GetBool("Jump"));
    jump->SetTrigger(*animator);
    EXPECT_TRUE(animator->GetBool("Jump"));

    // Without an animator the call throws instead of being ignored.
    controllerComponent->animator.constantValue = nullptr;
    EXPECT_THROW(controllerComponent->SetBool(*run, true), engine::MissingReferenceError);
}

}  // namespace
