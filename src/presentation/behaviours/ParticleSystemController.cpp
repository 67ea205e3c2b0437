/*
 * Drives a list of particle systems as one and takes the first as representative for the initial
 * playing state and the colour. The authored emission rates are kept in two vectors that run
 * parallel to systems, and SetEmissionMultiplier scales from them by index. Empty slots are
 * skipped throughout.
 */
#include "presentation/behaviours/ParticleSystemController.h"

namespace Ambergrid::Runtime::Utility {

void ParticleSystemController::Awake() {
    isPlaying = !systems.empty() && systems.front() != nullptr && systems.front()->isEmitting();
    RecordDefaults();
}

void ParticleSystemController::RecordDefaults() {
    defaultEmissions.clear();
    defaultOverDistanceEmissions.clear();
    for (auto& system : systems) {
        auto* s = system.Get();
        // An empty slot still gets an entry, 0, so that the indices keep matching those of
        // systems.
        defaultEmissions.push_back(s != nullptr ? s->emission.rateOverTimeMultiplier : 0.0f);
        defaultOverDistanceEmissions.push_back(s != nullptr ? s->emission.rateOverDistanceMultiplier
                                                            : 0.0f);
    }
}

void ParticleSystemController::Play() {
    for (auto& system : systems) {
        if (auto* s = system.Get()) {
            s->Play();
            // Pause turns emission off, so it has to be turned on again here.
            s->emission.enabled = true;
        }
    }
    isPlaying = true;
}

void ParticleSystemController::Pause() {
    for (auto& system : systems) {
        if (auto* s = system.Get()) s->emission.enabled = false;
    }
}

void ParticleSystemController::Stop() {
    for (auto& system : systems) {
        if (auto* s = system.Get()) s->Stop();
    }
    isPlaying = false;
}

void ParticleSystemController::SetEmissionMultiplier(float m) {
    // The sizes differ when the list changed after the last recording; the rates in force now then
    // become the new baseline.
    if (defaultEmissions.size() != systems.size() ||
        defaultOverDistanceEmissions.size() != systems.size()) {
        RecordDefaults();
    }
    for (std::size_t i = 0; i < systems.size(); ++i) {
        auto* s = systems[i].Get();
        if (s == nullptr) continue;
        if (!s->isPlaying()) s->Play();
        // Scaling starts from the recorded rate, so calls do not compound: a rate of 10 goes to 5
        // with m at 0.5, and to 20 with a later m of 2.
        s->emission.rateOverTimeMultiplier = defaultEmissions[i] * m;
        s->emission.rateOverDistanceMultiplier = defaultOverDistanceEmissions[i] * m;
    }
}

engine::Color ParticleSystemController::color() const {
    if (systems.empty() || systems.front() == nullptr) return engine::Color::white();
    return systems.front()->main.startColor;
}

}  // namespace Ambergrid::Runtime::Utility
