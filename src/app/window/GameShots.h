#pragma once

namespace engine::frontend {

class ShotRegistry;

// The moments of the real game, each reached by booting "Boot" on a fresh
// in-memory save and playing there with scripted taps and swipes: run,
// levelend, arcade, shop, room, map, minigame.
void AddGameShots(ShotRegistry& registry);

}  // namespace engine::frontend
