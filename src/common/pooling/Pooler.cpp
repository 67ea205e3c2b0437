/*
 * Keeps idle clones of one template in a ring queue: Awake fills it, GetObject takes from the
 * front and ReturnObject adds at the back. The queue holds handles, so a clone destroyed while
 * idle is skipped on its way out.
 */
#include "common/pooling/Pooler.h"

#include "platform/core/Errors.h"
#include "platform/core/Math.h"

void Pooler::Awake() {
    if (!SetupInstance(true)) return;
    // A negative poolSize counts as zero here; cast directly, -1 would become a huge capacity.
    myQueue = Pooling::RingQueue<engine::Ref<engine::GameObject>>(
        poolSize > 0 ? static_cast<std::size_t>(poolSize) : 0);
    for (int i = 0; i < poolSize; ++i) {
        if (!GenerateNewObjects()) break;
    }
}

engine::GameObject* Pooler::GetObject() {
    for (;;) {
        if (myQueue.Empty()) {
            // A new clone also passes through the queue, so the Dequeue below has an item to take.
            if (!expandable || !GenerateNewObjects()) return nullptr;
        }
        engine::GameObject* obj = myQueue.Dequeue().Get();
        // A clone destroyed while idle is simply gone from the pool.
        if (obj == nullptr || obj->isDestroying()) continue;
        obj->SetActive(true);
        return obj;
    }
}

void Pooler::ReturnObject(engine::GameObject* obj) {
    if (obj == nullptr) return;
    obj->transform().SetParent(&transform(), true);
    obj->transform().SetLocalScale(engine::Vec3::one);
    myQueue.Enqueue(obj);
    obj->SetActive(false);
}

bool Pooler::GenerateNewObjects() {
    if (templateObject == nullptr)
        throw engine::MissingReferenceError("Pooler '" + name() + "' has no template object");
    engine::GameObject* clone = engine::Instantiate(*templateObject, &transform());
    if (clone == nullptr) return false;  // the engine logged why
    myQueue.Enqueue(clone);
    clone->SetActive(false);
    return true;
}
