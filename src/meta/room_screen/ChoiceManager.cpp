/*
 * Fills the variant panel for one item, gives its slots models in the room and removes the unused
 * models on closing. SetStartPos comes first, then Init for each item; SetChoices points the
 * slots' callbacks at SetActiveIndex and DeselectAll, so a press on a slot comes back here. The
 * `hidden` flag keeps the panel from sliding twice and tells SetChoices whether a previous item's
 * models need clearing.
 */
#include "meta/room_screen/ChoiceManager.h"

#include "meta/room_screen/ChoiceBehaviour.h"
#include "meta/room_screen/ItemSelector.h"
#include "meta/rooms/LevelEndRoomItem.h"
#include "meta/rooms/RoomItem.h"
#include "platform/services/Haptics.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {
constexpr float kSelectIntensity = 0.55f;
constexpr float kSelectSharpness = 0.4f;
constexpr float kModelLinger = 0.5f;
}  // namespace

void ChoiceManager::Init(LevelEndRoomItem* currentItem, RoomItem* currentRoomItem, Transform& activeRoom,
                         bool newItem) {
    SetChoices(currentItem, currentRoomItem, activeRoom, newItem);
}

void ChoiceManager::SetChoices(LevelEndRoomItem* currentItem, RoomItem* currentRoomItem, Transform& activeRoom,
                               bool /*newItem*/) {
    // Must precede the change of `item`: the cleanup matches the old item's active index against
    // the old choiceItems.
    if (!hidden) RemoveHiddenObjects();
    item = currentItem;
    if (itemTitleText != nullptr) itemTitleText->SetText(item->itemTitle);
    item->SetPlaced();

    const int active = item->activeItemIndex->Value();
    choiceItems.assign(choices.size(), Ref<RoomItem>());
    for (std::size_t i = 0; i < choices.size(); ++i) {
        ChoiceBehaviour& slot = *choices[i];
        const int variant = static_cast<int>(i);
        slot.purchased = item->purchased;
        slot.rewardedWatched = item->rewardedWatched;
        Ref<ChoiceManager> self(this);
        slot.Init([self](int index) { if (self != nullptr) self->SetActiveIndex(index); },
                  [self](int index) { if (self != nullptr) self->DeselectAll(index); });
        slot.SetPrice(item->price);
        if (i < item->itemSprites.size()) slot.SetImage(item->itemSprites[i]);
        RoomItem* model = nullptr;
        // The active variant takes the model the caller passed in, and the others are cloned from
        // their templates. With three slots and active 1, slots 0 and 2 get clones; a slot beyond
        // the template list keeps a null model.
        if (variant == active) {
            model = currentRoomItem;
            if (model != nullptr) model->Selected();
        } else if (i < item->itemTemplates.size()) {
            if (GameObject* clone = engine::Instantiate(*item->itemTemplates[i], &activeRoom)) {
                model = clone->GetComponent<RoomItem>();
                if (model != nullptr) model->Reset();
            }
        }
        choiceItems[i] = model;
        slot.choiceItem = model;
    }
    ShowUI();
}

void ChoiceManager::SetActiveIndex(int index) {
    if (item != nullptr) item->SetActiveItemIndex(index);
}

// Called from within ChoiceBehaviour::OnSelected before the pressed slot marks itself, so clearing
// all slots here leaves just that one marked. Handing its model to the selector stops a tap on
// that model from being reported as a new item.
void ChoiceManager::DeselectAll(int index) {
    if (itemSelector != nullptr && index >= 0 && index < static_cast<int>(choiceItems.size())) {
        itemSelector->SetCurrentSelectedItem(choiceItems[static_cast<std::size_t>(index)].Get());
    }
    engine::Haptics::PlayTransient(kSelectIntensity, kSelectSharpness);
    for (const Ref<ChoiceBehaviour>& slot : choices) slot->OnDeselected();
}

void ChoiceManager::ShowUI() {
    // Switching items with the panel open ends here, without a second slide.
    if (!hidden) return;
    hidden = false;
    engine::Tween::AnchorPosY(*rectTransform, 0.0f, kSlideTime).SetEase(engine::Ease::InOutQuad);
}

void ChoiceManager::HideUI() {
    if (hidden) return;
    hidden = true;
    RemoveHiddenObjects();
    engine::Tween::AnchorPosY(*rectTransform, kHiddenY, kSlideTime).SetEase(engine::Ease::InOutQuad);
}

// Keeps the active variant's model and discards the rest: with active 1 of three, models 0 and 2
// go. If one of those was being previewed, the active model is brought back first.
void ChoiceManager::RemoveHiddenObjects() {
    if (itemSelector != nullptr) itemSelector->ClearCurrentItem();
    if (item == nullptr) return;
    const int active = item->activeItemIndex->Value();
    RoomItem* activeModel = active >= 0 && active < static_cast<int>(choiceItems.size())
                                ? choiceItems[static_cast<std::size_t>(active)].Get()
                                : nullptr;
    for (std::size_t i = 0; i < choices.size() && i < choiceItems.size(); ++i) {
        if (static_cast<int>(i) == active) continue;
        RoomItem* model = choiceItems[i].Get();
        if (choices[i]->preview) {
            if (activeModel != nullptr) activeModel->Appear();
            if (model != nullptr) model->Deselected();
        }
        // The object lasts another half second, but its entry is cleared at once, so a later pass
        // does not destroy it again.
        if (model != nullptr) engine::Object::Destroy(&model->gameObject(), kModelLinger);
        choiceItems[i] = nullptr;
    }
}

void ChoiceManager::SetStartPos() {
    // ShowUI slides in only from the hidden state, so flag and position are set together.
    hidden = true;
    rectTransform->SetAnchoredPosition({0.0f, kHiddenY});
}
