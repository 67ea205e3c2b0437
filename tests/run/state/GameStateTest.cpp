/*
 * Checks the bookkeeping of the game state: the two static hand lists, the counter of each hand,
 * totalCount and the labels have to agree while bills are created, destroyed, banked, rearranged
 * or sent back to the pool. The tests build a run, step once so that the starting bills exist,
 * call the game state directly and compare the lists with the counters. Effects that take time,
 * such as punches, flights to the pool and gradual stacking, are checked after stepping the world
 * further. The remaining tests cover the money skin, the relayed events and objects lifted out of
 * sight.
 */
#include <gtest/gtest.h>

#include "run/RunFixture.h"
#include "platform/core/Random.h"

using runtest::RunFixture;
using runtest::RunScene;

namespace {

class GameStateTest : public RunFixture {};

TEST_F(GameStateTest, StartStackIsFiveAndFivePlusTwoCoinsPerUpgrade) {
    struct Case {
        int upgrades;
        int total;
    };
    // The total is 10 + 2 * upgrades, so 3 upgrades give 16 bills and 10 give 30.
    const Case cases[] = {{0, 10}, {1, 12}, {3, 16}, {10, 30}};
    for (const Case& c : cases) {
        RunScene s = BuildRun({.level = 2, .startStackCount = c.upgrades});
        world().Step(1);
        const int left = static_cast<int>(StackHandler::leftHandStackList.size());
        const int right = static_cast<int>(StackHandler::rightHandStackList.size());
        EXPECT_EQ(left + right, c.total) << c.upgrades << " upgrades";
        // How the extra bills are shared out is left open: only the sum and the minimum of five
        // per hand are fixed. Without upgrades the split is exactly five and five.
        EXPECT_GE(left, 5);
        EXPECT_GE(right, 5);
        EXPECT_EQ(s.game->Left(), left);
        EXPECT_EQ(s.game->Right(), right);
        EXPECT_EQ(s.game->totalCount, c.total);
        if (c.upgrades == 0) {
            EXPECT_EQ(left, 5);
            EXPECT_EQ(right, 5);
        }
        // A fresh run follows for the next case, so this one's objects are destroyed and a frame
        // is stepped before it is built.
        for (GameObject* go : {&s.levelManager->gameObject(), &s.game->gameObject(), &s.move->gameObject(),
                               &s.input->gameObject(), &s.path->gameObject()}) {
            Object::Destroy(go);
        }
        world().Step(1);
    }
}

TEST_F(GameStateTest, BillsRestOnTopOfTheirHandTurnedByTheirSide) {
    RunScene s = BuildRun({.level = 2});
    world().Step(1);
    ASSERT_EQ(Hand(-1).size(), 5u);
    // The sides -1 and 1 are also the numeric values of SwipeDirection and PlayerChar, which is
    // why the casts below can be compared with side.
    for (int side : {-1, 1}) {
        const auto bills = Hand(side);
        Transform* hand = side < 0 ? s.leftHand : s.rightHand;
        for (std::size_t i = 0; i < bills.size(); ++i) {
            const Stack* b = bills[i];
            EXPECT_EQ(b->stackIndex, static_cast<int>(i));
            EXPECT_EQ(static_cast<int>(b->swipeDirection), side);
            EXPECT_EQ(static_cast<int>(b->playerChar), side);
            // Bills are children of the holder, not of the hand, so their local position is
            // compared with the hand's own local position plus 0.1 per index.
            EXPECT_EQ(b->transform().parent(), s.holder);
            const Vector3 p = b->transform().localPosition();
            EXPECT_NEAR(p.x, hand->localPosition().x, 1e-5f);
            EXPECT_NEAR(p.y, hand->localPosition().y + 0.1f * static_cast<float>(i), 1e-5f);
            // The absolute value accepts a half turn read as either 180 or -180.
            EXPECT_NEAR(std::fabs(b->transform().eulerAngles().z), side > 0 ? 180.0f : 0.0f, 1e-3f);
        }
    }
    // Both labels show their counts.
    EXPECT_EQ(s.leftCharacter->stackCountText->text(), "5");
    EXPECT_EQ(s.rightCharacter->stackCountText->text(), "5");
}

TEST_F(GameStateTest, CountersClampAtZeroAndSkipUnchangedValues) {
    RunScene s = BuildRun({.level = 2});
    world().Step(1);
    // An unchanged value does not reach the label.
    s.leftCharacter->stackCountText->SetText("untouched");
    // The hand already holds five, so this call changes nothing and the marker text survives.
    s.game->SetLeft(5);
    EXPECT_EQ(s.leftCharacter->stackCountText->text(), "untouched");
    // A negative count is stored as 0. Going from 5 to 0 is a change, so the marker text is
    // replaced.
    s.game->SetLeft(-3);
    EXPECT_EQ(s.game->Left(), 0);
    EXPECT_EQ(s.leftCharacter->stackCountText->text(), "0");
}

TEST_F(GameStateTest, DestroyStacksOnHandTakesAtMostWhatTheHandHoldsAndPoolsThemAfterTheirFlight) {
    RunScene s = BuildRun({.level = 2});
    world().Step(1);
    s.game->DestroyStacksOnHand(1, 0);  // 4 left
    ASSERT_EQ(Hand(-1).size(), 4u);
    // Keeps the four bills reachable after the next call has emptied the hand list.
    const auto removed = Hand(-1);

    // Ten are asked for but only four are there. The total must drop by what was really taken, 9 -
    // 4 = 5, and the right hand must not make up the difference.
    s.game->DestroyStacksOnHand(10, 0);
    EXPECT_TRUE(Hand(-1).empty());
    EXPECT_EQ(Hand(1).size(), 5u);
    EXPECT_EQ(s.game->Left(), 0);
    EXPECT_EQ(s.game->totalCount, 5);
    for (Stack* b : removed) {
        EXPECT_TRUE(b->isHided);
        EXPECT_EQ(b->transform().parent(), nullptr);  // left behind in the world
    }
    // The removed bills are out of the books at once but stay active until their flight ends. Only
    // then do they become children of the pool.
    world().StepSeconds(0.55f);
    EXPECT_EQ(ActiveBillCount(), 5);  // the right hand's; the five taken are pooled
    for (Stack* b : removed) EXPECT_EQ(b->transform().parent(), &s.pool->transform());
    EXPECT_EQ(s.game->totalCount, 5);  // no second decrement when pooled
}

TEST_F(GameStateTest, BankTakesTheHandOfItsSideAndCountsBillsNotAmounts) {
    struct Case {
        float bankX;
        int side;
    };
    // The sign of the bank's x picks the hand: zero and above takes the right one, below zero the
    // left one.
    const Case cases[] = {{0.0f, 1}, {3.0f, 1}, {-0.5f, -1}};
    for (const Case& c : cases) {
        RunScene s = BuildRun({.level = 2});
        world().Step(1);
        s.game->DestroyStacksOnHand(3, 3);                    // 2 and 2 left
        // A golden bill has an amount of 2, so crediting amounts would add 4 for these two bills.
        // The wallet must gain only 2.
        s.game->UpgradeDollars(StackHandler::HandListOf(c.side));  // both of the banked hand golden
        auto* bank = world().Create("Bank");
        bank->transform().SetPosition({c.bankX, 0.0f, 20.0f});
        const int before = s.wallet->TotalDollars();
        s.game->TransferToBank(bank->transform());
        EXPECT_EQ(s.wallet->TotalDollars(), before + 2) << "bank at x " << c.bankX;
        EXPECT_TRUE(StackHandler::HandListOf(c.side).empty());
        EXPECT_EQ(StackHandler::HandListOf(-c.side).size(), 2u);
        EXPECT_EQ(s.game->CountOf(c.side), 0);
        // Ten bills less the six destroyed and the two banked leaves the two in the other hand.
        EXPECT_EQ(s.game->totalCount, 2);
        // An empty hand credits nothing.
        s.game->TransferToBank(bank->transform());
        EXPECT_EQ(s.wallet->TotalDollars(), before + 2);
        // The wallet and the bank are removed as well here, besides the objects the other tests
        // clear.
        for (GameObject* go : {&s.levelManager->gameObject(), &s.game->gameObject(), &s.move->gameObject(),
                               &s.input->gameObject(), &s.path->gameObject(), &s.wallet->gameObject(), bank}) {
            Object::Destroy(go);
        }
        world().Step(1);
    }
}

TEST_F(GameStateTest, ReArrangeClosesGapsAndGoldenBillsAreWorthOneAgainAfterThePool) {
    RunScene s = BuildRun({.level = 2});
    world().Step(1);
    auto& left = StackHandler::leftHandStackList;
    // Knock the second bill out of the stack, as an obstacle would.
    Stack* knocked = left[1].Get();
    left.erase(left.begin() + 1);
    knocked->OnHide();
    // Erasing the entry leaves the bills above the gap with their old index and height. This call
    // renumbers them from 0 and moves them down to match.
    s.game->ReArrangeStacks(PlayerChar::Left);
    for (std::size_t i = 0; i < left.size(); ++i) {
        EXPECT_EQ(left[i]->stackIndex, static_cast<int>(i));
        EXPECT_NEAR(left[i]->transform().localPosition().y, 1.0f + 0.1f * static_cast<float>(i), 1e-5f);
    }
    knocked->UpgradeDollar();
    EXPECT_EQ(knocked->amount, 2);
    // The pool resets the amount from 2 to 1, so a reused bill does not start out golden.
    s.pool->ReturnObject(&knocked->gameObject());
    EXPECT_EQ(knocked->amount, 1);
}

TEST_F(GameStateTest, CreateStacksPunchesInTurnOnlyWhenNotInstantAndScaleIsOn) {
    // Zero turns the scale effect on. With it off, neither call to CreateStacks below would punch.
    remote().Set("no_money_effect", 0);
    RunScene s = BuildRun({.level = 2});
    world().Step(1);
    s.game->DestroyStacksOnHand(5, 5);
    s.game->CreateStacks(3, 0, false);
    const auto bills = Hand(-1);
    ASSERT_EQ(bills.size(), 3u);
    const Vector3 rest = StackHandler::initialScale;
    // The first punch starts at the next update, the others 0.025 s apart.
    world().StepSeconds(0.02f);
    // After 0.02 s only the first punch is running: the third bill's turn comes at 2 * 0.025 =
    // 0.05 s, so it still has its rest scale.
    EXPECT_NE(bills[0]->transform().localScale(), rest);
    EXPECT_EQ(bills[2]->transform().localScale(), rest);
    // Brings the time to about 0.07 s, past the start of the third punch. The 0.3 s after that
    // lets all three finish.
    world().StepSeconds(0.05f);
    EXPECT_NE(bills[2]->transform().localScale(), rest);
    world().StepSeconds(0.3f);
    for (Stack* b : bills) EXPECT_EQ(b->transform().localScale(), rest);

    // The effect is still on, so it is the instant flag alone that keeps these bills at their rest
    // scale.
    s.game->CreateStacks(2, 0, true);
    world().StepSeconds(0.05f);
    for (Stack* b : Hand(-1)) EXPECT_EQ(b->transform().localScale(), rest);
}

TEST_F(GameStateTest, GradualStackingAddsOneBillPerHundredthInBothHands) {
    RunScene s = BuildRun({.level = 2});
    world().Step(1);
    s.game->CreateStackEfficient(4, 2);
    // The first bill of each hand is added within the call, giving 5 + 1 on both sides before time
    // passes. The rest follow as the world steps.
    EXPECT_EQ(Hand(-1).size(), 6u);
    EXPECT_EQ(Hand(1).size(), 6u);
    world().StepSeconds(0.1f);
    // Each hand stops at its own number: 5 + 4 = 9 on the left and 5 + 2 = 7 on the right, 16
    // together, with the top left bill at index 8.
    EXPECT_EQ(Hand(-1).size(), 9u);
    EXPECT_EQ(Hand(1).size(), 7u);
    EXPECT_EQ(s.game->totalCount, 16);
    EXPECT_EQ(Hand(-1).back()->stackIndex, 8);
}

TEST_F(GameStateTest, MoneySkinSetsTheSharedTextureAndEveryBillFollows) {
    auto* holder = engine::CreateInstance<MoneyTextureHolder>();
    for (int i = 0; i < 7; ++i) holder->moneyTextures.push_back(engine::CreateInstance<engine::Texture2D>());
    RunScene s = BuildRun({.level = 2});
    // The texture holder is assigned before the first step, so it is in place when the game state
    // runs its first frame.
    s.game->moneyTextureHolder = holder;
    world().Step(1);
    EXPECT_EQ(moneyMat_->color(), Color(0.75f, 0.75f, 0.75f, 1.0f));
    int skins = 0;
    s.game->SetMoneySkinEvent.Connect([&](GameManager&, const SetMoneySkinEventArgs&) { ++skins; });
    s.game->SetMoneySkin(MoneySkin::Skin3);
    // Skins count from one and the texture list from zero, so Skin3 takes entry 2. The material's
    // tint also goes from grey to white.
    EXPECT_EQ(moneyMat_->mainTexture(), holder->moneyTextures[2]);
    EXPECT_EQ(moneyMat_->color(), Color(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_EQ(skins, 1);
    // The bills share one material, so changing its texture once reaches them without touching
    // each renderer.
    for (Stack* b : Hand(1)) EXPECT_EQ(b->rend->sharedMaterial(), moneyMat_);
}

TEST_F(GameStateTest, AStartStackUpgradeAddsTwoBillsToOneHand) {
    RunScene s = BuildRun({.level = 2});
    world().Step(1);
    for (int i = 0; i < 6; ++i) {
        const std::size_t left = Hand(-1).size(), right = Hand(1).size();
        s.game->IncreaseStartStackCount();
        // Either hand may receive the pair, so both outcomes are accepted, but a split of one bill
        // to each hand is not.
        const bool toLeft = Hand(-1).size() == left + 2 && Hand(1).size() == right;
        const bool toRight = Hand(1).size() == right + 2 && Hand(-1).size() == left;
        EXPECT_TRUE(toLeft || toRight);
    }
    // Six upgrades of two bills on top of the starting ten: 10 + 6 * 2 = 22.
    EXPECT_EQ(s.game->totalCount, 22);
}

TEST_F(GameStateTest, RelaysAnnounceWithTheirArguments) {
    RunScene s = BuildRun({.level = 2});
    world().Step(1);
    int jumps = 0;
    float lotteryValue = 0.0f;
    Ref<PlayerCharacterScript> lotteryCharacter;
    // Starts on a skin other than the one sent below, so the final check can only pass if the
    // handler ran.
    CharacterSkin skin = CharacterSkin::Skin1;
    s.game->JumpEvent.Connect([&](GameManager&) { ++jumps; });
    s.game->LotteryEvent.Connect([&](GameManager&, const LotteryEventArgs& a) {
        lotteryValue = a.Value;
        lotteryCharacter = a.PlayerCharacter;
    });
    s.game->SetCharacterSkinEvent.Connect(
        [&](GameManager&, const SetCharacterSkinEventArgs& a) { skin = a.characterSkin; });
    s.game->Jump();
    s.game->Lottery(2.5f, s.rightCharacter);
    s.game->SetCharacterSkin(CharacterSkin::Skin4);
    EXPECT_EQ(jumps, 1);
    EXPECT_FLOAT_EQ(lotteryValue, 2.5f);
    EXPECT_EQ(lotteryCharacter, Ref<PlayerCharacterScript>(s.rightCharacter));
    EXPECT_EQ(skin, CharacterSkin::Skin4);
}

TEST_F(GameStateTest, ObjectsSentOutOfSightRiseTwentyFiveUnitsInOneSecond) {
    RunScene s = BuildRun({.level = 2});
    GameObject* gate = nullptr;
    world().Build([&] {
        gate = world().Create("Gate");
        gate->transform().SetPosition({1.0f, 2.0f, 30.0f});
    });
    world().Step(1);
    s.game->GetObjOutOfSight(*gate);
    world().StepSeconds(0.5f);
    // Halfway through only the fact of movement is checked, not the height, so the test does not
    // depend on the easing.
    EXPECT_NE(gate->transform().position().y, 2.0f);
    // Brings the time to 1.05 s, just past the end of the move: 2 + 25 = 27 in y, with z
    // unchanged.
    world().StepSeconds(0.55f);
    EXPECT_NEAR(gate->transform().position().y, 27.0f, 1e-4f);
    EXPECT_FLOAT_EQ(gate->transform().position().z, 30.0f);
}

}  // namespace
