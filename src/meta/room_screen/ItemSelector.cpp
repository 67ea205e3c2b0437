#include "meta/room_screen/ItemSelector.h"

#include "meta/rooms/RoomItem.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/ui/EventSystem.h"

void ItemSelector::Init(std::function<void(LevelEndRoomItem*, RoomItem*)> callback) {
    itemSelected = std::move(callback);
    isEnable = true;
}

void ItemSelector::Update() {
    if (!isEnable || !itemSelected || !engine::Input::GetMouseButtonDown(0)) return;
    // A press on the panel's buttons is not a tap on the room behind them: it
    // would switch the item the buttons act on before their click lands.
    if (const engine::EventSystem* events = engine::EventSystem::current();
        events != nullptr && events->IsPointerOverGameObject()) {
        return;
    }
    LevelEndRoomItem* item = SelectItem();
    itemSelected(item, currentSelectedItem.Get());
}

LevelEndRoomItem* ItemSelector::SelectItem() {
    if (cam == nullptr) return nullptr;
    ray = cam->ScreenPointToRay(engine::Input::mousePosition());
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(ray, hit, kRayLength, itemLayer.value)) return nullptr;
    Debug::Log("HIT!");
    auto* roomItem = hit.collider->gameObject().GetComponent<RoomItem>();
    if (roomItem == nullptr) return nullptr;
    Debug::Log("ROOM ITEM!");
    if (roomItem == currentSelectedItem.Get()) return nullptr;
    Debug::Log("ITEM SELECTED");
    currentSelectedItem = roomItem;
    return roomItem->levelEndRoomItem;
}
