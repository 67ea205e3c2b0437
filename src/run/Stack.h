#pragma once

#include "run/StackHandler.h"

// The one kind of bill.
class Stack final : public StackHandler {};
