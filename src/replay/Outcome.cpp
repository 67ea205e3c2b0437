/*
 * Reduces the running game to three comparable values and words the first mismatch between two
 * such sets. CurrentOutcome reads the live engine and hashes its store through PrefsHash.
 * FirstDifference works on its arguments alone.
 */
#include "replay/Outcome.h"

#include <fmt/format.h>

#include "platform/prefs/FilePrefsStore.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/core/Hash.h"
#include "run/wallet/CollectibleUIHandler.h"
#include "services/LevelCounter.h"

namespace replay {

std::uint64_t PrefsHash(const engine::PrefsStore::Map& values) {
    // Hashes the encoded text, so a change in how Encode writes the same values changes the hash
    // and breaks the match with existing recordings.
    return engine::Fnv1a64::Of(engine::FilePrefsStore::Encode(values));
}

Outcome CurrentOutcome() {
    Outcome now;
    now.level = LevelCounter::Current();
    now.wallet = engine::PlayerPrefs::GetInt(CollectibleUIHandler::kDollarsKey, 0);
    now.prefsHash = PrefsHash(engine::PlayerPrefs::store().values());
    return now;
}

std::string FirstDifference(const Outcome& replayed, const Outcome& recorded) {
    if (replayed.level != recorded.level) return fmt::format("level {}, recorded {}", replayed.level, recorded.level);
    if (replayed.wallet != recorded.wallet) return fmt::format("wallet {}, recorded {}", replayed.wallet, recorded.wallet);
    if (replayed.prefsHash != recorded.prefsHash) {
        return fmt::format("prefs hash {:016x}, recorded {:016x}", replayed.prefsHash, recorded.prefsHash);
    }
    return {};
}

}  // namespace replay
