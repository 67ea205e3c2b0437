/*
 * Maps a dependency-check outcome to a string literal spelled like its enumerator, so callers
 * never free the result.
 */
#include "platform/services/CrashReportingService.h"

namespace engine {

const char* DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
        case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    // Reached only by a value outside the enumerators, such as a cast 6; leaving out a default
    // label lets compilers warn when a new enumerator has no case.
    return "Unknown";
}

}  // namespace engine
