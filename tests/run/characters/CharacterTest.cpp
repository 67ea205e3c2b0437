/*
 * Checks how the two characters of the couple respond to swipes, skins, level start and end,
 * stumbles, pop-ups and the shield. BuildCouple adds the pop-up templates and a shared skin
 * variable to the run scene; each test then steps one frame and acts on a character directly or
 * through the input, game and level managers. The static helpers read the outcome back from the
 * models, the animator and the pop-up canvas. Timed effects are checked shortly before and after
 * the moment they should end, in simulated time.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "common/pooling/TemplateContainer.h"
#include "common/variables/StringVariable.h"
#include "content/run/RunPrefabNames.h"
#include "platform/animator/Animator.h"
#include "platform/data/Sprite.h"
#include "platform/ui/Image.h"
#include "run/RunFixture.h"

using runtest::RunFixture;
using runtest::RunScene;

namespace {

class CharacterTest : public RunFixture {
protected:
    // The run scene with the pop-up templates and a couple skin variable wired.
    RunScene BuildCouple(int skin = 0) {
        // The wiring here happens before the first frame, so the skin chosen by the test is the
        // one found on load.
        skin_ = engine::CreateInstance<Ambergrid::Variables::IntVariable>();
        skin_->SetValue(skin);
        templates_ = engine::CreateInstance<TemplateContainer>();
        templates_->textPf = Prefab::Find(content::run::kTextPopUp);
        templates_->emojiPf = Prefab::Find(content::run::kEmojiPopUp);
        RunScene s = BuildRun({.level = 2});
        s.game->templateContainer = templates_;
        // Both characters share one variable, so a single change has to show on the two of them.
        for (PlayerCharacterScript* c : {s.leftCharacter, s.rightCharacter}) c->activeSkin = skin_;
        return s;
    }

    // Returns every visible index and not just the first, so a test also notices two models shown
    // at once or none.
    static std::vector<int> VisibleModels(const PlayerCharacterScript& c) {
        std::vector<int> shown;
        for (std::size_t i = 0; i < c.characters.size(); ++i) {
            if (c.characters[i]->activeSelf()) shown.push_back(static_cast<int>(i));
        }
        return shown;
    }
    static bool Throwing(const PlayerCharacterScript& c) {
        // Throws play on layer 1, over the idle, run and stumble states that the tests read from
        // layer 0.
        return c.animator->GetCurrentAnimatorStateInfo(1).IsName("Throw");
    }
    static std::vector<GameObject*> PopUps(const PlayerCharacterScript& c) {
        std::vector<GameObject*> out;
        const Transform& canvas = *c.popUpParent;
        for (int i = 0; i < canvas.childCount(); ++i) {
            GameObject& child = canvas.GetChild(i)->gameObject();
            // A destroyed object can stay among the children until the destruction is carried out,
            // so those are skipped. Names are matched by their beginning, which allows for a
            // suffix on an instance's name.
            if (!child.isDestroying() && (child.name().starts_with(content::run::kTextPopUp) || child.name().starts_with(content::run::kEmojiPopUp))) {
                out.push_back(&child);
            }
        }
        return out;
    }

    Ambergrid::Variables::IntVariable* skin_ = nullptr;
    TemplateContainer* templates_ = nullptr;
};

TEST_F(CharacterTest, ASwipeMakesOnlyTheCharacterWhoseBillsFlyAwayThrow) {
    struct Case {
        int swipe;
        bool leftThrows;
        bool rightThrows;
    };
    RunScene s = BuildCouple();
    world().Step(1);
    // Swipe 1 sends bills from left to right, so the left character throws; -1 is the mirror
    // image.
    for (const Case c : {Case{1, true, false}, Case{-1, false, true}}) {
        s.input->SetMySwipe(c.swipe);
        world().Step(1);
        EXPECT_EQ(Throwing(*s.leftCharacter), c.leftThrows) << "swipe " << c.swipe;
        EXPECT_EQ(Throwing(*s.rightCharacter), c.rightThrows) << "swipe " << c.swipe;
        // The overlay layer is weighted in while the throw plays and out after it.
        PlayerCharacterScript* thrower = c.leftThrows ? s.leftCharacter : s.rightCharacter;
        EXPECT_FLOAT_EQ(thrower->animator->GetLayerWeight(1), 0.75f);
        // Half a second lets the throw finish, so the second swipe starts with both characters at
        // rest.
        world().StepSeconds(0.5f);
        EXPECT_FALSE(Throwing(*thrower));
        EXPECT_FLOAT_EQ(thrower->animator->GetLayerWeight(1), 0.0f);
    }
}

TEST_F(CharacterTest, TheSkinVariableDecidesTheModelOnLoadAndOnEverySkinNotification) {
    RunScene s = BuildCouple(2);
    world().Step(1);
    EXPECT_EQ(VisibleModels(*s.leftCharacter), std::vector<int>{2});
    EXPECT_EQ(VisibleModels(*s.rightCharacter), std::vector<int>{2});
    // The skin named in the notification is not the one shown: the variable is.
    skin_->SetValue(4);
    s.game->SetCharacterSkin(CharacterSkin::Skin1);
    // Nothing is stepped after the notification, so the model has to change within the call
    // itself.
    EXPECT_EQ(VisibleModels(*s.leftCharacter), std::vector<int>{4});
    EXPECT_EQ(VisibleModels(*s.rightCharacter), std::vector<int>{4});
}

TEST_F(CharacterTest, RunAnimationFollowsTheLevelAndAnUnchangedValueLeavesTheAnimatorAlone) {
    RunScene s = BuildCouple();
    world().Step(1);
    PlayerCharacterScript& c = *s.leftCharacter;
    EXPECT_FALSE(c.IsMoving());
    StartRun(s);
    EXPECT_TRUE(c.IsMoving());
    EXPECT_TRUE(c.animator->GetBool("isMoving"));
    EXPECT_TRUE(c.animator->GetCurrentAnimatorStateInfo(0).IsName("Run"));

    // Clears the flag in the animator behind the character's back, while the character still
    // counts as moving. Setting the same value again must then write nothing: if it did, the
    // animator's flag would be true once more.
    c.animator->SetBool("isMoving", false);
    c.SetIsMoving(true);
    EXPECT_FALSE(c.animator->GetBool("isMoving"));

    s.levelManager->LevelEnd();
    EXPECT_FALSE(c.IsMoving());
    EXPECT_FALSE(s.rightCharacter->IsMoving());
}

TEST_F(CharacterTest, StumblePlaysTheStumbleAndReturnsToTheRun) {
    RunScene s = BuildCouple();
    world().Step(1);
    StartRun(s);
    s.rightCharacter->Stumble();
    world().Step(1);
    EXPECT_TRUE(s.rightCharacter->animator->GetCurrentAnimatorStateInfo(0).IsName("Stumble"));
    // The other character keeps running, which shows that the stumble belongs to one of them and
    // not to the couple.
    EXPECT_TRUE(s.leftCharacter->animator->GetCurrentAnimatorStateInfo(0).IsName("Run"));
    world().StepSeconds(1.0f);
    EXPECT_TRUE(s.rightCharacter->animator->GetCurrentAnimatorStateInfo(0).IsName("Run"));
}

TEST_F(CharacterTest, NameLabelShowsTheNameVariable) {
    auto* name = engine::CreateInstance<Ambergrid::Variables::StringVariable>();
    name->SetValue("Mira");
    RunScene s = BuildCouple();
    s.leftCharacter->charName = name;
    world().Step(1);
    EXPECT_EQ(s.leftCharacter->nameText->text(), "Mira");
    name->SetValue("Juno");
    // The label is refreshed by this call after the variable has changed, with no frame in
    // between.
    s.leftCharacter->UpdateName();
    EXPECT_EQ(s.leftCharacter->nameText->text(), "Juno");
}

TEST_F(CharacterTest, PopUpsShowUnderTheCharacterCanvasAndGoAfterNineTenths) {
    RunScene s = BuildCouple();
    world().Step(1);
    const Color green{0.2f, 0.9f, 0.3f, 1.0f};
    s.leftCharacter->CreateTextPopUp("+5", green);
    const auto popUps = PopUps(*s.leftCharacter);
    ASSERT_EQ(popUps.size(), 1u);
    const auto* label = popUps[0]->GetComponentInChildren<engine::Text>(true);
    EXPECT_EQ(label->text(), "+5");
    EXPECT_EQ(label->color(), green);
    EXPECT_TRUE(PopUps(*s.rightCharacter).empty());
    // The two checks fall on either side of 0.9 s: at 0.85 s the pop-up is still there, and at
    // 0.85 + 0.1 = 0.95 s it is gone.
    world().StepSeconds(0.85f);
    EXPECT_EQ(PopUps(*s.leftCharacter).size(), 1u);
    world().StepSeconds(0.1f);
    EXPECT_TRUE(PopUps(*s.leftCharacter).empty());
}

TEST_F(CharacterTest, EmojiPopUpsPickEverySpriteOfTheSet) {
    RunScene s = BuildCouple();
    world().Step(1);
    engine::Sprite* happy = engine::Sprite::Create("Happy", {64.0f, 64.0f}, Color::white());
    engine::Sprite* wow = engine::Sprite::Create("Wow", {64.0f, 64.0f}, Color::white());
    const std::vector<engine::Sprite*> set{happy, wow};
    std::set<engine::Sprite*> seen;
    // Forty picks make a miss very unlikely: if both sprites have equal chances, one stays unseen
    // with a probability of 2 x (1/2)^40, about two in a trillion.
    for (int i = 0; i < 40; ++i) {
        s.rightCharacter->CreateEmojiPopUp(set);
        for (GameObject* popUp : PopUps(*s.rightCharacter)) {
            seen.insert(popUp->GetComponentInChildren<engine::Image>(true)->sprite());
            // Removes each pop-up once its sprite is noted, so the next round and the count at the
            // end see only new ones.
            Object::Destroy(popUp);
        }
        world().Step(1);
    }
    // Comparing whole sets also rejects a sprite that is not in the given list, including none at
    // all.
    EXPECT_EQ(seen, (std::set<engine::Sprite*>{happy, wow}));
    // An empty set still pops up, with no picture chosen.
    s.rightCharacter->CreateEmojiPopUp({});
    EXPECT_EQ(PopUps(*s.rightCharacter).size(), 1u);
}

TEST_F(CharacterTest, ShieldLastsTenSecondsFromItsFirstActivationAndRefillsTheTimer) {
    RunScene s = BuildCouple();
    world().Step(1);
    PlayerCharacterScript& c = *s.leftCharacter;
    c.ActivateShield();
    // The flag is static, so it is one state for both characters and not one for each.
    EXPECT_TRUE(PlayerCharacterScript::shieldOn);
    EXPECT_TRUE(c.shield->activeSelf());
    EXPECT_TRUE(c.shield->CompareTag("shield"));
    EXPECT_TRUE(c.shieldUI->activeSelf());
    world().StepSeconds(5.0f);
    EXPECT_GT(c.shieldFill->fillAmount(), 0.05f);
    EXPECT_LT(c.shieldFill->fillAmount(), 1.0f);
    // A second pick-up does not stretch the first shield.
    c.ActivateShield();
    // 5.0 + 4.9 = 9.9 s after the first activation the shield still holds, and at 10.1 s it must
    // be off. Had the second activation restarted the time, it would last until 15 s.
    world().StepSeconds(4.9f);
    EXPECT_TRUE(PlayerCharacterScript::shieldOn);
    world().StepSeconds(0.2f);
    EXPECT_FALSE(PlayerCharacterScript::shieldOn);
    EXPECT_FALSE(c.shield->activeSelf());
    EXPECT_FALSE(c.shieldUI->activeSelf());
    EXPECT_FLOAT_EQ(c.shieldFill->fillAmount(), 1.0f);
    // The second timer ends quietly and leaves the timer full.
    world().StepSeconds(5.0f);
    // By now 10.1 + 5.0 = 15.1 s have passed, so the timer started at 5 s has run out too.
    EXPECT_FALSE(PlayerCharacterScript::shieldOn);
    EXPECT_FLOAT_EQ(c.shieldFill->fillAmount(), 1.0f);
}

TEST_F(CharacterTest, ASingleShieldEndsWithTheFillBackAtOne) {
    RunScene s = BuildCouple();
    world().Step(1);
    PlayerCharacterScript& c = *s.rightCharacter;
    c.ActivateShield();
    world().StepSeconds(9.95f);
    EXPECT_TRUE(PlayerCharacterScript::shieldOn);
    // The fill stands near 0.05 here, not near the 0.005 that an even drain to zero over ten
    // seconds would leave.
    EXPECT_NEAR(c.shieldFill->fillAmount(), 0.05f, 0.01f);
    world().StepSeconds(0.1f);
    EXPECT_FALSE(PlayerCharacterScript::shieldOn);
    EXPECT_FALSE(c.shield->activeSelf());
    EXPECT_FLOAT_EQ(c.shieldFill->fillAmount(), 1.0f);
}

TEST_F(CharacterTest, IdleVariantsCoverAllFourIndices) {
    RunScene s = BuildCouple();
    world().Step(1);
    engine::Animator& animator = *s.leftCharacter->animator;
    std::set<int> seen;
    // If the four variants are equally likely, sixty tries miss one of them about once in eight
    // million runs.
    for (int i = 0; i < 60; ++i) {
        // Entering the state anew makes it choose again, and the step lets that choice reach the
        // animator's parameter.
        animator.Play("Idle");
        world().Step(1);
        seen.insert(animator.GetInteger("IdleIndex"));
    }
    // Set equality checks both directions: each index from 0 to 3 turns up, and no other value
    // does.
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3}));
}

}  // namespace
