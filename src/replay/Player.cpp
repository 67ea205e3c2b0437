/*
 * Feeds recorded frames back to the game one at a time. BeginFrame must run before each tick: it
 * moves the frame count and the record index, which captures and Poll then read through current.
 * Poll also moves the session clock.
 */
#include "replay/Player.h"

#include "common/variables/IntVariable.h"
#include "common/variables/Variable.h"
#include "content/scenes/SceneNames.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/data/Resources.h"
#include "services/LevelCounter.h"

namespace replay {

namespace {

const std::vector<CaptureEvent> kNoCaptures;

// What the autoplay bot does for --start-level once the stored variables are read.
void SetStartLevel(int level) {
    if (auto* counter = LevelCounter::Variable()) counter->SetValue(level);
    if (auto* first = engine::Resources::Load<Ambergrid::Variables::IntVariable>("Variables/SessionFirstLevel")) {
        first->SetValue(level);
    }
    Ambergrid::Variables::Variable::SavePrefs();
}

}  // namespace

Player::Player(const Recording& recording)
    : recording_(recording), clock_(SessionClock::StartAt(recording.clockStartNs, recording.utcOffsetSeconds)) {
    if (recording_.startLevel > 0) {
        // The level is copied into the handler, which runs at each load of the boot scene.
        bootLoaded_ = engine::SceneManager::sceneLoaded().Connect([level = recording_.startLevel](engine::Scene& scene) {
            if (scene.name() == kBootScene) SetStartLevel(level);
        });
    }
}

const FrameRecord* Player::current() const {
    // next_ - 1 is the last record reached, and it counts only while its own frame plays. With
    // records for frames 0 and 5, frame 3 has next_ 1 and played_ 4; 0 is not 3, so the frame is
    // idle.
    if (next_ == 0) return nullptr;
    const FrameRecord& last = recording_.frames[next_ - 1];
    return last.frame == played_ - 1 ? &last : nullptr;
}

float Player::BeginFrame() {
    ++played_;
    if (next_ < recording_.frames.size() && recording_.frames[next_].frame == played_ - 1) ++next_;
    const FrameRecord* record = current();
    return record != nullptr ? record->step : kDefaultStep;
}

const std::vector<CaptureEvent>& Player::captures() const {
    const FrameRecord* record = current();
    return record != nullptr ? record->captures : kNoCaptures;
}

void Player::Poll(engine::InputFrame& frame) {
    // Where the recorder moved it: after the frame's time advanced.
    clock_.Advance(engine::Time::unscaledDeltaTime());
    if (const FrameRecord* record = current()) AppendInput(frame, record->input);
}

}  // namespace replay
