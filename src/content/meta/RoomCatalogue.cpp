/*
 * Loads the room resources named in one fixed list, whose order alone decides the play order.
 */
#include "content/meta/RoomCatalogue.h"

#include <array>
#include <string_view>

#include "meta/rooms/LevelEndRoom.h"
#include "platform/data/Resources.h"

std::vector<LevelEndRoom*> LoadRoomsInPlayOrder() {
    static constexpr std::array<std::string_view, 3> kPlayOrder{"Rooms/LivingRoom", "Rooms/Bedroom", "Rooms/Kitchen"};
    std::vector<LevelEndRoom*> rooms;
    for (std::string_view path : kPlayOrder) {
        // A room that fails to load is left out, so later ones move up.
        if (auto* room = engine::Resources::Load<LevelEndRoom>(path)) rooms.push_back(room);
    }
    return rooms;
}
