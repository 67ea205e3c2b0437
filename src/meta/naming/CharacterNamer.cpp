/*
 * Lets the player rename the two characters, with state telling which side is being edited: -1
 * left, 1 right, 0 none. Select loads a label into the input field, typing is copied back to that
 * label, and the end of the edit brings back the tap areas and, if a name differs, the save
 * button. The labels thus hold unsaved names until OnNamesSavedRW copies them to the stored
 * variables. OpenNaming and CloseNaming switch the cameras, canvases and characters between the
 * two views.
 */
#include "meta/naming/CharacterNamer.h"

#include "common/conditionals/Conditional.h"
#include "common/variables/Variable.h"
#include "platform/tween/UiTweens.h"
#include "run/characters/PlayerCharacterScript.h"
#include "run/movement/CameraBehaviour.h"
#include "run/state/GameManager.h"
#include "services/AdManager.h"
#include "services/Analytics.h"
#include "services/LevelCounter.h"
#include "services/RCW.h"

using Ambergrid::Modules::Conditional;
using Ambergrid::Variables::Variable;

namespace {

void Show(const Ref<GameObject>& object, bool visible) {
    if (object != nullptr) object->SetActive(visible);
}

template <class T>
void ShowComponent(const Ref<T>& component, bool visible) {
    if (component != nullptr) component->gameObject().SetActive(visible);
}

}  // namespace

void CharacterNamer::Start() {
    if (inputField != nullptr) {
        inputField->keyboardType = engine::InputField::KeyboardType::ASCIICapable;
        inputField->SetCharacterLimit(characterLimit);
        Ref<CharacterNamer> self(this);
        inputField->onValueChanged.AddListener([self](const std::string& text) {
            if (self != nullptr) self->OnFieldValueChanged(text);
        });
        inputField->onEndEdit.AddListener([self](const std::string& text) {
            if (self != nullptr) self->OnInputSubmitted(text);
        });
    }
    if (engine::Text* left = Label(0); left != nullptr && leftPName != nullptr) left->SetText(leftPName->Value());
    if (engine::Text* right = Label(1); right != nullptr && rightPName != nullptr) right->SetText(rightPName->Value());
    // Naming opens by itself only on this one level, and only while the remote setting allows it.
    if (LevelCounter::Current() == kNamingLevel && RCW::NAMING_ON()) OpenNaming();
}

// Index 0 is the left label and 1 the right. A negative index becomes a huge unsigned one, so it
// fails the range test and also gives null.
engine::Text* CharacterNamer::Label(int index) const {
    const auto i = static_cast<std::size_t>(index);
    return i < nameTextUIs.size() ? nameTextUIs[i].Get() : nullptr;
}

void CharacterNamer::SetCamera(MyVCam cam) {
    GameManager* game = GameManager::Instance();
    if (game != nullptr && game->cameraBehaviour != nullptr) game->cameraBehaviour->SetCamera(cam);
}

void CharacterNamer::SetTapAreasInteractable(bool interactable) {
    if (leftButton != nullptr) leftButton->SetInteractable(interactable);
    if (rightButton != nullptr) rightButton->SetInteractable(interactable);
}

void CharacterNamer::ParkSaveButton() {
    if (saveButton == nullptr) return;
    // A slide still in progress would carry the button back up, so it is killed before the
    // position is set. Only y changes.
    engine::Tween::Kill(*saveButton);
    Vector2 position = saveButton->anchoredPosition();
    position.y = kSaveButtonParkedY;
    saveButton->SetAnchoredPosition(position);
}

void CharacterNamer::EnableNaming(bool enable) { ShowComponent(inputField, enable); }

// Compares the labels, which follow the typing, with the stored names; a missing label or variable
// counts as unchanged.
bool CharacterNamer::CheckNameChange() const {
    const engine::Text* left = Label(0);
    const engine::Text* right = Label(1);
    const bool leftChanged = left != nullptr && leftPName != nullptr && left->text() != leftPName->Value();
    const bool rightChanged = right != nullptr && rightPName != nullptr && right->text() != rightPName->Value();
    return leftChanged || rightChanged;
}

