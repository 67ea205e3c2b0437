// The preferences file loader on any bytes: it must never crash, and what it
// keeps must survive a save and a load unchanged.
#include <cmath>
#include <string>

#include "FuzzSupport.h"
#include "platform/prefs/FilePrefsStore.h"

namespace {

using engine::FilePrefsStore;

// NaN is not equal to itself, so a plain == would report a float NaN that survived the round trip
// as changed. Two NaNs match here whatever their bits; every other pair, including values of
// different types, goes to the variant's own ==.
bool SameValue(const engine::PrefsStore::Value& a, const engine::PrefsStore::Value& b) {
    const float* fa = std::get_if<float>(&a);
    const float* fb = std::get_if<float>(&b);
    if (fa != nullptr && fb != nullptr && std::isnan(*fa)) return std::isnan(*fb);
    return a == b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::QuietEngine();
    const std::string text(fuzzing::Text(data, size));
    FilePrefsStore::Contents contents;
    std::string error;
    if (!FilePrefsStore::Decode(text, contents, error)) {
        fuzzing::Check(!error.empty(), "a refused file has no reason");
        return 0;
    }
    // A file of a higher version still decodes, but must yield no values, so there is nothing to
    // round-trip.
    if (contents.version > FilePrefsStore::kVersion) {
        fuzzing::Check(contents.values.empty(), "a newer file's values were read");
        return 0;
    }
    const std::string saved = FilePrefsStore::Encode(contents.values);
    FilePrefsStore::Contents again;
    fuzzing::Check(FilePrefsStore::Decode(saved, again, error), "a saved file does not load: " + error);
    // The first decode may drop entries from arbitrary bytes; text that Encode wrote must lose
    // none.
    fuzzing::Check(again.dropped.empty(), "a saved file loses values");
    fuzzing::Check(again.values.size() == contents.values.size(), "a saved file changes its key count");
    // The size check above aborts on a mismatch, which keeps this iterator from running past the
    // end. The pairing also needs both containers to iterate in the same key order.
    auto it = again.values.begin();
    for (const auto& [key, value] : contents.values) {
        fuzzing::Check(it->first == key && SameValue(it->second, value), "a saved value changed: " + key);
        ++it;
    }
    return 0;
}
