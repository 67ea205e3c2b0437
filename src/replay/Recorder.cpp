/*
 * Passes the source's input on to the game while copying it into the recording. Each Poll opens a
 * new frame by raising frameCount, and whatever is worth keeping then goes through Current. Finish
 * adds the outcome.
 */
#include "replay/Recorder.h"

#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"
#include "replay/Outcome.h"

namespace replay {

Recorder::Recorder(engine::InputSource& source, Recording start)
    : source_(source), recording_(std::move(start)), clock_(SessionClock::StartNow()) {
    recording_.startPrefs = engine::PlayerPrefs::store().values();
    recording_.clockStartNs = clock_.startNs();
    recording_.utcOffsetSeconds = clock_.utcOffsetSeconds();
    recording_.frames.clear();
    recording_.frameCount = 0;
}

// Makes the frame's record on first use, so an idle frame leaves none. Needs frameCount already
// raised: at frameCount 1 the record is for frame 0.
FrameRecord& Recorder::Current() {
    const int frame = recording_.frameCount - 1;
    if (recording_.frames.empty() || recording_.frames.back().frame != frame) {
        recording_.frames.emplace_back();
        recording_.frames.back().frame = frame;
    }
    return recording_.frames.back();
}

void Recorder::Poll(engine::InputFrame& frame) {
    ++recording_.frameCount;
    const float step = engine::Time::unscaledDeltaTime();
    clock_.Advance(step);
    if (step != kDefaultStep) Current().step = step;
    if (!pendingCaptures_.empty()) {
        std::vector<CaptureEvent>& captures = Current().captures;
        captures.insert(captures.end(), pendingCaptures_.begin(), pendingCaptures_.end());
        pendingCaptures_.clear();
    }
    // polled_ is reused, so last frame's events must go before the source adds new ones.
    polled_.Clear();
    source_.Poll(polled_);
    if (!HasInput(polled_)) return;
    AppendInput(Current().input, polled_);
    AppendInput(frame, polled_);
}

const Recording& Recorder::Finish() {
    recording_.end = CurrentOutcome();
    return recording_;
}

}  // namespace replay
