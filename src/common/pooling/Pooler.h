#pragma once
#include "common/modules/SingletonBehaviour.h"
#include "common/pooling/RingQueue.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/Ref.h"
#include "platform/data/Reflect.h"

// The scene-object pool (the bills): inactive clones of one template, made up
// front so that handing them out during play never builds anything. The first
// pooler survives scene loads together with its idle clones.
class Pooler : public Ambergrid::Singletons::SingletonBehaviour<Pooler> {
public:
    engine::PrefabRef templateObject = nullptr;
    int poolSize = 0;
    bool expandable = false;
    // Idle clones, oldest first.
    Pooling::RingQueue<engine::Ref<engine::GameObject>> myQueue;

    BILLFOLD_REFLECT(Pooler, templateObject, poolSize, expandable)

    void Awake() override;

    // The oldest idle clone, activated; null when the pool is empty and not
    // expandable. Position, rotation and parent are the caller's to set.
    engine::GameObject* GetObject();
    // Back under the pooler at scale one, queued and deactivated. Does not
    // check where obj came from or whether it is queued already.
    void ReturnObject(engine::GameObject* obj);

private:
    // One new idle clone; false when the template could not be built.
    bool GenerateNewObjects();
};
