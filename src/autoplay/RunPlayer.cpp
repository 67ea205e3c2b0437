/*
 * Moves the bills between the two hands during a run. Update reads the track once the level
 * exists, then each frame gathers the hands, position, speed and shield time, and passes them with
 * the objects ahead to ChooseHand. Swipe turns the chosen side into finger movement spread over
 * several frames, with gesture_ and dragged_ remembering how far it has got.
 */
#include "autoplay/RunPlayer.h"

#include "platform/input/Screen.h"
#include "platform/ui/Image.h"
#include "run/characters/PlayerCharacterScript.h"
#include "run/level/LevelManager.h"
#include "run/movement/MoveScript.h"
#include "run/state/GameManager.h"

namespace autoplay {

namespace {

// Sideways drag of a swipe, past the input's 100-pixel trailing reference.
constexpr float kSwipePixels = 150.0f;
constexpr std::size_t kItemsAhead = 16;
// A held swipe hands over about one bill a frame.
constexpr float kSecondsPerBill = 1.0f / 60.0f;

// Estimates the remaining shield time from the left character's fill bar: a fill of 0.25 with a
// duration of 4 gives 1. Without a bar, half the duration is assumed.
float ShieldLeft(const GameManager& game) {
    if (!PlayerCharacterScript::shieldOn) return 0.0f;
    const PlayerCharacterScript* character = game.leftCharacter.Get();
    if (character == nullptr) return 0.0f;
    const engine::Image* fill = character->shieldFill.Get();
    const float left = fill != nullptr ? fill->fillAmount() : 0.5f;
    return left * character->shieldDuration;
}

}  // namespace

void RunPlayer::Reset() {
    // A fresh reader reports read() as false, which makes the next Update read the new level.
    track_ = TrackReader{};
    ahead_.clear();
    gesture_ = 0;
    dragged_ = false;
}

void RunPlayer::Update(BotContext& bot) {
    LevelView& v = bot.view;
    GameManager* game = v.game.Get();
    LevelManager* level = v.level.Get();
    if (game == nullptr || level == nullptr || game->playerHolder == nullptr) return;
    if (!track_.read()) {
        GameObject* created = level->createdLevel.Get();
        // Until the level has been created the track stays unread, and the next frame tries again.
        if (created == nullptr) return;
        const Transform* hand = game->leftHand.Get();
        track_.Read(*created, hand != nullptr ? hand->position().y : 1.0f);
    }
    RunState state;
    state.hands = {game->Left(), game->Right()};
    state.z = game->playerHolder->position().z;
    if (const MoveScript* move = v.move.Get()) state.speed = move->moveSpeed;
    state.secondsPerBill = kSecondsPerBill;
    state.shieldSeconds = ShieldLeft(*game);
    // Objects less than half a unit ahead are dropped: one at z 10 stops counting once the holder
    // is past 9.5.
    track_.Ahead(state.z + 0.5f, kItemsAhead, ahead_);
    Swipe(bot, ChooseHand(state, ahead_));
}

void RunPlayer::Swipe(BotContext& bot, int side) {
    Finger& finger = bot.finger;
    const Vector2 centre{static_cast<float>(engine::Screen::width()) * 0.5f,
                         static_cast<float>(engine::Screen::height()) * 0.4f};
    // A change of side takes three calls. Going from 1 to -1, the first lifts, the second presses
    // at the centre, and the third drags 150 pixels to the left.
    if (side == 0 || (gesture_ != 0 && gesture_ != side)) {
        if (finger.down()) finger.Lift();
        gesture_ = 0;
        dragged_ = false;
        return;
    }
    if (!finger.down()) {
        finger.Press(centre);
        gesture_ = side;
        dragged_ = false;
        return;
    }
    // The drag happens once per press and the finger then rests there. Without the flag it would
    // travel another 150 pixels every frame.
    if (!dragged_) {
        finger.MoveTo(finger.position() + Vector2(kSwipePixels * static_cast<float>(side), 0.0f));
        dragged_ = true;
    }
}

void RunPlayer::Stop(BotContext& bot) {
    if (gesture_ != 0 && bot.finger.down()) bot.finger.Lift();
    gesture_ = 0;
    dragged_ = false;
}

}  // namespace autoplay
