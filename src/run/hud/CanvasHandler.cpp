/*
 * Shows and hides the run's panels and moves the tutorial hand and key bar when other code asks.
 * Panel references are optional: a missing one reads as inactive and ignores changes. The key bar
 * works as a pair of calls, BringKeyBar to slide it in and ReturnKeyBar to light the latest key's
 * slot and slide it out after a delay.
 */
#include "run/hud/CanvasHandler.h"

#include <string>

#include "common/conditionals/Conditional.h"
#include "common/variables/IntVariable.h"
#include "common/variables/Variable.h"
#include "platform/animator/Animator.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/RCW.h"

using Ambergrid::Modules::Conditional;
using Ambergrid::Variables::IntVariable;
using Ambergrid::Variables::Variable;

namespace {
bool IsActive(const Ref<GameObject>& go) { return go != nullptr && go->activeSelf(); }
void SetActive(const Ref<GameObject>& go, bool active) {
    if (GameObject* obj = go.Get()) obj->SetActive(active);
}
}  // namespace

int CanvasHandler::KeyCount() {
    // A found variable is kept for later calls, while a failed lookup is tried again next time and
    // counts as 0 keys.
    if (keyCount == nullptr) keyCount = Variable::Get<IntVariable>("ChestKeyCount", true);
    return keyCount != nullptr ? keyCount->Value() : 0;
}

bool CanvasHandler::IsTutorialActive() const { return IsActive(tutorial); }
void CanvasHandler::SetTutorial(bool active) { SetActive(tutorial, active); }
bool CanvasHandler::IsMechanicTutorialActive() const { return IsActive(mechanicTutorial); }
void CanvasHandler::SetMechanicTutorial(bool active) { SetActive(mechanicTutorial, active); }
void CanvasHandler::SetLevelUI(bool active) { SetActive(levelUI, active); }
void CanvasHandler::SetWinUI(bool active) { SetActive(winUI, active); }
void CanvasHandler::SetLoseUI(bool active) { SetActive(loseUI, active); }

void CanvasHandler::UpdateLevelText(int level) {
    if (engine::Text* label = levelText.Get()) label->SetText("Level " + std::to_string(level));
}

void CanvasHandler::InitMechanicTutorial(std::string_view direction, std::string_view animation) {
    GameObject* root = mechanicTutorial.Get();
    if (root == nullptr) return;
    if (auto* label = root->GetComponentInChildren<engine::Text>(true)) label->SetText(direction);
    // The label is written before this, so a tutorial with fewer than two children still shows its
    // text.
    Transform* hand = root->transform().childCount() > 1 ? root->transform().GetChild(1) : nullptr;
    auto* animator = hand != nullptr ? hand->GetComponent<engine::Animator>() : nullptr;
    if (animator == nullptr) return;
    if (RCW::START_TUTORIAL_OLD()) animator->SetFloat("speed", 0.5f);
    animator->Play(animation);
}

void CanvasHandler::BringKeyBar() {
    if (engine::RectTransform* bar = keyBar.Get()) engine::Tween::AnchorPosX(*bar, 0.0f, kKeyBarSlide);
}

void CanvasHandler::SetKeySlotLit(int slot, bool lit) {
    // With no keys the caller passes 0 - 1 = -1, which ends here.
    if (slot < 0 || slot >= static_cast<int>(keyTargets.size())) return;
    engine::RectTransform* target = keyTargets[static_cast<std::size_t>(slot)].Get();
    if (auto* image = target != nullptr ? target->GetComponent<engine::Image>() : nullptr) image->SetEnabled(lit);
}

// Keys count from one and slots from zero, so the second key lights slot 1.
void CanvasHandler::ReturnKeyBar(float delay) {
    // A count outside the slots (keys spent elsewhere, a fourth key) lights nothing.
    SetKeySlotLit(KeyCount() - 1, true);
    // The key count is read again when the delay is over, so a change during the wait decides
    // whether the slots go dark.
    Conditional::Wait(delay)
        .Do([this] {
            if (engine::RectTransform* bar = keyBar.Get()) engine::Tween::AnchorPosX(*bar, kKeyBarOutX, kKeyBarSlide);
            // A full set is complete: the bar starts the next one empty.
            if (KeyCount() == kKeysPerSet) {
                for (int i = 0; i < static_cast<int>(keyTargets.size()); ++i) SetKeySlotLit(i, false);
            }
        })
        .OwnedBy(this);
}
