#pragma once

#include <vector>

#include "meta/room_screen/ChoiceBehaviour.h"
#include "meta/room_screen/ItemSelector.h"
#include "meta/rooms/LevelEndRoomItem.h"
#include "meta/rooms/RoomItem.h"
#include "platform/Prelude.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

// The sliding variant panel: one slot per variant of the item shown, and while
// it is open one model per variant in the room, of which only the active
// variant's survives closing.
class ChoiceManager : public engine::Behaviour {
public:
    static constexpr float kHiddenY = -1000.0f;
    static constexpr float kSlideTime = 0.25f;

    std::vector<Ref<ChoiceBehaviour>> choices;
    LevelEndRoomItem* item = nullptr;
    Ref<engine::RectTransform> rectTransform;
    Ref<engine::Text> itemTitleText;
    std::vector<Ref<RoomItem>> choiceItems;
    bool hidden = true;
    Ref<ItemSelector> itemSelector;

    void Init(LevelEndRoomItem* currentItem, RoomItem* currentRoomItem, Transform& activeRoom, bool newItem);
    void SetChoices(LevelEndRoomItem* currentItem, RoomItem* currentRoomItem, Transform& activeRoom, bool newItem);
    void SetActiveIndex(int index);
    void DeselectAll(int index);
    void ShowUI();
    void HideUI();
    void RemoveHiddenObjects();
    void SetStartPos();
};
