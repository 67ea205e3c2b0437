#pragma once

#include <string>
#include <vector>

#include "common/variables/StringVariable.h"
#include "meta/naming/NameCharacterSelector.h"
#include "platform/Prelude.h"
#include "platform/data/Reflect.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "run/characters/PlayerCharacterScript.h"
#include "run/movement/MyVCam.h"

// The naming screen: the player taps a character, types its name, and keeps
// both names only by watching the rewarded save video. It opens by itself at
// the start of the second level.
class CharacterNamer : public engine::Behaviour {
public:
    // After the start screen has set itself up, so opening by itself hides it for good.
    static constexpr int kExecutionOrder = 10;
    static constexpr int kDefaultCharacterLimit = 20;
    static constexpr float kSaveButtonParkedY = 800.0f;
    static constexpr float kSaveButtonShownY = 890.0f;
    static constexpr float kSaveButtonSlide = 0.25f;
    static constexpr float kReenableDelay = 0.25f;
    static constexpr int kNamingLevel = 2;

    Ref<PlayerCharacterScript> leftPScript;
    Ref<PlayerCharacterScript> rightPScript;
    Ambergrid::Variables::StringVariable* leftPName = nullptr;
    Ambergrid::Variables::StringVariable* rightPName = nullptr;
    Ref<engine::InputField> inputField;
    // 0 the left character's name, 1 the right one's.
    std::vector<Ref<engine::Text>> nameTextUIs;
    int characterLimit = kDefaultCharacterLimit;
    Ref<NameCharacterSelector> leftP;
    Ref<NameCharacterSelector> rightP;
    Ref<engine::Button> leftButton;
    Ref<engine::Button> rightButton;
    Ref<GameObject> mainCanvas;
    Ref<GameObject> startCanvas;
    Ref<GameObject> nameCanvas;
    bool isNamingEnabled = false;
    // -1 the left name is being edited, 1 the right one, 0 neither.
    int state = 0;
    Ref<GameObject> tutorial;
    Ref<engine::RectTransform> saveButton;

    BILLFOLD_REFLECT(CharacterNamer, leftPScript, rightPScript, leftPName, rightPName, inputField, nameTextUIs,
                     characterLimit, leftP, rightP, leftButton, rightButton, mainCanvas, startCanvas, nameCanvas,
                     isNamingEnabled, state, tutorial, saveButton)

    void Start() override;

    void OpenNaming();
    void CloseNaming();
    void SelectLeft();
    void SelectRight();
    void OnNamesSavedRW();
    void EnableNaming(bool enable);
    bool CheckNameChange() const;

    void OnFieldValueChanged(const std::string& text);
    void OnInputSubmitted(const std::string& text);

private:
    void Select(int side);
    void SetCamera(MyVCam cam);
    void SetTapAreasInteractable(bool interactable);
    void ParkSaveButton();
    engine::Text* Label(int index) const;
};
