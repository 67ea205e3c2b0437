/*
 * Plays the arcade idle mode with a simulated finger. It picks the cheapest item area the wallet
 * can finish, steers the walker there, stands while money flows, walks back to the house's
 * starting point so the walker leaves the area, and picks again. Update advances this one step per
 * call through step_, and ReadHouse starts it over when the house changes. With nothing affordable
 * it taps the reload button once that can be pressed. WalkTo and Halt do the steering and share
 * pressed_, which records that the finger on the stick is this player's own.
 */
#include "autoplay/ArcadeIdlePlayer.h"

#include <algorithm>

#include "arcade_idle/areas/ArcadeIdleItemArea.h"
#include "arcade_idle/flow/ArcadeIdleManager.h"
#include "arcade_idle/houses/ArcadeIdleGenerator.h"
#include "arcade_idle/walker/ArcadeIdleCharacterController.h"
#include "platform/input/Screen.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Button.h"

namespace autoplay {

namespace {

// Pixels of stick: 100 is full speed, the least a drag gives is half.
constexpr float kFullPull = 100.0f;
// At the walker's default maxDistance of 100 this is half speed, used close to the goal so the
// walker is less likely to run past the small arrival circle.
constexpr float kSlowPull = 50.0f;
constexpr float kSlowWithin = 3.0f;
constexpr float kArrivedWithin = 0.5f;
// An area reports itself within a quarter second of the walker arriving.
constexpr float kReportWait = 1.0f;
constexpr float kStuckAfter = 2.0f;
constexpr int kTriesPerArea = 3;

// Height is left out, because the stick moves the walker only along x and z.
float FlatDistance(Vector3 a, Vector3 b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

bool Payable(const ArcadeIdleItemArea& area) {
    if (area.areaType != ItemAreaType::Priced || area.GetRemainingAmount() <= 0) return false;
    if (!area.gameObject().activeInHierarchy()) return false;
    const engine::Collider* collider = area.areaCol.Get();
    // An area without a collider reference passes; only a disabled collider rules it out.
    return collider == nullptr || collider->enabled();
}

}  // namespace

void ArcadeIdlePlayer::Reset() {
    house_ = nullptr;
    areas_.clear();
    skipped_.clear();
    target_ = nullptr;
    step_ = Step::Choose;
    waited_ = stuck_ = 0.0f;
    failures_ = 0;
    // The finger is not lifted here; if it is still down, the next WalkTo lifts it before
    // pressing. home_ and lastPosition_ keep old values, as both are set again before they are
    // read.
    pressed_ = false;
}

void ArcadeIdlePlayer::ReadHouse(BotContext& bot) {
    ArcadeIdleGenerator* generator = bot.view.houses.Get();
    GameObject* house = generator != nullptr ? generator->currentHouseObject.Get() : nullptr;
    // An unchanged house needs no new reading. Two null houses also compare equal, so just after
    // Reset, with no areas and the step at Choose, the reading is still done once to set home_.
    if (house == house_.Get() && (house != nullptr || !areas_.empty() || step_ != Step::Choose)) return;
    house_ = house;
    areas_.clear();
    skipped_.clear();
    if (house != nullptr) {
        // The list is built once per house. Whether an area can be paid is asked again at each
        // choice, since that changes during play.
        for (ArcadeIdleItemArea* area : house->GetComponentsInChildren<ArcadeIdleItemArea>(true)) areas_.push_back(area);
    }
    // A new house places the walker at its spawn point, outside every area.
    if (const ArcadeIdleCharacterController* walker = bot.view.walker.Get()) home_ = walker->transform().position();
    step_ = Step::Choose;
}

ArcadeIdleItemArea* ArcadeIdlePlayer::Choose(BotContext& bot) const {
    if (bot.wallet <= 0) return nullptr;
    ArcadeIdleItemArea* best = nullptr;
    for (const Ref<ArcadeIdleItemArea>& ref : areas_) {
        ArcadeIdleItemArea* area = ref.Get();
        if (area == nullptr || !Payable(*area)) continue;
        if (std::find(skipped_.begin(), skipped_.end(), Ref<ArcadeIdleItemArea>(area)) != skipped_.end()) continue;
        // Saving up for what the wallet cannot finish paying.
        if (area->GetRemainingAmount() > bot.wallet) continue;
        // With 100 in the wallet and areas needing 150, 80 and 30, the one needing 30 wins. On a
        // tie the area found first is kept.
        if (best == nullptr || area->GetRemainingAmount() < best->GetRemainingAmount()) best = area;
    }
    return best;
}

// Steers for one frame and returns true on arrival, with the finger lifted. The walker must exist,
// which Update has checked before calling.
bool ArcadeIdlePlayer::WalkTo(BotContext& bot, Vector3 to, float within) {
    ArcadeIdleCharacterController* walker = bot.view.walker.Get();
    const Vector3 at = walker->transform().position();
    const float left = FlatDistance(at, to);
    if (left < within) {
        Halt(bot);
        return true;
    }
    if (!pressed_) {
        // A finger still down from elsewhere is lifted first. The press takes a call of its own:
        // the walker sets its anchor from it, and later calls steer relative to that anchor.
        if (bot.finger.down()) bot.finger.Lift();
        bot.finger.Press({static_cast<float>(engine::Screen::width()) * 0.5f,
                          static_cast<float>(engine::Screen::height()) * 0.5f});
        pressed_ = true;
        lastPosition_ = at;
        stuck_ = 0.0f;
        return false;
    }
    // World x and z map to screen x and y, matching the walker's stick. A goal 3 along x and 4
    // along z is 5 away, so the direction is (0.6, 0.8) and the full pull puts the finger 60
    // pixels right of the anchor and 80 above it.
    const Vector2 direction{(to.x - at.x) / left, (to.z - at.z) / left};
    bot.finger.MoveTo(walker->startMPos + direction * (left < kSlowWithin ? kSlowPull : kFullPull));
    // A wall or a corner in the way: no progress for a while.
    if (FlatDistance(at, lastPosition_) > 0.05f) {
        // The reference point moves only after more than 0.05 units, so slow progress adds up over
        // several frames before it is taken for being stuck.
        lastPosition_ = at;
        stuck_ = 0.0f;
    } else {
        stuck_ += Time::deltaTime();
    }
    return false;
}

void ArcadeIdlePlayer::Halt(BotContext& bot) {
    if (pressed_ && bot.finger.down()) bot.finger.Lift();
    pressed_ = false;
}

// Books a failed try. The first two keep target_, so Leave sends the walker back to it; the third
// puts it on the skip list, which lasts until the house changes or Reset, and clears the count for
// the next target.
void ArcadeIdlePlayer::Fail() {
    waited_ = 0.0f;
    if (++failures_ >= kTriesPerArea && target_ != nullptr) {
        skipped_.push_back(target_);
        failures_ = 0;
        target_ = nullptr;
    }
    step_ = Step::Leave;
}

bool ArcadeIdlePlayer::Update(BotContext& bot) {
    ArcadeIdleManager* idle = bot.view.idle.Get();
    ArcadeIdleCharacterController* walker = bot.view.walker.Get();
    if (idle == nullptr || walker == nullptr) return false;
    if (!walker->isActive) {
        // The finger is released but step_ is kept, so the round can carry on from the same step
        // when the walker is active again.
        Halt(bot);
        return false;
    }
    ReadHouse(bot);
    switch (step_) {
        case Step::Choose:
            target_ = Choose(bot);
            failures_ = target_ == nullptr ? 0 : failures_;
            step_ = target_ != nullptr ? Step::Walk : Step::Done;
            return true;
        case Step::Walk: {
            ArcadeIdleItemArea* target = target_.Get();
            if (target == nullptr || !Payable(*target) || bot.wallet <= 0) {
                waited_ = 0.0f;
                step_ = Step::Leave;
                return true;
            }
            // The walker reports areas within a radius of 2.5, so payment can begin well before
            // the 0.5 arrival distance. Stopping right there is enough.
            if (idle->connected && idle->currentItemArea == target) {
                Halt(bot);
                step_ = Step::Stand;
                waited_ = 0.0f;
                return true;
            }
            if (WalkTo(bot, target->transform().position(), kArrivedWithin)) {
                step_ = Step::Stand;
                waited_ = 0.0f;
            } else if (stuck_ > kStuckAfter) {
                Halt(bot);
                Fail();
            }
            return true;
        }
        case Step::Stand: {
            ArcadeIdleItemArea* target = target_.Get();
            // The timer is held at 0 while money flows, so only a full second without a connection
            // counts as a failed try.
            if (idle->connected && idle->currentItemArea == target) {
                waited_ = 0.0f;  // money flows
                return true;
            }
            if (target == nullptr || !Payable(*target) || bot.wallet <= 0) {
                // Paid off, gone or out of money is not a failure. With the count at 0, Leave goes
                // on to a new choice and not back to this area.
                failures_ = 0;
                waited_ = 0.0f;
                step_ = Step::Leave;
                return true;
            }
            waited_ += Time::deltaTime();
            if (waited_ > kReportWait) Fail();
            return true;
        }
        case Step::Leave: {
            // Out of every area, so the next one reports itself.
            const bool home = WalkTo(bot, home_, 1.0f);
            // Reaching home is not enough: inArea clears only when the walker's own area test
            // finds nothing, and before that no new area is reported.
            if (home && !walker->inArea) {
                // A count above 0 means the last try failed and the area is not yet skipped, so it
                // is tried again.
                step_ = target_ != nullptr && failures_ > 0 ? Step::Walk : Step::Choose;
                waited_ = 0.0f;
            } else if (home) {
                // Home itself lies in an area (a money pile placed there): go on from here.
                waited_ += Time::deltaTime();
                if (waited_ > kReportWait) {
                    waited_ = 0.0f;
                    step_ = Step::Choose;
                }
            } else if (stuck_ > kStuckAfter) {
                // Blocked on the way home: choose again from this spot, without counting a failure
                // against the area.
                Halt(bot);
                step_ = Step::Choose;
            }
            return true;
        }
        case Step::Done:
            Halt(bot);
            // The wallet may have grown since the last choice. This result is only a test;
            // Step::Choose picks the target itself.
            if (Choose(bot) != nullptr) {
                step_ = Step::Choose;
                return true;
            }
            if (bot.finger.CanPress(bot.view.reload.Get())) {
                bot.finger.Tap(*bot.view.reload);
                return true;
            }
            // Returning false tells the caller that there is nothing to do here for now.
            return false;
    }
    return false;
}

void ArcadeIdlePlayer::Stop(BotContext& bot) { Halt(bot); }

const char* ArcadeIdlePlayer::Doing() const {
    switch (step_) {
        case Step::Choose: return "choosing an item area";
        case Step::Walk: return "walking to an item area";
        case Step::Stand: return "standing in an item area";
        case Step::Leave: return "stepping out of the item areas";
        case Step::Done: return "waiting for the reload button";
    }
    return "";
}

}  // namespace autoplay
