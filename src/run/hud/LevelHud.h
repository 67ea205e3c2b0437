#pragma once

#include <string_view>

// What the level manager asks of the run HUD. The HUD component implements it
// next to Behaviour; the level manager reaches it through its `canvasHandler`.
class LevelHud {
public:
    virtual ~LevelHud() = default;
    virtual bool IsTutorialActive() const = 0;
    virtual void SetTutorial(bool active) = 0;
    virtual bool IsMechanicTutorialActive() const = 0;
    virtual void SetMechanicTutorial(bool active) = 0;
    virtual void InitMechanicTutorial(std::string_view direction, std::string_view animation) = 0;
    virtual void UpdateLevelText(int level) = 0;
    virtual void SetLevelUI(bool active) = 0;
    virtual void SetLoseUI(bool active) = 0;
};
