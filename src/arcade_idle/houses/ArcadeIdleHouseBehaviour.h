#pragma once

#include "platform/Prelude.h"

// Marks the root of a placed house's scene content.
class ArcadeIdleHouseBehaviour : public engine::Behaviour {};
