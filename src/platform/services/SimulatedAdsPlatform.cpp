/*
 * Plays the part of an ad platform on timers. Init starts a countdown to Ready, after which
 * rewarded videos and interstitials become available after delays of their own. The Load and Show
 * calls check the state at once but queue what listeners will hear through Post; Advance delivers
 * the queue, then moves on either the full-screen ad or the reload countdowns. showing_ holds the
 * one full-screen ad, set by Begin and cleared by End. Listeners are called through Deliver, so
 * one that throws cannot stop the sequence around it.
 */
#include "platform/services/SimulatedAdsPlatform.h"

#include <algorithm>
#include <exception>
#include <utility>

#include <fmt/format.h>

#include "platform/core/Debug.h"

namespace engine {

SimulatedAdsPlatform::SimulatedAdsPlatform(SimulatedAdsSettings settings, std::shared_ptr<EventSink> sink)
    : settings_(std::move(settings)), sink_(std::move(sink)) {}

// Closures may capture this, since the queue belongs to the same object and dies with it.
void SimulatedAdsPlatform::Post(std::function<void()> event) { posted_.push_back(std::move(event)); }

void SimulatedAdsPlatform::Deliver(const char* event, const std::function<void()>& call) {
    try {
        call();
    } catch (const std::exception& e) {
        Debug::LogError(fmt::format("ads platform: a listener of {} failed: {}", event, e.what()));
    } catch (...) {
        Debug::LogError(fmt::format("ads platform: a listener of {} failed", event));
    }
}

void SimulatedAdsPlatform::Record(const char* name, nlohmann::ordered_json params) {
    if (!sink_) return;
    EventRecord record = EventRecord::Now(kService, name);
    record.params = std::move(params);
    sink_->Write(record);
}

void SimulatedAdsPlatform::Init(std::string_view appKey) {
    if (state_ != State::Idle) {
        Debug::LogWarning("ads platform: Init called again; ignored");
        return;
    }
    // The state stays Idle here, so a later Init with a key can still succeed.
    if (appKey.empty()) {
        Debug::LogError("ads platform: no app key; the platform does not start");
        return;
    }
    appKey_ = std::string(appKey);
    state_ = State::Initializing;
    initLeft_ = settings_.readyDelay;
}

void SimulatedAdsPlatform::LoadBanner() {
    if (state_ != State::Ready || Unavailable()) {
        // The reason is settled at the time of the call and captured by value, as the state may
        // differ when the event is delivered.
        const std::string reason = state_ != State::Ready ? "not initialised" : "no fill";
        Post([this, reason] {
            Record("banner_failed", {{"reason", reason}});
            Deliver("bannerFailed", [&] { bannerFailed.Emit(AdFormatName(AdFormat::Banner), reason); });
        });
        return;
    }
    Post([this] {
        bannerShown_ = true;
        Record("banner_loaded");
        Deliver("bannerLoaded", [&] { bannerLoaded.Emit(); });
        Impression(AdFormat::Banner);
    });
}

void SimulatedAdsPlatform::SetBannerExpanded(bool expanded) {
    // bannerShown_ turns true only when the loaded event is delivered, so an expand requested
    // right after the first LoadBanner, before the next Advance, is dropped.
    if (!bannerShown_ && expanded) return;
    Post([this, expanded] {
        const std::string unit = AdFormatName(AdFormat::Banner);
        if (expanded) {
            Deliver("bannerExpanded", [&] { bannerExpanded.Emit(unit); });
        } else {
            Deliver("bannerCollapsed", [&] { bannerCollapsed.Emit(unit); });
        }
    });
}

void SimulatedAdsPlatform::ShowInterstitial() {
    // Listeners get no event for a refused interstitial, and with the Fail outcome the ready one
    // is not used up. Rewarded videos do report a failure.
    if (showing_ || !interstitialReady_ || settings_.outcome == AdOutcome::Fail) {
        Debug::Log("ads platform: no interstitial to show");
        return;
    }
    Begin(AdFormat::Interstitial);
}

bool SimulatedAdsPlatform::IsRewardedVideoAvailable() const { return rewardedReady_ && !showing_; }

void SimulatedAdsPlatform::ShowRewardedVideo() {
    if (!IsRewardedVideoAvailable()) {
        Debug::Log("ads platform: no rewarded video available");
        // A caller waiting for a result gets one even when nothing plays, and it comes from
        // Advance, not from inside this call.
        Post([this] {
            Record("rewarded_result", {{"result", static_cast<int>(RewardedResult::Failed)}});
            Deliver("rewardedResult", [&] { rewardedResult.Emit(static_cast<int>(RewardedResult::Failed)); });
        });
        return;
    }
    if (settings_.outcome == AdOutcome::Fail) {
        // Fails to play: the video is used up and another one loads.
        rewardedReady_ = false;
        rewardedLeft_ = settings_.rewardedAvailableDelay;
        Post([this] {
            Record("rewarded_result", {{"result", static_cast<int>(RewardedResult::Failed)}});
            Deliver("rewardedResult", [&] { rewardedResult.Emit(static_cast<int>(RewardedResult::Failed)); });
        });
        return;
    }
    Begin(AdFormat::RewardedVideo);
}

void SimulatedAdsPlatform::Begin(AdFormat format) {
    // Set at once, before the opening event is delivered, so a second Show call in the same frame
    // starts no other ad. A negative duration counts as zero.
    showing_ = Showing{format, std::max(0.0f, settings_.fullscreenDuration), std::nullopt};
    if (format == AdFormat::RewardedVideo) {
        rewardedReady_ = false;
    } else {
        interstitialReady_ = false;
    }
    Post([this, format] {
        if (format == AdFormat::RewardedVideo) {
            Record("rewarded_shown");
            Deliver("rewardedShown", [&] { rewardedShown.Emit(); });
        } else {
            Record("interstitial_opened");
            Deliver("interstitialOpened", [&] { interstitialOpened.Emit(); });
        }
        Impression(format);
    });
}

void SimulatedAdsPlatform::End(RewardedResult result) {
    // Saved before the reset destroys it. showing_ is cleared ahead of the events so that
    // listeners find the screen free and may start another ad.
    const AdFormat format = showing_->format;
    showing_.reset();
    if (format == AdFormat::RewardedVideo) {
        rewardedLeft_ = settings_.rewardedAvailableDelay;
        Record("rewarded_result", {{"result", static_cast<int>(result)}});
        Deliver("rewardedResult", [&] { rewardedResult.Emit(static_cast<int>(result)); });
        Record("rewarded_closed");
        Deliver("rewardedClosed", [&] { rewardedClosed.Emit(); });
    } else {
        interstitialLeft_ = settings_.interstitialAvailableDelay;
        Record("interstitial_closed");
        Deliver("interstitialClosed", [&] { interstitialClosed.Emit(); });
    }
}

void SimulatedAdsPlatform::Impression(AdFormat format) {
    ImpressionData data;
    data.adNetwork = settings_.network;
    data.adUnit = AdFormatName(format);
    // The counter runs across all formats, so a first banner followed by an interstitial get names
    // ending in _1 and _2.
    data.instanceName = fmt::format("{}_{}_{}", settings_.network, AdFormatName(format), ++impressions_);
    switch (format) {
        case AdFormat::Banner: data.revenue = settings_.bannerRevenue; break;
        case AdFormat::Interstitial: data.revenue = settings_.interstitialRevenue; break;
        case AdFormat::RewardedVideo: data.revenue = settings_.rewardedRevenue; break;
    }
    data.precision = settings_.precision;
    Deliver("impressionSuccess", [&] { impressionSuccess.Emit(data); });
}

AdFormat SimulatedAdsPlatform::ShowingFormat() const {
    return showing_ ? showing_->format : AdFormat::Interstitial;
}

float SimulatedAdsPlatform::TimeLeft() const { return showing_ ? std::max(0.0f, showing_->left) : 0.0f; }

void SimulatedAdsPlatform::Finish() {
    // Only marks the ad; Advance later calls End. If Skip follows before that, the later mark
    // wins.
    if (showing_) showing_->endedBy = RewardedResult::Finished;
}

void SimulatedAdsPlatform::Skip() {
    if (showing_) showing_->endedBy = RewardedResult::Skipped;
}

void SimulatedAdsPlatform::Advance(float dt) {
    if (state_ == State::Initializing) {
        initLeft_ -= dt;
        if (initLeft_ <= 0.0f) {
            state_ = State::Ready;
            // Counting starts further down in this same call. With a delay of 2 and frames of 0.5,
            // this frame leaves 1.5 and the third one after it makes the video available, if no ad
            // is showing meanwhile.
            rewardedLeft_ = settings_.rewardedAvailableDelay;
            interstitialLeft_ = settings_.interstitialAvailableDelay;
            Record("ready");
            Deliver("sdkInitialized", [&] { sdkInitialized.Emit(); });
        }
    }

    // Events posted while these run wait for the next frame.
    std::vector<std::function<void()>> due;
    // The swap also keeps the loop's iterators valid when a listener calls Post, which appends to
    // posted_.
    due.swap(posted_);
    for (auto& event : due) event();

    if (showing_) {
        if (showing_->endedBy) {
            End(*showing_->endedBy);
        } else {
            showing_->left -= dt;
            if (showing_->left <= 0.0f) {
                End(settings_.outcome == AdOutcome::Skip ? RewardedResult::Skipped : RewardedResult::Finished);
            }
        }
        // No reload countdown runs while a full-screen ad is up, nor in the frame that ends it.
        return;
    }
    if (state_ != State::Ready || Unavailable()) return;
    if (!rewardedReady_) {
        rewardedLeft_ -= dt;
        if (rewardedLeft_ <= 0.0f) rewardedReady_ = true;
    }
    if (!interstitialReady_) {
        interstitialLeft_ -= dt;
        if (interstitialLeft_ <= 0.0f) interstitialReady_ = true;
    }
}

}  // namespace engine
