#pragma once

namespace demo {

// The front end's test scene, made only of engine components: a striped
// track in fog, the couple as primitive figures with a hand stack each, a
// stream of bills flying between the hands, a gate with its "+10" label on a
// world-space canvas, sparkles, and an overlay HUD with the level label, a
// filling progress bar and a button.
struct DemoScene {
    int billsInFlight = 500;

    // Builds the objects in the active scene (call inside a build scope).
    void Build() const;

    // Colours the screenshot test looks for.
    static constexpr float kTrackTint[3] = {0.62f, 0.50f, 0.98f};
    static constexpr float kGateLabel[3] = {1.0f, 0.86f, 0.10f};
};

}  // namespace demo
