#pragma once

#include <string_view>

#include "platform/Prelude.h"
#include "platform/data/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

// A panel that slides in with an item's picture (buy, upgrade, next house).
class ArcadeIdlePopUp : public engine::Behaviour {
public:
    Ref<engine::Image> itemImage;
    Ref<engine::RectTransform> popUp;
    Ref<engine::Text> buttonText;

    void MoveIn();
    void MoveOut();
    void SetImage(engine::Sprite* sprite);
    void SetButtonText(std::string_view message);
};
