#pragma once

#include "run/stack/StackHandler.h"

// The one kind of bill.
class Stack final : public StackHandler {};
