// The remote list helper on any text: a list it accepts prints back as the
// same text, and Parse always answers with enough pieces or the default.
#include <string>

#include <fmt/format.h>

#include "FuzzSupport.h"
#include "services/RemoteList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::QuietEngine();
    const std::string_view text = fuzzing::Text(data, size);
    const auto pieces = RemoteList::TryParse(text);
    if (pieces) {
        fuzzing::Check(!pieces->empty(), "an accepted list has no pieces");
        const std::string printed = fmt::format("{}", fmt::join(*pieces, ","));
        const auto again = RemoteList::TryParse(printed);
        fuzzing::Check(again && *again == *pieces, "a printed list reads back differently: " + printed);
    }
    const std::size_t needed = size % 7;
    const auto parsed = RemoteList::Parse("LIST", text, "1,2,3,4,5,6", needed);
    fuzzing::Check(parsed.size() >= needed, "Parse answered with too few pieces");
    if (!pieces || pieces->size() < needed)
        fuzzing::Check(parsed == std::vector<int>{1, 2, 3, 4, 5, 6}, "a bad list did not fall back to the default");
    return 0;
}
