/*
 * Keeps one finger down and slides it sideways so that the holder goes past the walls instead of
 * into them. The walls are read once, on the first Update with active steering, and sorted by z.
 * After that, TargetX picks a lateral place each frame and Update turns it into a finger position.
 * The cursor only moves forward and ReadWalls appends to the list, so Reset has to come before
 * another course.
 */
#include "autoplay/MinigamePlayer.h"

#include <algorithm>
#include <cmath>

#include "minigame/MinigameCharacterController.h"
#include "minigame/MinigameController.h"
#include "minigame/MinigameObstacle.h"
#include "platform/input/Screen.h"
#include "platform/physics/Collider.h"

namespace autoplay {

namespace {

// How far ahead a wall is worth steering for, in course units.
constexpr float kSteerAhead = 10.0f;

}  // namespace

void MinigamePlayer::Reset() {
    walls_.clear();
    cursor_ = 0;
    read_ = false;
    pressed_ = false;
}

void MinigamePlayer::ReadWalls() {
    read_ = true;
    for (MinigameObstacle* obstacle : FindObjectsOfType<MinigameObstacle>()) {
        Wall wall;
        wall.obstacle = obstacle;
        const Vector3 at = obstacle->transform().position();
        wall.z = at.z;
        // The fallback width treats the shape as one unit wide before scaling. The absolute value
        // keeps minX below maxX when the scale is mirrored.
        float half = std::fabs(obstacle->transform().lossyScale().x) * 0.5f;
        if (const engine::Collider* collider = obstacle->obstacleCollider.Get()) {
            const Bounds b = collider->bounds();
            wall.minX = b.center.x - b.extents.x;
            wall.maxX = b.center.x + b.extents.x;
        } else {
            wall.minX = at.x - half;
            wall.maxX = at.x + half;
        }
        walls_.push_back(wall);
    }
    std::stable_sort(walls_.begin(), walls_.end(), [](const Wall& a, const Wall& b) { return a.z < b.z; });
}

// The lateral place within the limits whose two obstacle rays miss the next wall, nearest first.
float MinigamePlayer::TargetX(float holderX, float holderZ, float xLimit, float halfWidth) {
    while (cursor_ < walls_.size() && walls_[cursor_].z < holderZ) ++cursor_;
    // With no wall left, or the next one still too far off, the holder keeps its current x.
    if (cursor_ >= walls_.size() || walls_[cursor_].z - holderZ > kSteerAhead) return holderX;
    const Wall& wall = walls_[cursor_];
    // The current x comes first and the comparison of moves is strict, so on equal terms the
    // finger stays put.
    const float candidates[] = {holderX, -xLimit, 0.0f, xLimit};
    float best = holderX;
    float bestOverlap = 1e9f;
    float bestMove = 1e9f;
    for (float x : candidates) {
        const float overlap = std::max(0.0f, std::min(x + halfWidth, wall.maxX) - std::max(x - halfWidth, wall.minX));
        const float move = std::fabs(x - holderX);
        // Less overlap wins, and overlaps within 0.001 count as equal and are settled by the
        // shorter move. With limit 2, half width 0.5, the holder at 0 and a wall from -3 to 0.5,
        // the places 0 and -2 both overlap by 1 while 2 overlaps by 0, so 2 is chosen.
        if (overlap < bestOverlap - 0.001f || (overlap <= bestOverlap + 0.001f && move < bestMove)) {
            best = x;
            bestOverlap = overlap;
            bestMove = move;
        }
    }
    return best;
}

void MinigamePlayer::Update(BotContext& bot) {
    MinigameController* minigame = bot.view.minigame.Get();
    MinigameCharacterController* steering = bot.view.steering.Get();
    if (minigame == nullptr || steering == nullptr || !steering->inputActive) return;
    if (!read_) ReadWalls();
    Finger& finger = bot.finger;
    const Vector2 centre{static_cast<float>(engine::Screen::width()) * 0.5f,
                         static_cast<float>(engine::Screen::height()) * 0.4f};
    // The press takes a frame of its own and steering starts on the next one. A finger still down
    // from elsewhere is lifted first, so the drag begins at the centre.
    if (!pressed_) {
        if (finger.down()) finger.Lift();
        finger.Press(centre);
        pressed_ = true;
        return;
    }
    const Transform& holder = steering->transform();
    const float target = TargetX(holder.localPosition().x, holder.position().z, steering->xLimit, minigame->rayWidth);
    // TargetX answers in course units, and the division turns them into pixels counted from
    // startPos. A target of 0 puts the finger at startPos itself.
    const float x = steering->startPos + target / MinigameCharacterController::kUnitsPerPixel;
    finger.MoveTo({x, centre.y});
}

void MinigamePlayer::Stop(BotContext& bot) {
    // A finger this player did not press is left as it is.
    if (pressed_ && bot.finger.down()) bot.finger.Lift();
    pressed_ = false;
}

}  // namespace autoplay
