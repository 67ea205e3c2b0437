#pragma once

#include "platform/Prelude.h"

// Where the walker stands when its house is placed.
class ArcadeIdleSpawnPoint : public engine::Behaviour {};
