#pragma once

// Makes the meta screens' data asset classes known to the asset loader
// ("LevelEndRoom", "LevelEndRoomItem"). Idempotent.
void RegisterMetaTypes();
