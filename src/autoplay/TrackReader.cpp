/*
 * Lists the objects of a level once, in order of z, and then serves the stretch in front of the
 * couple on request. Read stores objects that do not change as finished items and keeps references
 * to doors that might. Ahead moves the cursor past what lies behind and has Current look at each
 * door again, so lane, effect and value are up to date while z stays as it was read. The cursor
 * never goes back, so z must not decrease between calls until Read starts over.
 */
#include "autoplay/TrackReader.h"

#include <algorithm>
#include <cmath>

#include "run/gates/DiscoDoor.h"
#include "run/gates/DoorChanger.h"
#include "run/gates/DoorScript.h"
#include "run/obstacles/AirFanScript.h"
#include "run/obstacles/ObstacleScript.h"
#include "run/obstacles/SawWheelScript.h"
#include "run/obstacles/StumbleScript.h"
#include "run/obstacles/VacuumScript.h"
#include "run/track/BankScript.h"
#include "run/track/FinishLine.h"
#include "run/track/ShieldScript.h"

namespace autoplay {

namespace {

// The middle counts as the positive side: an x of exactly 0 gives 1.
int SideOf(float x) { return x < 0.0f ? -1 : 1; }

constexpr float kBillSpacing = 0.1f;

}  // namespace

bool TrackReader::FromDoor(const DoorScript& door, TrackItem& item) {
    item.side = SideOf(door.transform().position().x);
    item.value = door.value;
    // The special flags outrank doorType, so a gold door that is also of type Add is reported as
    // Gold.
    if (door.goldDoor) {
        item.effect = TrackEffect::Gold;
    } else if (door.shieldDoor) {
        item.effect = TrackEffect::Shield;
    } else if (door.lotteryDoor) {
        item.effect = TrackEffect::Lottery;
    } else {
        switch (door.doorType) {
            case DoorType::Add: item.effect = TrackEffect::Add; break;
            case DoorType::Substract: item.effect = TrackEffect::Subtract; break;
            case DoorType::Multiply: item.effect = TrackEffect::Multiply; break;
            case DoorType::Divide: item.effect = TrackEffect::Divide; break;
            // Side and value are already written at this point, so the caller has to discard the
            // item when this returns false.
            default: return false;
        }
    }
    return true;
}

bool TrackReader::Current(const Entry& entry, TrackItem& item) {
    item = entry.item;
    if (entry.fixed) return true;
    DoorScript* door = entry.door.Get();
    // The second door wins while it is active. Otherwise the first is read, without checking
    // whether it is active itself.
    if (DoorScript* other = entry.alternative.Get(); other != nullptr && other->gameObject().activeInHierarchy()) {
        door = other;
    }
    if (door != nullptr) {
        if (!FromDoor(*door, item)) return false;
        item.z = entry.item.z;
        return true;
    }
    return false;
}

void TrackReader::Read(GameObject& level, float handY) {
    entries_.clear();
    cursor_ = 0;
    read_ = true;
    if (FinishLine* finish = level.GetComponentInChildren<FinishLine>(true)) finishZ_ = finish->transform().position().z;

    // Side and z are taken from the transform now and never read again, which suits only objects
    // that keep their lane.
    auto fixedAt = [&](Transform& t, TrackEffect effect, int value = 0) {
        Entry e;
        e.item = {effect, value, SideOf(t.position().x), t.position().z};
        e.fixed = true;
        entries_.push_back(e);
    };

    // A changer turns the negative gate in its lane into the positive one before the couple gets there.
    std::vector<DoorScript*> changed;
    for (DoorChanger* changer : level.GetComponentsInChildren<DoorChanger>(true)) {
        DoorScript* door = changer->doorScript.Get();
        if (door == nullptr) continue;
        changed.push_back(door);
        // Divide becomes Multiply and every other type becomes Add, with the sign dropped: a
        // Substract door with a value of -20 is listed as Add 20.
        const TrackEffect effect = door->doorType == DoorType::Divide ? TrackEffect::Multiply : TrackEffect::Add;
        fixedAt(door->transform(), effect, std::abs(door->value));
    }
    // Both faces of a flipping gate share one entry placed at the gate's own z, so the planner
    // sees one gate, not two. Doors beyond the second are not read, yet they are still kept out of
    // the plain door loop.
    std::vector<DoorScript*> inFlipping;
    for (DiscoDoor* flipping : level.GetComponentsInChildren<DiscoDoor>(true)) {
        const std::vector<DoorScript*> doors = flipping->gameObject().GetComponentsInChildren<DoorScript>(true);
        if (doors.empty()) continue;
        Entry e;
        e.item.z = flipping->transform().position().z;
        e.door = doors.front();
        if (doors.size() > 1) e.alternative = doors[1];
        entries_.push_back(e);
        inFlipping.insert(inFlipping.end(), doors.begin(), doors.end());
    }
    for (DoorScript* door : level.GetComponentsInChildren<DoorScript>(true)) {
        // Doors already covered by a changer or a flipping gate are skipped, or they would be
        // listed twice.
        if (std::find(changed.begin(), changed.end(), door) != changed.end()) continue;
        if (std::find(inFlipping.begin(), inFlipping.end(), door) != inFlipping.end()) continue;
        Entry e;
        e.item.z = door->transform().position().z;
        e.door = door;
        e.fixed = false;
        entries_.push_back(e);
    }
    for (ObstacleScript* barrier : level.GetComponentsInChildren<ObstacleScript>(true)) {
        // Bills stand kBillSpacing apart from the hand up; those reaching the wall's foot are cut.
        const float room = barrier->transform().position().y - handY;
        // Rounds the room to the nearest whole number of bills, with halves going down. A foot 0.5
        // above the hand gives 5 - 0.5 = 4.5, rounded up to 5 bills kept. A foot below the hand
        // would give a negative count, which becomes 0.
        const int keep = std::max(0, static_cast<int>(std::ceil(room / kBillSpacing - 0.5f)));
        fixedAt(barrier->transform(), TrackEffect::Barrier, keep);
    }
    for (SawWheelScript* saw : level.GetComponentsInChildren<SawWheelScript>(true)) fixedAt(saw->transform(), TrackEffect::Eater);
    // A vacuum's nozzle turns to face the lane of the object it stands on.
    for (VacuumScript* vacuum : level.GetComponentsInChildren<VacuumScript>(true)) {
        // A vacuum without a parent is placed by its own transform.
        Transform* holder = vacuum->transform().parent();
        fixedAt(holder != nullptr ? *holder : vacuum->transform(), TrackEffect::Eater);
    }
    for (AirFanScript* fan : level.GetComponentsInChildren<AirFanScript>(true)) fixedAt(fan->transform(), TrackEffect::Fan);
    for (StumbleScript* block : level.GetComponentsInChildren<StumbleScript>(true)) {
        fixedAt(block->transform(), TrackEffect::Stumble);
    }
    for (BankScript* bank : level.GetComponentsInChildren<BankScript>(true)) fixedAt(bank->transform(), TrackEffect::Bank);
    for (ShieldScript* shield : level.GetComponentsInChildren<ShieldScript>(true)) {
        fixedAt(shield->transform(), TrackEffect::Shield);
    }
    // Entries were added kind by kind, while the cursor in Ahead depends on rising z. The stable
    // sort keeps objects at the same z in the order they were added.
    std::stable_sort(entries_.begin(), entries_.end(),
                     [](const Entry& a, const Entry& b) { return a.item.z < b.item.z; });
}

void TrackReader::Ahead(float z, std::size_t max, std::vector<TrackItem>& out) {
    out.clear();
    while (cursor_ < entries_.size() && entries_[cursor_].item.z < z) ++cursor_;
    // The limit counts items delivered, not entries visited, so entries that yield nothing do not
    // use up room. An object exactly at z is still included.
    for (std::size_t i = cursor_; i < entries_.size() && out.size() < max; ++i) {
        TrackItem item;
        if (Current(entries_[i], item)) out.push_back(item);
    }
}

}  // namespace autoplay
