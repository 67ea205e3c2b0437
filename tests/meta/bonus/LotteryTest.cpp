/*
 * Checks the lottery wheel first as plain arithmetic (spin length, start of the slow part, number
 * at a strip position) and then as a running prefab over a level. The running tests start a spin
 * through the game state and watch the strip from outside, frame by frame, recording when and
 * where it moves. From that record they derive the spin's length and timing, and can even set the
 * gate's number mid-spin to force a win or a loss.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "common/pooling/TemplateContainer.h"
#include "content/meta/BonusPrefabs.h"
#include "meta/bonus/LotteryScript.h"
#include "run/RunFixture.h"

namespace {

using runtest::RunFixture;
using runtest::RunScene;

// Rounding goes upwards only: 33 stays 33, while 34 and 35 both become 36.
TEST(LotteryRules, StepCountsAreRaisedToAMultipleOfThree) {
    struct Row {
        int drawn, steps;
    };
    for (const Row r : {Row{33, 33}, Row{34, 36}, Row{35, 36}, Row{36, 36}, Row{63, 63},
                        Row{64, 66}, Row{65, 66}}) {
        EXPECT_EQ(LotteryScript::StepCount(r.drawn), r.steps) << r.drawn;
    }
}

// The ties tell the rounding modes apart: 54 steps give 40.5, which must become 40, where rounding
// halves up would give 41.
TEST(LotteryRules, TheSlowQuarterStartsAfterRoundedThreeQuartersWithHalvesToEven) {
    struct Row {
        int steps, slowAfter;
    };
    // 31.5 -> 32, 40.5 -> 40, 49.5 -> 50, 24.75 -> 25, 29.25 -> 29.
    for (const Row r : {Row{42, 32}, Row{54, 40}, Row{66, 50}, Row{33, 25}, Row{39, 29},
                        Row{36, 27}, Row{60, 45}}) {
        EXPECT_EQ(LotteryScript::SlowAfter(r.steps), r.slowAfter) << r.steps;
    }
}

TEST(LotteryRules, EveryStopReportsTheNumberOfItsCell) {
    struct Row {
        int cell;
        int number;
    };
    // Cells 1..9 report themselves, q = 9 (cell 10) reports 0, and the wrap
    // position (cell 11, y = 3745) reports the 0 drawn there.
    for (const Row r : {Row{1, 1}, Row{2, 2}, Row{5, 5}, Row{9, 9}, Row{10, 0}, Row{11, 0}}) {
        const float y =
            LotteryScript::kStripStartY + LotteryScript::kCellHeight * static_cast<float>(r.cell);
        EXPECT_EQ(LotteryScript::NumberAt(y), r.number) << r.cell;
    }
    EXPECT_EQ(LotteryScript::NumberAt(LotteryScript::kStripWrapY), 0);
}

// The wheel prefab over a real level scene, heard from the game state's lottery notification.
class LotteryTest : public RunFixture {
protected:
    // Two-millisecond frames keep the measured step times fine enough for the tolerances below,
    // which are given in multiples of this value.
    static constexpr float kFrame = 0.002f;
    LotteryTest() : RunFixture(kFrame) { RegisterBonusPrefabs(); }

    // Builds the level first and hands the game its pop-up template, which the win and loss texts
    // read by `LastPopUp` come from, then adds the wheel.
    void Build() {
        templates_ = engine::CreateInstance<TemplateContainer>();
        templates_->textPf = Prefab::Find(content::run::kTextPopUp);
        s_ = BuildRun({.level = 3});
        s_.game->templateContainer = templates_;
        GameObject* root = world().Build(
            [] { return engine::Instantiate(*engine::Prefab::Find(kLotteryWheelPrefab)); });
        wheel_ = root->GetComponentInChildren<LotteryScript>(true);
        world().Step(2);
    }
    float StripY() const { return wheel_->numbersTransform->anchoredPosition().y; }
    float PanelX() const { return wheel_->lotteryTransform->anchoredPosition().x; }

    // `moveTimes` and `ys` run in parallel, one entry per strip movement, so their size is the
    // number of steps seen. `aimed` tells whether the gate's number was replaced during the spin.
    struct Spin {
        std::vector<float> moveTimes;
        std::vector<float> ys;
        bool aimed = false;
    };
    // Starts a lottery for `character` and steps until the wheel starts
    // back. With `aimAt` >= 0 the gate's number is set, once the slow quarter
    // has shown how long the spin is, so that the stop does (win) or does not
    // match it.
    Spin RunLottery(PlayerCharacterScript* character, float lucky, int aim = -1) {
        // An `aim` of -1 leaves `lucky` alone, 1 makes the stop match and 0 makes it miss.
        Spin spin;
        s_.game->Lottery(lucky, character);
        // Read after the lottery has started, because starting it puts the strip back to its start
        // position, and that jump must not count as a step.
        float lastY = StripY();
        // The panel is also right of its shown place while it slides in, so the end condition
        // needs at least one recorded move as well.
        world().StepUntil([&] {
            const float y = StripY();
            if (y != lastY) {
                spin.moveTimes.push_back(Time::time());
                spin.ys.push_back(y);
                lastY = y;
                const std::size_t m = spin.moveTimes.size();
                if (aim >= 0 && !spin.aimed && m >= 3 &&
                    spin.moveTimes[m - 1] - spin.moveTimes[m - 2] > 0.04f) {
                    // The first slow wait follows step S + 1.
                    const int slowAfter = static_cast<int>(m) - 3;
                    // The first long gap identifies the spin, since the possible lengths all have
                    // different slow points. Seen at move 28, it gives 28 - 3 = 25, which only 33
                    // steps produce.
                    for (int n = 33; n <= 66; n += 3) {
                        if (LotteryScript::SlowAfter(n) != slowAfter) continue;
                        const int stop = FinalNumber(n);
                        // For a loss the next digit is taken, with 9 going round to 0, so the
                        // number is still one the wheel can show but not the one it stops on.
                        wheel_->luckyNumber = static_cast<float>(aim == 1 ? stop : (stop + 1) % 10);
                        spin.aimed = true;
                    }
                }
            }
            // Half a second after the stop the wheel starts back: the pop-up is still up.
            return PanelX() > LotteryScript::kShownX + 1.0f && !spin.moveTimes.empty();
        });
        return spin;
    }
    // Replays the strip's movement without the wheel. The wrap is tested before the step is added,
    // so a spin that ends exactly on the wrap position stays there and reports its 0.
    static int FinalNumber(int steps) {
        float y = LotteryScript::kStripStartY;
        for (int i = 0; i < steps; ++i) {
            if (y >= LotteryScript::kStripWrapY) y = LotteryScript::kStripStartY;
            y += LotteryScript::kStepHeight;
        }
        return LotteryScript::NumberAt(y);
    }
    // The strip cell whose label sits in the middle of the window.
    std::string DrawnNumber() const {
        // A label is in the middle of the window when its own offset cancels the strip's, so the
        // two add up to about zero. The result is empty if no label is there.
        const Transform& strip = *wheel_->numbersTransform;
        for (int i = 0; i < strip.childCount(); ++i) {
            const auto* label = strip.GetChild(i)->GetComponent<engine::Text>();
            const auto* rect =
                strip.GetChild(i)->gameObject().GetComponent<engine::RectTransform>();
            if (std::abs(StripY() + rect->anchoredPosition().y) < 1.0f) return label->text();
        }
        return "";
    }
    std::string LastPopUp(const PlayerCharacterScript& c) const {
        std::string text;
        // Later children overwrite earlier ones, so the newest pop-up wins even if one from a
        // previous spin is still on the canvas. The name is matched by its beginning only.
        const Transform& canvas = *c.popUpParent;
        for (int i = 0; i < canvas.childCount(); ++i) {
            const GameObject& child = canvas.GetChild(i)->gameObject();
            if (child.name().starts_with(content::run::kTextPopUp)) {
                text = child.GetComponentInChildren<engine::Text>(true)->text();
            }
        }
        return text;
    }

    TemplateContainer* templates_ = nullptr;
    RunScene s_;
    LotteryScript* wheel_ = nullptr;
};

TEST_F(LotteryTest, TheSpinTakesNStepsAndSlowsForItsLastQuarter) {
    Build();
    std::set<int> lengths;
    for (std::uint32_t seed : {3u, 11u, 29u, 57u, 91u}) {
        SCOPED_TRACE(seed);
        // A fixed seed makes each spin repeatable. The gate number 99 matches no digit, so none of
        // these spins can win.
        Random::InitState(seed);
        const float start = Time::time();
        const Spin spin = RunLottery(s_.leftCharacter, 99.0f);
        const int n = static_cast<int>(spin.moveTimes.size());
        lengths.insert(n);
        ASSERT_EQ(n % 3, 0);
        ASSERT_GE(n, 33);
        ASSERT_LE(n, 66);
        // The wheel slides in for half a second before the first step.
        EXPECT_NEAR(spin.moveTimes.front() - start, LotteryScript::kSlide, 3 * kFrame);
        const int slowAfter = LotteryScript::SlowAfter(n);
        // Gaps are numbered from 0. With 33 steps the slow point is 25, so gaps 0 to 25 are fast
        // and 26 to 31 slow.
        for (int i = 0; i + 1 < n; ++i) {
            const float expected =
                i > slowAfter ? LotteryScript::kSlowInterval : LotteryScript::kFastInterval;
            ASSERT_NEAR(spin.moveTimes[static_cast<std::size_t>(i) + 1] -
                            spin.moveTimes[static_cast<std::size_t>(i)],
                        expected, 1.6f * kFrame)
                << "step " << i << " of " << n;
        }
        // A wrap and the step after it happen in one move, so the start position itself is not
        // seen again, while the wrap position can be.
        for (float y : spin.ys) {
            EXPECT_GT(y, LotteryScript::kStripStartY);
            EXPECT_LE(y, LotteryScript::kStripWrapY);
        }
        // The number reported is the one drawn where the strip stopped.
        EXPECT_EQ(std::to_string(wheel_->stoppedNumber), DrawnNumber());
        // The stop is confirmed twice, by the label on the strip and by replaying the step count.
        EXPECT_EQ(wheel_->stoppedNumber, FinalNumber(n));
    }
    // Five seeds must give at least three different lengths, or the draw would hardly depend on
    // the random state.
    EXPECT_GE(lengths.size(), 3u);
}

TEST_F(LotteryTest, AWinPaysFiftyBillsIntoTheWinnersHandAndALossPaysNothing) {
    Build();
    struct Row {
        bool left;
        bool win;
        const char* text;
    };
    for (const Row r :
         {Row{true, true, "WIN!"}, Row{false, true, "WIN!"}, Row{true, false, "LOSE!"}}) {
        SCOPED_TRACE(testing::Message()
                     << (r.left ? "left" : "right") << (r.win ? " win" : " loss"));
        PlayerCharacterScript* character = r.left ? s_.leftCharacter : s_.rightCharacter;
        // Read anew for each row, because prizes from earlier rows stay in the hands.
        const int left = s_.game->Left();
        const int right = s_.game->Right();
        const Spin spin = RunLottery(character, 99.0f, r.win ? 1 : 0);
        ASSERT_TRUE(spin.aimed);
        // Confirms that the number set mid-spin is the one the wheel judged by, before the texts
        // and payments are compared.
        EXPECT_EQ(wheel_->luckyNumber == static_cast<float>(wheel_->stoppedNumber), r.win);
        EXPECT_EQ(LastPopUp(*character), r.text);
        world().Step();
        const int prize = r.win ? LotteryScript::kPrize : 0;
        // Both hands are checked in each row, so a prize paid to the wrong side fails as well as a
        // missing one.
        EXPECT_EQ(s_.game->Left(), left + (r.left ? prize : 0));
        EXPECT_EQ(s_.game->Right(), right + (r.left ? 0 : prize));
    }
}

TEST_F(LotteryTest, TheGatesNumberStartsTheWheelForTheCharacterWhoEnteredIt) {
    Build();
    ASSERT_NEAR(PanelX(), LotteryScript::kHiddenX, 1e-3f);
    // Number, winner and strip position must be set by the call itself; only the panel's slide
    // needs time, and the extra 0.01 s gives it five frames to settle.
    s_.game->Lottery(7.0f, s_.rightCharacter);
    EXPECT_FLOAT_EQ(wheel_->luckyNumber, 7.0f);
    EXPECT_EQ(wheel_->winner.Get(), s_.rightCharacter);
    EXPECT_FLOAT_EQ(StripY(), LotteryScript::kStripStartY);
    world().StepSeconds(LotteryScript::kSlide + 0.01f);
    EXPECT_NEAR(PanelX(), LotteryScript::kShownX, 1e-3f);
}

}  // namespace
