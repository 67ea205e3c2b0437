#pragma once

#include "platform/Prelude.h"
#include "platform/data/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class VideoIconShake;

// The sell-house window: the plain price and the rewarded price of the
// completed house, paid into the wallet by its two buttons.
class ArcadeIdleHouseOffer : public engine::Behaviour {
public:
    Ref<engine::Image> houseImage;
    Ref<engine::Text> housePriceText;
    Ref<engine::Text> sellPriceText;
    Ref<engine::Text> sellPriceRwText;
    Ref<engine::Button> sellButton;
    Ref<engine::Button> sellRwButton;
    Ref<VideoIconShake> rwIconShake;
    int sellPrice = 0;
    int sellPriceRw = 0;

    void SetPrices(int price, int priceRw);
    void SellHouse();
    void SellHouseRW();
    void SetHouseImage(engine::Sprite* sprite);
    void DisableButtons();
    void EnableButtons();
};
