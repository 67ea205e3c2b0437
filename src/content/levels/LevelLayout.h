#pragma once

#include <string>
#include <vector>

#include "content/levels/LevelObject.h"
#include "platform/data/DataAsset.h"
#include "platform/data/Reflect.h"

namespace content::levels {

// A level file (assets/levels/LevelNN.json): how long the run is, which
// scenery the level was drawn for, and the objects standing on the track.
// Objects lie between the start (z = 0) and the finish (z = length); a gate or
// hazard at world x < 0 serves the left hand, at x >= 0 the right one.
class LevelLayout : public engine::DataAsset {
public:
    float length = 0.0f;
    // The scenery set the level was drawn for ("Sea"); empty when it fits any.
    std::string scenery;
    std::vector<LevelObject> objects;

    BILLFOLD_REFLECT(LevelLayout, length, scenery, objects)
};

}  // namespace content::levels
