#pragma once

#include <vector>

class LevelEndRoom;

// The rooms of the decoration game in play order, as the level end screen and
// the room screen both list them.
std::vector<LevelEndRoom*> LoadRoomsInPlayOrder();
