/*
 * Plays out one runner's looks in answer to events. Awake fills in the animator, the pop-up parent
 * and the parameter hashes; Start then connects to the level, input and game managers present in
 * the scene, whose events switch the run animation, swap the skin model and trigger throws.
 * Pop-ups, the shield and the stack counter wait for direct calls, such as those a gate makes. The
 * shield flag is static, so both characters share it, while the shield's visuals and timer belong
 * to the one that activated it.
 */
#include "run/characters/PlayerCharacterScript.h"

#include "platform/audio/Audio.h"
#include <charconv>
#include <string>

#include "common/conditionals/Conditional.h"
#include "common/pooling/TemplateContainer.h"
#include "common/variables/IntVariable.h"
#include "common/variables/StringVariable.h"
#include "platform/animator/Animator.h"
#include "platform/tween/Tween.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "run/input/InputManager.h"
#include "run/level/LevelManager.h"
#include "run/state/GameManager.h"

using Ambergrid::Modules::Conditional;

namespace {
// The flag is shared by both characters and must not leak from one engine into the next.
[[maybe_unused]] const bool shieldResetRegistered = [] {
    engine::RegisterStaticReset([] { PlayerCharacterScript::shieldOn = false; });
    return true;
}();

// The template's pop-up under `parent`, removed again after its short life.
GameObject* SpawnPopUp(PrefabRef templ, Transform* parent) {
    // Without a template there is no pop-up, so callers test the result for null.
    if (templ == nullptr) return nullptr;
    GameObject* popUp = Instantiate(*templ, parent);
    // Removal is scheduled right at creation, so callers only fill in the content.
    if (popUp != nullptr) Object::Destroy(popUp, PlayerCharacterScript::kPopUpLifetime);
    return popUp;
}

}  // namespace

bool PlayerCharacterScript::shieldOn = false;

void PlayerCharacterScript::Awake() {
    if (animator == nullptr) animator = GetComponentInChildren<engine::Animator>(true);
    if (popUpParent == nullptr) {
        if (auto* canvas = GetComponentInChildren<engine::Canvas>(true)) popUpParent = &canvas->transform();
    }
    // Hashed once, so later animator calls pass an integer; until Awake has run, the three hashes
    // are 0 and name no parameter set here.
    isMovingHash = engine::Animator::StringToHash("isMoving");
    throwHash = engine::Animator::StringToHash("throw");
    stumbleHash = engine::Animator::StringToHash("stumble");
}

void PlayerCharacterScript::Start() {
    // The scene's singletons all exist by now; whichever first frame ran
    // first, the character shows its skin and name from the start.
    Subscribe();
    SetCharacterSkin();
    UpdateName();
}

void PlayerCharacterScript::OnDestroy() {
    // The handlers capture a raw this, so none may be called once the character is gone.
    levelLoad_.Disconnect();
    levelStart_.Disconnect();
    levelEnd_.Disconnect();
    swipe_.Disconnect();
    skin_.Disconnect();
}

void PlayerCharacterScript::Subscribe() {
    // Found without creating: a character scene without a level manager stays without one.
    if (auto* lm = FindObjectOfType<LevelManager>()) {
        // Both variables are read again on each load, so a skin or name changed since the last
        // level shows.
        levelLoad_ = lm->LevelLoadEvent.Connect([this](LevelManager&) {
            SetCharacterSkin();
            UpdateName();
        });
        levelStart_ = lm->LevelStartEvent.Connect([this](LevelManager&) { SetIsMoving(true); });
        levelEnd_ = lm->LevelEndEvent.Connect([this](LevelManager&) { SetIsMoving(false); });
    }
    if (auto* input = FindObjectOfType<InputManager>()) {
        swipe_ = input->SwipeEvent.Connect([this](InputManager&, const SwipeEventArgs& args) { OnSwipe(args); });
    }
    if (auto* gm = FindObjectOfType<GameManager>()) {
        // Templates() reads the pop-up prefabs through this reference; if no game manager is found
        // here, both pop-up methods do nothing.
        gameManager_ = gm;
        skin_ = gm->SetCharacterSkinEvent.Connect(
            [this](GameManager&, const SetCharacterSkinEventArgs&) { SetCharacterSkin(); });
    }
}

const TemplateContainer* PlayerCharacterScript::Templates() const {
    const GameManager* gm = gameManager_.Get();
    return gm != nullptr ? gm->templateContainer : nullptr;
}

void PlayerCharacterScript::SetIsMoving(bool value) {
    // Only a change reaches the animator, so repeated events cost nothing.
    if (value == _isMoving) return;
    _isMoving = value;
    if (engine::Animator* anim = animator.Get()) anim->SetBool(isMovingHash, value);
}

