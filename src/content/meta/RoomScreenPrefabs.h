#pragma once

#include <string_view>

// The "Room" scene's rig as one prefab: the camera and item taps, the room
// holder at the origin, and the canvas with money, title, paging, the variant
// panel of three slots (free, priced, video), continue and the fade cover.
inline constexpr std::string_view kRoomScreenPrefab = "RoomScreen";

// Registers the room screen and the rooms it shows. Idempotent.
void RegisterRoomScreenPrefabs();
