#include "autoplay/HandPlanner.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace autoplay {

namespace {

// What the choice weighs beyond the count: banked bills reach the wallet one
// dollar each, past the income bonus and the level end's multiplied claim
// that carried ones still get.
constexpr float kBankedWorth = 0.3f;
// The bills held after each row: between plans that end alike, the one that
// keeps more on the way, when what lies beyond the look-ahead is unknown.
constexpr float kAlongWorth = 0.05f;

struct Sim {
    Hands hands;
    float banked = 0.0f;
    float bonus = 0.0f;
    float shieldLeft = 0.0f;
    int moved = 0;
    int firstMoveSide = 0;  // the side bills go to before the first row; 0 none
    float along = 0.0f;     // bills held after each row, summed

    float carried() const { return static_cast<float>(hands.left + hands.right); }
};

// What a shield turns away: gates and hazards that the character meets. A
// barrier, saw or vacuum meets the bills first, which stand out in front.
bool Shielded(TrackEffect effect) {
    switch (effect) {
        case TrackEffect::Subtract:
        case TrackEffect::Divide:
        case TrackEffect::Fan:
        case TrackEffect::Stumble: return true;
        default: return false;
    }
}

void Apply(Sim& sim, const TrackItem& item) {
    if (sim.shieldLeft > 0.0f && Shielded(item.effect)) return;
    int& n = sim.hands.Of(item.side);
    switch (item.effect) {
        case TrackEffect::Add: n += std::max(0, item.value); break;
        case TrackEffect::Subtract: n = std::max(0, n - std::abs(item.value)); break;
        case TrackEffect::Multiply: n *= std::max(1, item.value); break;
        case TrackEffect::Divide: n /= std::max(1, item.value); break;
        case TrackEffect::Gold: sim.bonus += static_cast<float>(n); break;
        case TrackEffect::Shield: sim.shieldLeft = kShieldSeconds; break;
        case TrackEffect::Lottery: {
            const int taken = std::min(n, 20);
            n -= taken;
            sim.bonus += taken > 0 ? 5.0f : 0.0f;
            break;
        }
        case TrackEffect::Barrier: n = std::min(n, std::max(0, item.value)); break;
        case TrackEffect::Eater: n = 0; break;
        case TrackEffect::Fan:
            if (n > 2) n -= n / 3;
            break;
        case TrackEffect::Stumble: n -= n / 3; break;
        case TrackEffect::Bank:
            sim.banked += static_cast<float>(n);
            n = 0;
            break;
    }
}

// The rows ahead: index ranges of items within kRowDepth of their row's first.
struct Row {
    std::size_t begin = 0;
    std::size_t end = 0;
};

int Rows(std::span<const TrackItem> ahead, float fromZ, std::array<Row, kRowsAhead>& rows) {
    int count = 0;
    std::size_t i = 0;
    while (i < ahead.size() && count < kRowsAhead && ahead[i].z - fromZ <= kLookAhead) {
        Row row{i, i};
        const float rowZ = ahead[i].z;
        while (row.end < ahead.size() && ahead[row.end].z - rowZ <= kRowDepth) ++row.end;
        rows[static_cast<std::size_t>(count++)] = row;
        i = row.end;
    }
    return count;
}

Sim Simulate(const RunState& state, std::span<const TrackItem> ahead, const std::array<Row, kRowsAhead>& rows,
         int rowCount, std::span<const int> sides) {
    Sim sim;
    sim.hands = state.hands;
    sim.shieldLeft = state.shieldSeconds;
    float z = state.z;
    const float speed = std::max(0.1f, state.speed);
    const float perBill = std::max(0.001f, state.secondsPerBill);
    for (int r = 0; r < rowCount; ++r) {
        const Row& row = rows[static_cast<std::size_t>(r)];
        const float rowZ = ahead[row.begin].z;
        const float seconds = std::max(0.0f, rowZ - z) / speed;
        const int side = sides[static_cast<std::size_t>(r)];
        const int canMove = static_cast<int>(std::max(0.0f, seconds - state.flightSeconds) / perBill);
        int& from = sim.hands.Of(-side);
        const int move = std::min(from, canMove);
        from -= move;
        sim.hands.Of(side) += move;
        sim.moved += move;
        if (r == 0 && move > 0) sim.firstMoveSide = side;
        sim.shieldLeft -= seconds;
        for (std::size_t i = row.begin; i < row.end; ++i) Apply(sim, ahead[i]);
        sim.along += sim.carried();
        z = rowZ;
    }
    return sim;
}

}  // namespace

float PlanValue(const RunState& state, std::span<const TrackItem> ahead, std::span<const int> sides) {
    std::array<Row, kRowsAhead> rows{};
    const int rowCount = std::min(Rows(ahead, state.z, rows), static_cast<int>(sides.size()));
    const Sim outcome = Simulate(state, ahead, rows, rowCount, sides);
    return outcome.carried() + outcome.banked + outcome.bonus;
}

int ChooseHand(const RunState& state, std::span<const TrackItem> ahead) {
    std::array<Row, kRowsAhead> rows{};
    const int rowCount = Rows(ahead, state.z, rows);
    if (rowCount == 0) return 0;
    float best = -1.0f;
    int bestMoved = 0;
    int bestSide = 0;
    std::array<int, kRowsAhead> sides{};
    for (int plan = 0; plan < (1 << rowCount); ++plan) {
        for (int r = 0; r < rowCount; ++r) sides[static_cast<std::size_t>(r)] = (plan >> r) & 1 ? 1 : -1;
        const Sim outcome = Simulate(state, ahead, rows, rowCount, sides);
        const float value =
            outcome.carried() + kBankedWorth * outcome.banked + outcome.bonus + kAlongWorth * outcome.along;
        // Equal outcomes: the plan that moves fewer bills.
        if (value > best + 0.001f || (std::fabs(value - best) <= 0.001f && outcome.moved < bestMoved)) {
            best = value;
            bestMoved = outcome.moved;
            bestSide = outcome.firstMoveSide;
        }
    }
    // The swipe serves the next row only: bills for a later row wait until this one is passed.
    return bestSide;
}

}  // namespace autoplay
