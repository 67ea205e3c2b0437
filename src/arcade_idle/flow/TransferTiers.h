#pragma once

#include <span>

// The amount of one transfer tick: the first tier, in list order, whose limit
// both the item's remaining amount and the wallet exceed gives its amount;
// below every limit a tick moves 1. The tick never moves more than is left to
// pay or than the wallet holds, whatever the remote tiers say.
int TransferTickAmount(std::span<const int> amounts, std::span<const int> limits, int remaining, int wallet);
