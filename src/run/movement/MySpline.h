#pragma once

#include "platform/core/Behaviour.h"

// Marks the object that carries the run's path (its children are the control points).
class MySpline : public engine::Behaviour {};
