#pragma once

namespace content::run {

// Every track object of the run: the gates of each kind, the hazards, the
// shield pick-up, jump pad, bank, tutorial trigger, finish line and finish
// decoration, and the two effects of the template container (names in
// TrackPrefabNames.h). Their components are registered for field overrides.
// Idempotent.
//
// Track objects stand on the ground (y = 0) on the track layer and are met by
// trigger colliders: a gate, barrier, fan, bank or stumble block spans one
// lane 3 units wide; a barrier cuts the stack from its own height upwards; a
// saw sits at the track's edge (x = +-9) with a blade reaching 6.3 units in;
// a vacuum's nozzle stands 4 units outboard of its holder and pulls from 2.6
// units inboard of it.
void RegisterTrackPrefabs();

}  // namespace content::run
