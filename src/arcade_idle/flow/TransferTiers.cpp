#include "arcade_idle/flow/TransferTiers.h"

#include <algorithm>

int TransferTickAmount(std::span<const int> amounts, std::span<const int> limits, int remaining, int wallet) {
    int amount = 1;
    const std::size_t tiers = std::min(amounts.size(), limits.size());
    for (std::size_t i = 0; i < tiers; ++i) {
        if (remaining > limits[i] && wallet > limits[i]) {
            amount = amounts[i];
            break;
        }
    }
    // A remote tier whose amount exceeds its limit would overpay the item or
    // overdraw the wallet.
    return std::clamp(amount, 0, std::max(0, std::min(remaining, wallet)));
}
