#include "content/GameLayers.h"

#include "platform/core/LayerMask.h"
#include "platform/physics/Physics.h"

namespace content::layers {

void NameGameLayers() {
    engine::LayerMask::SetLayerName(kPlayer, "Player");
    engine::LayerMask::SetLayerName(kMoney, "Money");
    engine::LayerMask::SetLayerName(kObstacle, "Obstacle");
    engine::LayerMask::SetLayerName(kItem, "Item");
    engine::LayerMask::SetLayerName(kTrack, "Track");
    engine::LayerMask::SetLayerName(kArea, "Area");
}

void RegisterGameLayers() {
    NameGameLayers();
    // Hundreds of bills rest against each other in the hands; nothing listens to that.
    engine::Physics::IgnoreLayerCollision(kMoney, kMoney);
}

}  // namespace content::layers
