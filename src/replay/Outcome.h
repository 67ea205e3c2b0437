#pragma once
#include <cstdint>
#include <string>

#include "platform/prefs/PrefsStore.h"
#include "replay/Recording.h"

namespace replay {

// A hash of the store's values as the prefs file would hold them.
std::uint64_t PrefsHash(const engine::PrefsStore::Map& values);

// Where the current engine's game stands now: the level counter, the wallet
// and the hash of the whole preference store.
Outcome CurrentOutcome();

// The first value that differs, as "wallet 1520, recorded 1480"; empty when
// they are equal. Looked at in the order level, wallet, prefs hash.
std::string FirstDifference(const Outcome& replayed, const Outcome& recorded);

}  // namespace replay
