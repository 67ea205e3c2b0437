#pragma once
#include <span>

namespace autoplay {

// What a track object does to the hand whose lane it stands in.
enum class TrackEffect {
    Add,       // +value bills
    Subtract,  // -value bills
    Multiply,  // x value
    Divide,    // / value
    Gold,      // the hand's bills become worth two
    Shield,    // the couple is shielded for a while
    Lottery,   // up to 20 bills for a one-in-ten chance of 50
    Barrier,   // cuts the stack down to `value` bills
    Eater,     // saw or vacuum: eats what passes
    Fan,       // blows away a third
    Stumble,   // trips the character: a third falls
    Bank,      // banks the hand into the wallet
};

struct TrackItem {
    TrackEffect effect = TrackEffect::Add;
    int value = 0;
    int side = 1;  // -1 left lane, +1 right lane
    float z = 0.0f;
};

struct Hands {
    int left = 0;
    int right = 0;
    int Of(int side) const { return side < 0 ? left : right; }
    int& Of(int side) { return side < 0 ? left : right; }
};

// Where the run stands when the bot decides.
struct RunState {
    Hands hands;
    float z = 0.0f;               // the couple's distance along the track
    float speed = 14.0f;          // units a second
    float secondsPerBill = 0.02f; // how fast a held swipe moves bills
    float flightSeconds = 0.15f;  // a bill's flight between the hands
    float shieldSeconds = 0.0f;   // shield time left
};

inline constexpr float kShieldSeconds = 10.0f;
// Track objects this close along z are met together.
inline constexpr float kRowDepth = 3.0f;
inline constexpr int kRowsAhead = 3;
inline constexpr float kLookAhead = 90.0f;

// What a plan brings as the game would count it: the bills the hands end
// with, the banked ones and the gold bonus.
float PlanValue(const RunState& state, std::span<const TrackItem> ahead, std::span<const int> sides);

// The hand (-1 left, +1 right) the bills should be swiped to now for the
// next row of track objects, or 0 when the best plan moves nothing before
// it: every assignment of a hand to each of the next few rows is tried,
// moving only as many bills as a held swipe can before each row. Banked
// bills weigh less than carried ones (they miss the finish's bonuses), and
// between plans that end alike the one keeping more bills on the way wins.
// `ahead` is sorted by z, all beyond the couple.
int ChooseHand(const RunState& state, std::span<const TrackItem> ahead);

}  // namespace autoplay
