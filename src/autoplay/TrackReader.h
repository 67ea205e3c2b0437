#pragma once
#include <vector>

#include "autoplay/HandPlanner.h"
#include "platform/Prelude.h"

class DoorScript;

namespace autoplay {

// The track objects of a placed level, found once per level and sorted by z.
// Each frame it hands the planner the objects ahead of the couple as they
// stand then (a sliding gate in its current lane, a flipping gate's shown
// side), walking a cursor forward instead of the whole list.
class TrackReader {
public:
    // `handY` is the height of the hands, for where a barrier cuts a stack.
    void Read(GameObject& level, float handY);
    bool read() const { return read_; }

    // The objects beyond `z`, at most `max` of them, into `out` (cleared).
    void Ahead(float z, std::size_t max, std::vector<TrackItem>& out);
    float finishZ() const { return finishZ_; }

private:
    struct Entry {
        TrackItem item;
        Ref<DoorScript> door;         // read as it stands: a sliding gate's lane changes
        Ref<DoorScript> alternative;  // a flipping gate's other door; the shown one counts
        bool fixed = false;           // effect and side known once and for all
    };

    static bool Current(const Entry& entry, TrackItem& item);
    static bool FromDoor(const DoorScript& door, TrackItem& item);

    std::vector<Entry> entries_;
    std::size_t cursor_ = 0;
    float finishZ_ = 0.0f;
    bool read_ = false;
};

}  // namespace autoplay
