#pragma once
#include <vector>

#include "platform/input/InputSource.h"
#include "replay/Recording.h"
#include "replay/SessionClock.h"

namespace replay {

// Stands between the game and its input source (the bot's virtual input, the
// window's SDL events) and keeps every frame's input, step and front-end
// captures for a replay.
//
// Made with the engine configured and before its first frame: it takes the
// store's prefs as they are and fixes the clock service at now. Each poll is
// one frame (the input system polls once per frame, first thing after time
// advanced), so it reads the frame's step from the engine's time.
class Recorder final : public engine::InputSource {
public:
    // `start` holds what the caller knows: seed, asset version, remote values,
    // ads outcome, start level.
    Recorder(engine::InputSource& source, Recording start);

    // A press the front end's capture took, between two frames.
    void Capture(CaptureEvent event) { pendingCaptures_.push_back(event); }
    void Poll(engine::InputFrame& frame) override;

    // With the game where it stopped: the recording with its outcome.
    const Recording& Finish();
    const Recording& recording() const { return recording_; }

private:
    FrameRecord& Current();

    engine::InputSource& source_;
    Recording recording_;
    SessionClock clock_;
    engine::InputFrame polled_;
    std::vector<CaptureEvent> pendingCaptures_;
};

}  // namespace replay
