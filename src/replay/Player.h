#pragma once
#include <vector>

#include "platform/core/Signal.h"
#include "platform/input/InputSource.h"
#include "replay/Recording.h"
#include "replay/SessionClock.h"

namespace replay {

// Plays a recording's input back as the game's input source, frame for
// frame. Made with the engine configured (on the recorded seed, prefs,
// remote values and ads) and before its first frame: it fixes the clock
// service at the recorded start and, for an autoplay run begun at a later
// level, sets the level counter at "Boot" as the bot did.
class Player final : public engine::InputSource {
public:
    explicit Player(const Recording& recording);

    // Every recorded frame has been played.
    bool done() const { return played_ >= recording_.frameCount; }
    int played() const { return played_; }
    // Before every frame: the step to tick it with. Its front-end captures
    // are in captures() until the next call; its input comes with the poll.
    float BeginFrame();
    const std::vector<CaptureEvent>& captures() const;
    void Poll(engine::InputFrame& frame) override;

private:
    // The record of the frame being played; null for an idle one.
    const FrameRecord* current() const;

    const Recording& recording_;
    SessionClock clock_;
    std::size_t next_ = 0;  // the first record not yet reached
    int played_ = 0;
    engine::ScopedConnection bootLoaded_;
};

}  // namespace replay
