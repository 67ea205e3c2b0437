#pragma once

#include "platform/core/Behaviour.h"

// Marks the finish line object of a level template.
class FinishLine : public engine::Behaviour {};
