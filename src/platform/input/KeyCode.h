#pragma once
#include <optional>
#include <string_view>

#include "platform/data/EnumTable.h"

namespace engine {

// Keys the game reads. Return is the Enter key.
// clang-format off
enum class KeyCode {
    None, Space, Escape, Backspace, Return, Tab, Delete,
    LeftArrow, RightArrow, UpArrow, DownArrow,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
};
// clang-format on

inline constexpr int kKeyCodeCount = static_cast<int>(KeyCode::F12) + 1;

BILLFOLD_ENUM(KeyCode, None, Space, Escape, Backspace, Return, Tab, Delete, LeftArrow, RightArrow,
              UpArrow, DownArrow, A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V,
              W, X, Y, Z, Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8,
              Alpha9, F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12)

// "Space", "A", "Alpha0", "F1"; empty for values outside the enum.
std::string_view KeyCodeName(KeyCode key);
std::optional<KeyCode> KeyCodeFromName(std::string_view name);

}  // namespace engine
