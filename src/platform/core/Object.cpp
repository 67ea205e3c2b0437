#include "platform/core/Object.h"

#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"

namespace engine {

namespace {

using Slot = detail::ObjectSlot;

// Slot 0 stays empty so an all-zero Ref is null.
std::vector<Slot>& Slots() {
    // Never freed: objects held by other statics may die after this would.
    static auto* slots = new std::vector<Slot>(1);
    return *slots;
}
std::vector<std::uint32_t>& FreeSlots() {
    static auto* free = new std::vector<std::uint32_t>();
    return *free;
}
std::size_t& LiveSlots() {
    static std::size_t live = 0;
    return live;
}
int NextInstanceId() {
    static int next = 0;
    return ++next;
}

}  // namespace

namespace detail {

void ObjectSlots::Acquire(Object* object, std::uint32_t& index, std::uint32_t& generation) {
    auto& slots = Slots();
    auto& free = FreeSlots();
    if (!free.empty()) {
        index = free.back();
        free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots.size());
        slots.emplace_back();
        table = slots.data();
        tableSize = static_cast<std::uint32_t>(slots.size());
    }
    slots[index].object = object;
    generation = slots[index].generation;
    ++LiveSlots();
}

void ObjectSlots::Release(std::uint32_t index) {
    auto& slots = Slots();
    Slot& slot = slots[index];
    slot.object = nullptr;
    // Generation 0 is never handed out, so a zeroed Ref can never match.
    if (++slot.generation == 0) slot.generation = 1;
    FreeSlots().push_back(index);
    --LiveSlots();
}

std::size_t ObjectSlots::LiveCount() { return LiveSlots(); }

}  // namespace detail

Object::Object() : instanceId_(NextInstanceId()) { detail::ObjectSlots::Acquire(this, slot_, generation_); }

Object::~Object() { detail::ObjectSlots::Release(slot_); }

void Object::Destroy(Object* object, float delay) {
    if (object == nullptr) return;
    Engine* engine = Engine::TryCurrent();
    if (engine == nullptr) {
        Debug::LogError("Destroy called with no running engine");
        return;
    }
    engine->QueueDestroy(*object, delay);
}

void Object::DontDestroyOnLoad(Object* object) {
    if (object == nullptr) return;
    GameObject* go = dynamic_cast<GameObject*>(object);
    if (go == nullptr) {
        if (auto* component = dynamic_cast<Component*>(object)) go = &component->gameObject();
    }
    if (go == nullptr) return;  // data assets live with the asset database anyway
    Engine& engine = Engine::Current();
    engine.MoveTreeToScene(go->transform().root().gameObject(), &engine.persistentScene());
}

}  // namespace engine
