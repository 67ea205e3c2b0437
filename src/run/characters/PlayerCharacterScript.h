#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "platform/Prelude.h"
#include "run/characters/PlayerChar.h"

namespace Ambergrid::Variables {
class IntVariable;
class StringVariable;
}
namespace engine {
class Animator;
class Image;
class Sprite;
class Text;
}
class GameManager;
class InputManager;
class LevelManager;
class TemplateContainer;
struct SetCharacterSkinEventArgs;
struct SwipeEventArgs;

// One of the couple: runs, throws when its bills fly away, stumbles, wears the
// model of the active couple skin, shows its name and its hand's bill count,
// carries the timed shield and shows short text and emoji pop-ups above it.
class PlayerCharacterScript : public Behaviour {
public:
    static constexpr float kPopUpLifetime = 0.9f;
    static constexpr float kShieldEndFill = 0.05f;

    // Found on the object or its children on creation when not wired.
    Ref<engine::Animator> animator;
    // One model per couple skin; exactly characters[activeSkin] is shown.
    std::vector<Ref<GameObject>> characters;
    int isMovingHash = 0;
    int throwHash = 0;
    int stumbleHash = 0;
    PlayerChar playerChar = PlayerChar::Left;
    Ambergrid::Variables::IntVariable* activeSkin = nullptr;
    Ref<engine::Text> stackCountText;
    Ambergrid::Variables::StringVariable* charName = nullptr;
    Ref<engine::Text> nameText;
    // Shared by both characters: gates and hazards pass a shielded couple by.
    static bool shieldOn;
    float shieldDuration = 10.0f;
    // Tagged "shield".
    Ref<GameObject> shield;
    Ref<GameObject> shieldUI;
    Ref<engine::Image> shieldFill;
    Ref<PlayerCharacterScript> other;
    // The character's own child canvas that pop-ups are created under.
    Ref<Transform> popUpParent;
    // The hand anchor this character's stack rests on.
    Ref<Transform> hand;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    bool IsMoving() const { return _isMoving; }
    void SetIsMoving(bool value);

    void UpdateName();
    void CreateTextPopUp(std::string_view text, Color color);
    // Shows one of `emoji`, picked uniformly.
    void CreateEmojiPopUp(std::span<engine::Sprite* const> emoji);
    void Throw();
    void Stumble();
    void ActivateShield();
    void UpdateStackCountUI(int count);
    // Shows the model of the active couple skin (the variable decides).
    void SetCharacterSkin();

    int Side() const { return static_cast<int>(playerChar); }
    bool IsLeft() const { return playerChar == PlayerChar::Left; }

private:
    void Subscribe();
    void OnSwipe(const SwipeEventArgs& args);
    void EndShield();
    const TemplateContainer* Templates() const;

    bool _isMoving = false;
    Ref<GameManager> gameManager_;
    ScopedConnection levelLoad_;
    ScopedConnection levelStart_;
    ScopedConnection levelEnd_;
    ScopedConnection swipe_;
    ScopedConnection skin_;
};
