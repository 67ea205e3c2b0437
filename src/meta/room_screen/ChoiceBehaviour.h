/*
 * Holds a slot's widgets together with the state that ChoiceManager::SetChoices renews for each
 * item shown: the flags, the callbacks, the price and the room model. The slot does not own the
 * flags, and the slots of one item share them.
 */
#pragma once

#include <functional>

#include "common/variables/BoolVariable.h"
#include "meta/room_screen/ChoiceType.h"
#include "meta/rooms/RoomItem.h"
#include "platform/Prelude.h"
#include "platform/data/Reflect.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

// One variant slot of the chooser: owned, bought or unlocked by a video.
class ChoiceBehaviour : public engine::Behaviour {
public:
    ChoiceType choiceType = ChoiceType::owned;
    Ref<GameObject> selectedIndicator;
    Ref<GameObject> priceButton;
    Ref<GameObject> adButton;
    Ref<GameObject> ownedText;
    Ref<RoomItem> choiceItem;
    Ref<engine::Image> choiceImage;
    int priceAmount = 0;
    Ref<engine::Text> priceText;
    // The item's shared flags, handed over by the panel.
    Ambergrid::Variables::BoolVariable* purchased = nullptr;
    Ambergrid::Variables::BoolVariable* rewardedWatched = nullptr;
    std::function<void(int)> OnSetActiveIndex;
    std::function<void(int)> OnItemSelected;
    // True from OnSelected until OnDeselected, for owned variants too; closing the panel reads it
    // to see whether another model must reappear.
    bool preview = false;
    // Passed to both callbacks, where it serves as a position in ChoiceManager's choiceItems.
    int index = 0;
    // Worked out anew by Init from choiceType and the flags.
    bool owned = false;

    BILLFOLD_REFLECT(ChoiceBehaviour, choiceType, selectedIndicator, priceButton, adButton, ownedText, choiceImage,
                     priceText, index)

    void Init(std::function<void(int)> setActiveIndex, std::function<void(int)> itemSelected);
    void SetPrice(int price);
    void CheckPrice(int price);
    void SetImage(engine::Sprite* sprite);
    void OwnedFix();
    void OnSelected();
    void OnDeselected();
    void OnPurchased();
    void OnWatched();
    // The video button's success action.
    void RewardedButtonAction();

private:
    void ShowOwned();
};