void CharacterNamer::OpenNaming() {
    ShowComponent(leftP, true);
    ShowComponent(rightP, true);
    Ref<CharacterNamer> self(this);
    // The flag rises two frames after the opening, whereas CloseNaming lowers it at once.
    Conditional::WaitFrames(2)
        .Do([self] {
            if (self != nullptr) self->isNamingEnabled = true;
        })
        .OwnedBy(this);
    ParkSaveButton();
    if (leftP != nullptr) leftP->SetCharacter();
    if (rightP != nullptr) rightP->SetCharacter();
    SetTapAreasInteractable(true);
    SetCamera(MyVCam::NameCam);
    Show(mainCanvas, false);
    Show(startCanvas, false);
    Show(nameCanvas, true);
    Show(tutorial, true);
}

void CharacterNamer::SelectLeft() { Select(-1); }

void CharacterNamer::SelectRight() { Select(1); }

void CharacterNamer::Select(int side) {
    const engine::Text* label = Label(side < 0 ? 0 : 1);
    // Set without notifying because state still holds its old value here, and a notification could
    // write this text into the other side's label.
    if (inputField != nullptr && label != nullptr) inputField->SetTextWithoutNotify(label->text());
    SetCamera(side < 0 ? MyVCam::LeftNameCam : MyVCam::RightNameCam);
    // Has to be set before the field is activated, since the field's callbacks ignore everything
    // while state is 0.
    state = side;
    EnableNaming(true);
    if (inputField != nullptr) inputField->ActivateInputField();
    SetTapAreasInteractable(false);
    ParkSaveButton();
    Show(tutorial, false);
}

// Copies each change straight to the edited character's label, which CheckNameChange and the save
// read later.
void CharacterNamer::OnFieldValueChanged(const std::string& text) {
    if (state == 0) return;
    if (engine::Text* label = Label(state < 0 ? 0 : 1)) label->SetText(text);
}

void CharacterNamer::OnInputSubmitted(const std::string& /*text*/) {
    // Hiding the field ends its edit once more; only the first end counts.
    if (state == 0) return;
    state = 0;
    EnableNaming(false);
    SetCamera(MyVCam::NameCam);
    Ref<CharacterNamer> self(this);
    // The tap areas stay off during this wait. Afterwards the save button slides in only if a
    // label differs from its stored name, so an edit that restores the old name leaves it parked.
    Conditional::Wait(kReenableDelay)
        .Do([self] {
            if (self == nullptr) return;
            self->SetTapAreasInteractable(true);
            if (self->CheckNameChange() && self->saveButton != nullptr) {
                engine::Tween::AnchorPosY(*self->saveButton, kSaveButtonShownY, kSaveButtonSlide);
            }
            Show(self->tutorial, true);
        })
        .OwnedBy(this);
}

void CharacterNamer::OnNamesSavedRW() {
    if (AdManager* ads = AdManager::Instance()) ads->SetLastInterstitialTime();
    Corvane::Analytics::Event("save_name_rw", LevelCounter::Current() - 1);
    ParkSaveButton();
    // The names go to the variables before SavePrefs writes them out and before CloseNaming has
    // both character scripts update their names.
    if (const engine::Text* left = Label(0); left != nullptr && leftPName != nullptr) leftPName->SetValue(left->text());
    if (const engine::Text* right = Label(1); right != nullptr && rightPName != nullptr) rightPName->SetValue(right->text());
    Variable::SavePrefs();
    CloseNaming();
}

void CharacterNamer::CloseNaming() {
    // An edit still open ends here, so its end-of-edit cannot pull the view back.
    if (state != 0) {
        state = 0;
        EnableNaming(false);
    }
    ShowComponent(leftP, false);
    ShowComponent(rightP, false);
    isNamingEnabled = false;
    SetTapAreasInteractable(false);
    SetCamera(MyVCam::StartCam);
    Show(mainCanvas, true);
    Show(startCanvas, true);
    Show(nameCanvas, false);
    if (leftPScript != nullptr) leftPScript->UpdateName();
    if (rightPScript != nullptr) rightPScript->UpdateName();
    // Parked again at the end, so a slide begun by the last edit does not leave the button in view
    // at the next opening.
    ParkSaveButton();
}
