#pragma once

// Names of the run's prefabs for the couple, the bills and the HUD, as scene
// builders and level files refer to them.
namespace content::run {

inline constexpr const char* kBill = "Bill";
inline constexpr const char* kLeftCharacter = "LeftCharacter";
inline constexpr const char* kRightCharacter = "RightCharacter";
inline constexpr const char* kTextPopUp = "TextPopUp";
inline constexpr const char* kEmojiPopUp = "EmojiPopUp";
// The run's overlay: level label, panels, tutorials, key bar and the wallet's counter.
inline constexpr const char* kRunHud = "RunHud";
inline constexpr const char* kMoneyIcon = "MoneyIcon";
inline constexpr const char* kKeyIcon = "KeyIcon";

// Animator controllers of the characters and of the swipe tutorial's hand.
inline constexpr const char* kCharacterController = "CoupleCharacter";
inline constexpr const char* kTutorialHandController = "TutorialHand";

}  // namespace content::run
