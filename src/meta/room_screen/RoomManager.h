#pragma once

#include <vector>

#include "common/variables/BoolVariable.h"
#include "common/variables/IntVariable.h"
#include "meta/room_screen/ChoiceManager.h"
#include "meta/room_screen/ItemSelector.h"
#include "meta/room_screen/RoomSelector.h"
#include "meta/rooms/LevelEndRoom.h"
#include "meta/rooms/RoomBehaviour.h"
#include "platform/Prelude.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

// The "Room" scene: the unlocked rooms side by side, paging between them, the
// presentation of a newly unlocked item, and the variant chooser of any
// placed item. Leaving loads "Main".
class RoomManager : public engine::Behaviour {
public:
    static constexpr float kFadeTime = 0.1f;

    std::vector<LevelEndRoom*> rooms;
    std::vector<LevelEndRoom*> availableRooms;
    std::vector<Ref<RoomBehaviour>> roomBehaviours;
    LevelEndRoom* currentRoom = nullptr;
    LevelEndRoomItem* currentItem = nullptr;
    Ref<ChoiceManager> choiceManager;
    int moneyAmount = 0;
    Ref<engine::Text> moneyAmountText;
    Ambergrid::Variables::BoolVariable* itemUnlocked = nullptr;
    Ref<Transform> roomHolder;
    Ref<RoomSelector> roomSelector;
    Ref<ItemSelector> itemSelector;
    Ambergrid::Variables::IntVariable* lastRoomIndex = nullptr;
    int activeRoomIndex = 0;
    float roomDistance = 20.0f;
    Ref<engine::Text> roomTitleText;
    Ref<Transform> unlockedItemRoomBase;
    Ref<engine::Image> transitionImage;
    // Shown instead of a room before the first item is unlocked.
    Ref<GameObject> noRoomNotice;

    void Start() override;

    // Pays the current item's price from the wallet; false (nothing changed)
    // when the wallet is short.
    bool PurchaseAction();
    void ContinueToHomeScreen();
    void OnNavigationButtonPressed(int dir);
    void OnItemSelected(LevelEndRoomItem* item, RoomItem* roomItem);

private:
    engine::Routine FadeIn();
    void GenerateRooms();
    void ShowRoomInView();
    void ShowMoney();
    Vector3 RoomPosition(int index) const;
    bool leaving_ = false;
};
