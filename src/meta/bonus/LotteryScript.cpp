#include "meta/bonus/LotteryScript.h"

#include <cmath>

#include "platform/tween/Tween.h"
#include "platform/tween/UiTweens.h"
#include "run/characters/PlayerCharacterScript.h"
#include "run/state/GameManager.h"
#include "services/RCW.h"

int LotteryScript::StepCount(int drawn) {
    // Three steps move the strip one number, so it always stops on one.
    const int rest = drawn % 3;
    return rest == 0 ? drawn : drawn + (3 - rest);
}

int LotteryScript::SlowAfter(int steps) {
    // round(0.75 n) with halves to the even integer, in whole numbers.
    const int threeN = 3 * steps;
    int whole = threeN / 4;
    const int rest = threeN % 4;
    if (rest > 2 || (rest == 2 && whole % 2 != 0)) ++whole;
    return whole;
}

int LotteryScript::CellNumber(int cell) {
    // Cells 1..9 show their own number and cell 10 shows 0. The start cell
    // (0), and its copy at the wrap (11) where the strip jumps back to it,
    // show 0 too: the number a stop there reports is the one the player sees.
    const int c = ((cell % (kCells + 1)) + (kCells + 1)) % (kCells + 1);
    return c % kCells;
}

int LotteryScript::NumberAt(float y) {
    const int q = static_cast<int>(std::trunc(y + 5.0f)) / static_cast<int>(kCellHeight);
    return CellNumber(q + 1);
}

void LotteryScript::Awake() {
    Subscribe();
}

void LotteryScript::Start() {
    // The game state may come to life after the wheel in its scene.
    if (!lottery_.Connected()) Subscribe();
}

void LotteryScript::Subscribe() {
    // Found, not created: a wheel that wakes before the game state waits for Start.
    GameManager* game = engine::FindObjectOfType<GameManager>();
    if (game == nullptr || lottery_.Connected()) return;
    lottery_ = game->LotteryEvent.Connect(
        [this](GameManager& sender, const LotteryEventArgs& args) { OnLottery(sender, args); });
}

void LotteryScript::OnLottery(GameManager&, const LotteryEventArgs& args) {
    luckyNumber = args.Value;
    winner = args.PlayerCharacter;
    BringLottery();
}

void LotteryScript::BringLottery() {
    // Every gate starts a fresh spin.
    StopRoutine(spin_);
    spin_ = {};
    engine::RectTransform* strip = numbersTransform.Get();
    engine::RectTransform* panel = lotteryTransform.Get();
    if (strip == nullptr || panel == nullptr) return;
    strip->SetAnchoredPosition({strip->anchoredPosition().x, kStripStartY});
    engine::Tween::Kill(*panel);
    Ref<LotteryScript> self(this);
    engine::Tween::AnchorPosX(*panel, kShownX, kSlide).OnComplete([self] {
        if (self != nullptr) self->spin_ = self->StartRoutine(self->Spin());
    });
}

void LotteryScript::ReturnLottery() {
    if (engine::RectTransform* panel = lotteryTransform.Get()) {
        engine::Tween::Kill(*panel);
        engine::Tween::AnchorPosX(*panel, kHiddenX, kSlide);
    }
}

engine::Routine LotteryScript::Spin() {
    float interval = kFastInterval;
    const int steps = StepCount(Random::Range(kMinSteps, kMaxSteps + 1));
    const int slowAfter = SlowAfter(steps);
    for (int i = 0; i < steps; ++i) {
        engine::RectTransform* strip = numbersTransform.Get();
        if (strip == nullptr) co_return;
        Vector2 at = strip->anchoredPosition();
        if (at.y >= kStripWrapY) at.y = kStripStartY;
        at.y += kStepHeight;
        strip->SetAnchoredPosition(at);
        if (i > slowAfter) interval = kSlowInterval;
        co_await Seconds{interval};
    }
    engine::RectTransform* strip = numbersTransform.Get();
    if (strip == nullptr) co_return;
    stoppedNumber = NumberAt(strip->anchoredPosition().y);

    if (PlayerCharacterScript* character = winner.Get()) {
        if (luckyNumber == static_cast<float>(stoppedNumber)) {
            character->CreateTextPopUp("WIN!", Color::green());
            if (GameManager* game = GameManager::Instance()) {
                const bool left = character->playerChar == PlayerChar::Left;
                const int toLeft = left ? kPrize : 0;
                const int toRight = left ? 0 : kPrize;
                if (RCW::MONEY_INCREMENT_METHOD_OLD())
                    game->CreateStacks(toLeft, toRight, true);
                else
                    game->CreateStackEfficient(toLeft, toRight);
            }
        } else {
            character->CreateTextPopUp("LOSE!", Color::red());
        }
    }
    co_await Seconds{kReturnDelay};
    ReturnLottery();
}
