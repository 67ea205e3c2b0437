/*
 * Builds a row of rooms from those with an unlocked item, then passes taps to the variant panel
 * and paging to the rooms. Start connects the selectors, picks the room to show and, when
 * itemUnlocked is set, presents one item that is unlocked but not yet placed. activeRoomIndex
 * counts within availableRooms, not rooms, and the positions, title, paging buttons and stored
 * index all follow it. The wallet is held in moneyAmount and written back on each purchase.
 */
#include "meta/room_screen/RoomManager.h"

#include "platform/audio/Audio.h"
#include <algorithm>
#include <string>

#include "common/variables/Variable.h"
#include "meta/room_screen/ChoiceManager.h"
#include "meta/room_screen/ItemSelector.h"
#include "meta/room_screen/RoomSelector.h"
#include "meta/rooms/LevelEndRoom.h"
#include "meta/rooms/RoomBehaviour.h"
#include "meta/rooms/RoomItem.h"
#include "platform/core/SceneManager.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

bool HasUnlockedItem(const LevelEndRoom& room) {
    return std::any_of(room.items.begin(), room.items.end(),
                       [](const LevelEndRoomItem* item) { return item->IsUnlocked(); });
}

// Takes the first match in list order, or null when each unlocked item is already placed.
LevelEndRoomItem* FirstUnplacedUnlocked(const LevelEndRoom& room) {
    for (LevelEndRoomItem* item : room.items) {
        if (item->IsUnlocked() && !item->IsPlaced()) return item;
    }
    return nullptr;
}

bool AnyUnplaced(const LevelEndRoom& room) {
    return std::any_of(room.items.begin(), room.items.end(),
                       [](const LevelEndRoomItem* item) { return !item->IsPlaced(); });
}

}  // namespace

void RoomManager::Start() {
    StartRoutine(FadeIn());
    // Parks the panel before an item can open it, because presenting an unlocked item further down
    // slides it in during this same call.
    choiceManager->SetStartPos();
    activeRoomIndex = lastRoomIndex != nullptr ? lastRoomIndex->Value() : 0;
    Ref<RoomManager> self(this);
    itemSelector->Init([self](LevelEndRoomItem* item, RoomItem* roomItem) {
        if (self != nullptr) self->OnItemSelected(item, roomItem);
    });
    roomSelector->Init([self](int dir) {
        if (self != nullptr) self->OnNavigationButtonPressed(dir);
    });
    moneyAmount = engine::PlayerPrefs::GetInt("Dollars", 0);
    ShowMoney();

    availableRooms.clear();
    for (LevelEndRoom* room : rooms) {
        if (HasUnlockedItem(*room)) availableRooms.push_back(room);
    }
    if (availableRooms.empty()) {
        // Nothing won yet: an empty view that says how rooms come, and a way out.
        currentRoom = nullptr;
        if (noRoomNotice != nullptr) noRoomNotice->SetActive(true);
        roomSelector->rightButton->SetActive(false);
        roomSelector->leftButton->SetActive(false);
        if (roomTitleText != nullptr) roomTitleText->SetText("");
        Ambergrid::Variables::Variable::SavePrefs();
        return;
    }
    if (noRoomNotice != nullptr) noRoomNotice->SetActive(false);
    // A stored index can be anything; show the nearest room that exists.
    activeRoomIndex = std::clamp(activeRoomIndex, 0, static_cast<int>(availableRooms.size()) - 1);
    currentRoom = availableRooms[static_cast<std::size_t>(activeRoomIndex)];

    bool presented = false;
    // The flag is cleared once an item has been presented, so the next visit opens normally. One
    // item is presented per visit, from the first available room that has one, and that room
    // replaces the stored choice.
    if (itemUnlocked != nullptr && itemUnlocked->Value()) {
        for (std::size_t i = 0; i < availableRooms.size(); ++i) {
            LevelEndRoomItem* item = FirstUnplacedUnlocked(*availableRooms[i]);
            if (item == nullptr) continue;
            activeRoomIndex = static_cast<int>(i);
            currentRoom = availableRooms[i];
            currentItem = item;
            // Has to run before the clone is made, since it sets unlockedItemRoomBase, the clone's
            // parent, from the new activeRoomIndex. The item is still unplaced at this point, so
            // GenerateRooms does not show it as well.
            GenerateRooms();
            GameObject* clone = engine::Instantiate(*item->itemTemplates.front(), unlockedItemRoomBase.Get());
            RoomItem* model = clone != nullptr ? clone->GetComponent<RoomItem>() : nullptr;
            if (model != nullptr) model->Reset();
            choiceManager->Init(item, model, *unlockedItemRoomBase, true);
            itemUnlocked->SetValue(false);
            // Tested after Init, which calls SetPlaced on the item; before that, the item itself
            // would count as unplaced and the room could not complete.
            if (!currentRoom->IsCompleted() && !AnyUnplaced(*currentRoom)) currentRoom->SetRoomCompleted();
            presented = true;
            break;
        }
    }
    if (!presented) GenerateRooms();
    Ambergrid::Variables::Variable::SavePrefs();
}

