#pragma once
#include <string_view>

// The build list, in build-index order.
inline constexpr std::string_view kBootScene = "Boot";  // 0
inline constexpr std::string_view kMainScene = "Main";  // 1, reloaded for every level
inline constexpr std::string_view kRoomScene = "Room";  // 2
