#pragma once
#include <optional>
#include <string_view>

namespace engine {

// How the simulated ads end when the player does not end them: watched to the
// end, skipped, failing to play, or never available at all.
enum class AdOutcome { Finish, Skip, Fail, None };

// "finish", "skip", "fail", "none"; anything else gives nothing.
std::optional<AdOutcome> ParseAdOutcome(std::string_view text);
const char* AdOutcomeName(AdOutcome outcome);

}  // namespace engine
