#pragma once

#include "platform/Prelude.h"

namespace engine {
class Collider;
}
class Stack;

// How a bill taken by a hazard leaves the track.
enum class BillExit {
    Scatter,   // flung 10 units in a random direction, tumbling, over 0.5 s
    Suction,   // pulled into a point over 0.4 to 1 s
    BlowAway,  // spiralled up and away, tumbling, over 0.3 to 0.6 s
};

// Takes bills out of the hands for the hazards and animates them away; each
// goes back to the pool when its exit animation ends. Nothing here allocates
// or searches the scene: hazards meet hundreds of bills a second.
class HazardBills {
public:
    // The bill that entered, or null for anything else and for a bill already
    // out of play (one that is flying away must not be taken twice).
    static Stack* BillOf(const engine::Collider& other);

    // Takes one bill out of play. A resting bill leaves its hand list (preferring
    // `side`, the hazard's side) and that hand's counter drops; a bill in flight is
    // in no list, so only the game state's totalCount drops. `sink` is where
    // a suction ends.
    static void Take(Stack& bill, int side, BillExit exit, Vector3 sink = Vec3::zero);
    // The top `count` bills of a side, one by one from the top.
    static void TakeTop(int side, int count, BillExit exit);
    // The game state re-aligns the hand of `side` two frames from now (bills
    // still being knocked out in this step are gone by then).
    static void ReArrangeLater(int side, const Object& owner);

private:
    // Out of play and away: totalCount drops, the bill hides and animates off.
    static void Release(Stack& bill, BillExit exit, Vector3 sink);
    static void Animate(Stack& bill, BillExit exit, Vector3 sink);
};
