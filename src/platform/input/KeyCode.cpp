/*
 * Converts KeyCode values to names and back through the table BILLFOLD_ENUM sets up; the null
 * pointer only selects that table by type, and a failed lookup gives an empty result.
 */
#include "platform/input/KeyCode.h"

namespace engine {

std::string_view KeyCodeName(KeyCode key) {
    const std::string* name =
        BillfoldEnumTable(static_cast<KeyCode*>(nullptr)).NameOf(static_cast<int>(key));
    return name != nullptr ? std::string_view(*name) : std::string_view();
}

std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    auto value = BillfoldEnumTable(static_cast<KeyCode*>(nullptr)).ValueOf(name);
    if (!value) return std::nullopt;
    return static_cast<KeyCode>(*value);
}

}  // namespace engine
