#pragma once

#include <string_view>
#include <vector>

#include "platform/Prelude.h"

namespace Ambergrid::Variables {
class IntVariable;
}
namespace engine {
class RectTransform;
class Text;
}

// The run's screen overlay: level label and panels, the first-touch and swipe
// tutorials, and the chest-key bar that slides in when a key is collected.
class CanvasHandler : public Behaviour {
public:
    static constexpr float kKeyBarSlide = 0.5f;
    static constexpr float kKeyBarOutX = 220.0f;
    static constexpr int kKeysPerSet = 3;

    Ref<GameObject> winUI;
    Ref<GameObject> loseUI;
    Ref<GameObject> levelUI;
    Ref<engine::Text> levelText;
    Ref<GameObject> tutorial;
    // Holds a text label among its children and the animated hand as child 1.
    Ref<GameObject> mechanicTutorial;
    Ref<engine::RectTransform> keyBar;
    // The key slots of the bar, each with an image.
    std::vector<Ref<engine::RectTransform>> keyTargets;
    // "ChestKeyCount"; looked up by name on first use when the scene does not wire it.
    Ambergrid::Variables::IntVariable* keyCount = nullptr;

    bool IsTutorialActive() const;
    void SetTutorial(bool active);
    bool IsMechanicTutorialActive() const;
    void SetMechanicTutorial(bool active);
    void InitMechanicTutorial(std::string_view direction, std::string_view animation);
    void SetLevelUI(bool active);
    void SetWinUI(bool active);
    void SetLoseUI(bool active);
    void UpdateLevelText(int level);
    void BringKeyBar();
    void ReturnKeyBar(float delay);

    int KeyCount();

private:
    void SetKeySlotLit(int slot, bool lit);
};
