/*
 * Gives each ad format its fixed text name; a value outside the enum is named "banner".
 */
#include "platform/services/AdsPlatform.h"

namespace engine {

const char* AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Banner: return "banner";
        case AdFormat::Interstitial: return "interstitial";
        case AdFormat::RewardedVideo: return "rewarded_video";
    }
    return "banner";
}

}  // namespace engine
