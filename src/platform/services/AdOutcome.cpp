/*
 * Converts ad outcomes to lower-case words and back. Both functions must list the same words, so
 * that a name given to the parser returns its outcome.
 */
#include "platform/services/AdOutcome.h"

namespace engine {

std::optional<AdOutcome> ParseAdOutcome(std::string_view text) {
    if (text == "finish") return AdOutcome::Finish;
    if (text == "skip") return AdOutcome::Skip;
    if (text == "fail") return AdOutcome::Fail;
    if (text == "none") return AdOutcome::None;
    return std::nullopt;
}

const char* AdOutcomeName(AdOutcome outcome) {
    switch (outcome) {
        case AdOutcome::Finish: return "finish";
        case AdOutcome::Skip: return "skip";
        case AdOutcome::Fail: return "fail";
        case AdOutcome::None: return "none";
    }
    // Reached only by a value outside the enum.
    return "finish";
}

}  // namespace engine
