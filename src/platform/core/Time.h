/*
 * Holds the clock values of an engine and the static front through which other code reads them.
 * TimeState is plain data with usable defaults, while Time keeps no data of its own and forwards
 * to the current state.
 */
#pragma once

namespace engine {

// The frame's clocks, advanced once per Engine::Tick.
struct TimeState {
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float smoothDeltaTime = 0.0f;
    // Totals are doubles so that small frame steps still add up after a long run.
    double time = 0.0;
    double unscaledTime = 0.0;
    double fixedTime = 0.0;
    double realtimeSinceStartup = 0.0;
    float timeScale = 1.0f;
    float maximumDeltaTime = 1.0f / 3.0f;
    // In seconds: 0.02 makes 50 fixed steps per second.
    float fixedDeltaTime = 0.02f;
    int frameCount = 0;
    // While set, Time::deltaTime() returns fixedDeltaTime instead of deltaTime.
    bool inFixedTimeStep = false;
};

class Time {
public:
    // Inside FixedUpdate this is the fixed step, as physics code expects.
    static float deltaTime();
    static float unscaledDeltaTime();
    static float smoothDeltaTime();
    static float time();
    static double timeAsDouble();
    static float unscaledTime();
    static double unscaledTimeAsDouble();
    static float fixedTime();
    static float realtimeSinceStartup();
    static int frameCount();
    static float timeScale();
    static void SetTimeScale(float scale);
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float step);
    static float maximumDeltaTime();
    static void SetMaximumDeltaTime(float step);
    static bool inFixedTimeStep();
};

}  // namespace engine