void PlayerCharacterScript::UpdateName() {
    if (engine::Text* label = nameText.Get(); label != nullptr && charName != nullptr) {
        label->SetText(charName->Value());
    }
}

void PlayerCharacterScript::SetCharacterSkin() {
    // Every model goes off before the index is checked, so a bad index leaves none showing: with 3
    // models, index 3 logs the warning and returns.
    for (const Ref<GameObject>& model : characters) {
        if (GameObject* go = model.Get()) go->SetActive(false);
    }
    // An unwired skin variable counts as skin 0.
    const int index = activeSkin != nullptr ? activeSkin->Value() : 0;
    if (index < 0 || index >= static_cast<int>(characters.size())) {
        Debug::LogWarning("No character model for couple skin " + std::to_string(index));
        return;
    }
    if (GameObject* go = characters[static_cast<std::size_t>(index)].Get()) go->SetActive(true);
}

// Runs once per new swipe direction, not once per bill, because InputManager emits the event only
// when the direction changes. The sides match its choice of hand: a swipe of 1 takes from the
// left, -1 from the right.
void PlayerCharacterScript::OnSwipe(const SwipeEventArgs& args) {
    // The character whose bills fly away throws them.
    if ((args.swipe < 0 && playerChar == PlayerChar::Right) || (args.swipe > 0 && playerChar == PlayerChar::Left)) {
        Throw();
    }
}

void PlayerCharacterScript::Throw() {
    if (engine::Animator* anim = animator.Get()) anim->SetTrigger(throwHash);
}

void PlayerCharacterScript::Stumble() {
    if (engine::Animator* anim = animator.Get()) anim->SetTrigger(stumbleHash);
}

void PlayerCharacterScript::CreateTextPopUp(std::string_view text, Color color) {
    const TemplateContainer* templates = Templates();
    GameObject* popUp = SpawnPopUp(templates != nullptr ? templates->textPf : nullptr, popUpParent.Get());
    if (popUp == nullptr) return;
    if (auto* label = popUp->GetComponentInChildren<engine::Text>(true)) {
        label->SetText(text);
        label->SetColor(color);
    }
}

void PlayerCharacterScript::CreateEmojiPopUp(std::span<engine::Sprite* const> emoji) {
    const TemplateContainer* templates = Templates();
    GameObject* popUp = SpawnPopUp(templates != nullptr ? templates->emojiPf : nullptr, popUpParent.Get());
    // An empty set leaves the spawned pop-up with the picture the template came with.
    if (popUp == nullptr || emoji.empty()) return;
    if (auto* image = popUp->GetComponentInChildren<engine::Image>(true)) {
        image->SetSprite(emoji[static_cast<std::size_t>(Random::Range(0, static_cast<int>(emoji.size())))]);
    }
}

void PlayerCharacterScript::UpdateStackCountUI(int count) {
    engine::Text* label = stackCountText.Get();
    if (label == nullptr) return;
    // Counts change with every bill that lands: format without a temporary string.
    char digits[12];
    // Twelve characters hold any 32-bit int, as -2147483648 needs 11. to_chars writes no
    // terminating zero, so the length comes from the end pointer.
    const auto end = std::to_chars(digits, digits + sizeof digits, count).ptr;
    label->SetText(std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

void PlayerCharacterScript::ActivateShield() {
    // Set before any visual is touched, so the protection holds even for a character with no
    // shield objects wired.
    shieldOn = true;
    static constexpr engine::AudioCueId kCue{"shield_on"};
    engine::Audio::PlayCue(kCue);
    if (GameObject* go = shield.Get()) go->SetActive(true);
    if (GameObject* go = shieldUI.Get()) go->SetActive(true);
    if (engine::Image* fill = shieldFill.Get()) {
        // A fresh pick-up restarts the countdown display instead of racing the old one.
        engine::Tween::Kill(*fill);
        engine::Tween::FillAmount(*fill, kShieldEndFill, shieldDuration);
    }
    // Each activation has its own timer: the first one still ends the shield.
    Conditional::Wait(shieldDuration).Do([this] { EndShield(); }).OwnedBy(this);
}

// Runs once for each activation, so every step must bear being repeated.
void PlayerCharacterScript::EndShield() {
    if (GameObject* go = shield.Get()) go->SetActive(false);
    shieldOn = false;
    if (GameObject* go = shieldUI.Get()) go->SetActive(false);
    if (engine::Image* fill = shieldFill.Get()) {
        // A fill tween still running would pull the full fill down again.
        engine::Tween::Kill(*fill);
        // ActivateShield does not reset the fill itself; the next countdown relies on finding it
        // full.
        fill->SetFillAmount(1.0f);
    }
}
