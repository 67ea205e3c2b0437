#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Color.h"
#include "platform/core/Ref.h"
#include "platform/render/ParticleSystem.h"

namespace Ambergrid::Runtime::Utility {

// Plays, pauses and stops a set of particle systems together and scales
// their emission against the rates they were authored with.
class ParticleSystemController : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::ParticleSystem>> systems;
    std::vector<float> defaultEmissions;
    std::vector<float> defaultOverDistanceEmissions;
    bool isPlaying = false;

    void Play();
    // Keeps the systems playing without emitting, so live particles finish.
    void Pause();
    void Stop();
    void SetEmissionMultiplier(float m);
    // The start colour of the first system (white without one).
    engine::Color color() const;

    void Awake() override;

private:
    void RecordDefaults();
};

}  // namespace Ambergrid::Runtime::Utility
