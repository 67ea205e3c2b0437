/*
 * Turns the HUD's tutorial on and then fills in its text, worded by a remote setting; any collider
 * sets it off, on every entry.
 */
#include "run/track/MechanicTutorialScript.h"

#include "run/hud/CanvasHandler.h"
#include "run/level/LevelManager.h"
#include "services/RCW.h"

void MechanicTutorialScript::OnTriggerEnter(engine::Collider& /*other*/) {
    LevelManager* lm = LevelManager::Instance();
    CanvasHandler* hud = lm != nullptr ? lm->canvasHandler.Get() : nullptr;
    if (hud == nullptr) return;
    hud->SetMechanicTutorial(true);
    hud->InitMechanicTutorial(RCW::START_TUTORIAL_OLD() ? "Swipe To Right" : "Swipe & Hold", "SwipeRight");
}
