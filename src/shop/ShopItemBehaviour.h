#pragma once

#include "platform/Prelude.h"
#include "platform/data/Reflect.h"
#include "platform/data/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

// One grid button of the shop: the skin's picture, its lock and the two
// selection marks.
class ShopItemBehaviour : public engine::Behaviour {
public:
    Ref<GameObject> selectedImage;
    Ref<GameObject> activeImage;
    Ref<engine::Button> itemButton;
    Ref<engine::Image> coupleImage;
    Ref<engine::Image> lockImage;

    BILLFOLD_REFLECT(ShopItemBehaviour, selectedImage, activeImage, itemButton, coupleImage, lockImage)

    void Activate();
    void Deactivate();
    void SetItemImage(engine::Sprite* sprite);
    void OnItemSelected();
    void ReleaseItem();
};
