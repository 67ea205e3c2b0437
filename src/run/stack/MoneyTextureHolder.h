/*
 * Holds data only; nothing here checks the list's length against the number of MoneySkin values.
 */
#pragma once

#include <vector>

#include "platform/data/DataAsset.h"
#include "platform/data/Reflect.h"
#include "platform/data/Texture2D.h"

// One banknote texture per MoneySkin.
class MoneyTextureHolder : public engine::DataAsset {
public:
    std::vector<engine::Texture2D*> moneyTextures;

    BILLFOLD_REFLECT(MoneyTextureHolder, moneyTextures)
};
