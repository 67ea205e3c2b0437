#pragma once
#include "platform/Prelude.h"

namespace engine::frontend {

// Drives the "ad" shot: starts the ads platform with the configured app key,
// loads the banner once it is ready and shows a rewarded video as soon as one
// is available, so the picture catches the ad overlay over the scene. Logs
// the video's start and result (so a press on the overlay's buttons can be
// seen reaching the platform).
class AdShotDirector : public Behaviour {
public:
    void Start() override;
    void Update() override;

private:
    bool shown_ = false;
    ScopedConnection ready_;
    ScopedConnection result_;
};

}  // namespace engine::frontend
