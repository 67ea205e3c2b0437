/*
 * Reads value once in Awake, so changing it later leaves the app's rate as it was.
 */
#include "presentation/behaviours/TargetFrameRateSetter.h"

#include "platform/core/Application.h"

namespace Ambergrid::Runtime::Utility {

void TargetFrameRateSetter::Awake() {
    engine::Application::SetTargetFrameRate(value);
}

}  // namespace Ambergrid::Runtime::Utility
