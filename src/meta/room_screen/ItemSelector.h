#pragma once

#include <functional>

#include "meta/rooms/LevelEndRoomItem.h"
#include "meta/rooms/RoomItem.h"
#include "platform/Prelude.h"
#include "platform/core/LayerMask.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/Camera.h"

// Taps on the 3D room: a press casts a ray against the item layer and reports
// the tapped item, unless it is the one already selected.
class ItemSelector : public engine::Behaviour {
public:
    static constexpr float kRayLength = 100.0f;

    Ref<engine::Camera> cam;
    // The last ray cast (its hit is read within the cast only: it names a collider).
    engine::Ray ray{};
    engine::LayerMask itemLayer{};
    bool isEnable = true;
    Ref<RoomItem> currentSelectedItem;
    std::function<void(LevelEndRoomItem*, RoomItem*)> itemSelected;

    void Init(std::function<void(LevelEndRoomItem*, RoomItem*)> callback);
    void ActivateItemSelector() { isEnable = true; }
    void Update() override;
    LevelEndRoomItem* SelectItem();
    void SetCurrentSelectedItem(RoomItem* item) { currentSelectedItem = item; }
    void ClearCurrentItem() { currentSelectedItem = nullptr; }
};
