/*
 * Multiplies the level's money, read anew at each call, by the given multiplier, then stores and
 * shows the product; missing money counts as zero.
 */
#include "meta/level_end/RewardAmountSetter.h"

#include <string>

#include "meta/level_end/LevelCompleted3XRw.h"

void RewardAmountSetter::SetText(int multiplier) {
    const int money = levelCompleted != nullptr && levelCompleted->levelCoinAmount != nullptr
                          ? levelCompleted->levelCoinAmount->Value()
                          : 0;
    amount = multiplier * money;
    if (text != nullptr) text->SetText(std::to_string(amount));
}