// Waiting a frame lets Start finish building the rooms before the cover image fades out.
engine::Routine RoomManager::FadeIn() {
    co_await engine::NextFrame{};
    if (transitionImage != nullptr) engine::Tween::Fade(*transitionImage, 0.0f, kFadeTime);
}

// Places a room relative to the active one, which sits at zero. With a distance of 20 and room 1
// active, room 0 is at +20, room 1 at 0 and room 2 at -20, so a higher activeRoomIndex shifts the
// whole row to the right.
Vector3 RoomManager::RoomPosition(int index) const {
    return Vec3::right * (roomDistance * static_cast<float>(activeRoomIndex) - roomDistance * static_cast<float>(index));
}

void RoomManager::GenerateRooms() {
    roomBehaviours.clear();
    for (std::size_t i = 0; i < availableRooms.size(); ++i) {
        LevelEndRoom& room = *availableRooms[i];
        GameObject* base = engine::Instantiate(*room.roomBaseTemplate, roomHolder.Get());
        if (base == nullptr) continue;
        // Remembered as the parent for a newly presented item.
        if (static_cast<int>(i) == activeRoomIndex) unlockedItemRoomBase = &base->transform();
        roomBehaviours.emplace_back(base->GetComponent<RoomBehaviour>());
        for (LevelEndRoomItem* item : room.items) {
            // Unplaced items stay out of the room, even when unlocked.
            if (!item->IsPlaced()) continue;
            Debug::Log(item->itemTitle);
            item->ShowActiveItem(base->transform());
        }
        base->transform().SetLocalPosition(RoomPosition(static_cast<int>(i)));
    }
    ShowRoomInView();
}

void RoomManager::ShowRoomInView() {
    // The selector counts rooms from 1, hence the added one.
    roomSelector->CheckRoomNumber(static_cast<int>(availableRooms.size()), activeRoomIndex + 1);
    if (roomTitleText != nullptr) {
        roomTitleText->SetText(availableRooms[static_cast<std::size_t>(activeRoomIndex)]->roomName);
    }
}

void RoomManager::ShowMoney() {
    if (moneyAmountText != nullptr) moneyAmountText->SetText(std::to_string(moneyAmount));
}

void RoomManager::OnNavigationButtonPressed(int dir) {
    // Besides having nothing to page, an empty list would give the clamp below an upper bound of
    // -1, under its lower bound, which std::clamp does not allow.
    if (availableRooms.empty()) return;
    choiceManager->HideUI();
    // A press past either end stays put: with three rooms, index 2 plus 1 remains 2.
    activeRoomIndex = std::clamp(activeRoomIndex + dir, 0, static_cast<int>(availableRooms.size()) - 1);
    for (std::size_t i = 0; i < roomBehaviours.size(); ++i) {
        if (roomBehaviours[i] != nullptr) roomBehaviours[i]->Move(RoomPosition(static_cast<int>(i)));
    }
    ShowRoomInView();
}

void RoomManager::OnItemSelected(LevelEndRoomItem* item, RoomItem* roomItem) {
    // ItemSelector reports every press that is not over the UI, with a null item when it hit
    // nothing new, so this is an ordinary case and leaves the panel as it is.
    if (item == nullptr) return;
    const auto index = static_cast<std::size_t>(activeRoomIndex);
    // A negative index turns into a huge unsigned value in the cast, so this single comparison
    // rejects both ends.
    if (index >= roomBehaviours.size() || roomBehaviours[index] == nullptr) return;
    currentItem = item;
    choiceManager->Init(item, roomItem, roomBehaviours[index]->transform(), false);
}

// A wallet that exactly matches the price pays and drops to 0. This only moves the money; marking
// the variant as bought is ChoiceBehaviour::OnPurchased's job.
bool RoomManager::PurchaseAction() {
    if (currentItem == nullptr || moneyAmount < currentItem->price) return false;
    moneyAmount -= currentItem->price;
    engine::PlayerPrefs::SetInt("Dollars", moneyAmount);
    ShowMoney();
    static constexpr engine::AudioCueId kCue{"room_item"};
    engine::Audio::PlayCue(kCue);
    return true;
}

void RoomManager::ContinueToHomeScreen() {
    // A second press during the fade would otherwise start another fade and another scene load.
    if (leaving_) return;
    leaving_ = true;
    // The stored number is a position among the unlocked rooms: if only rooms 0 and 2 are
    // unlocked, room 2 is stored as 1. With no rooms the old value is kept.
    if (lastRoomIndex != nullptr && !availableRooms.empty()) lastRoomIndex->SetValue(activeRoomIndex);
    if (transitionImage == nullptr) {
        engine::SceneManager::LoadScene("Main");
        return;
    }
    engine::Tween::Fade(*transitionImage, 1.0f, kFadeTime).OnComplete([] { engine::SceneManager::LoadScene("Main"); });
}
