#pragma once
#include <string_view>

namespace Ambergrid::Variables {
class IntVariable;
}

// The game's level counter (1-based): the IntVariable asset that the level
// manager holds as `level`, reached by its resource path so that services
// need not know the run's classes. The rewarded buttons, the ad pacing and
// the session's first level read it instead of the stored "Level", which
// nothing writes.
class LevelCounter {
public:
    LevelCounter() = delete;

    static constexpr std::string_view kResourcePath = "Variables/Level";

    // Null (with a warning) when the asset is missing.
    static Ambergrid::Variables::IntVariable* Variable();
    // The counter's value; 1 when the asset is missing.
    static int Current();
};
