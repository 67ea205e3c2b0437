#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class GameObject;

// Base of everything the engine tracks by handle: game objects, components and
// data assets. Each object owns one generational slot; a Ref stores the slot
// index and generation, so a stale Ref reads null instead of dangling.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    virtual const std::string& name() const { return name_; }
    virtual void SetName(std::string_view name) { name_ = name; }
    int GetInstanceID() const { return instanceId_; }

    // Deferred destruction: the object goes at the end of the frame in which
    // `delay` (scaled) seconds have passed. Accepts a GameObject or a Component.
    static void Destroy(Object* object, float delay = 0.0f);
    static void DontDestroyOnLoad(Object* object);

    std::uint32_t slotIndex() const { return slot_; }
    std::uint32_t slotGeneration() const { return generation_; }

private:
    std::string name_;
    int instanceId_;
    std::uint32_t slot_;
    std::uint32_t generation_;
};

namespace detail {

struct ObjectSlot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

// The process-wide slot table behind Ref. Main thread only.
struct ObjectSlots {
    // The table as Ref reads it, published again whenever it grows. Slot 0
    // stays empty, so an all-zero Ref reads null without a test of its own.
    static inline const ObjectSlot* table = nullptr;
    static inline std::uint32_t tableSize = 0;

    static Object* Resolve(std::uint32_t index, std::uint32_t generation) noexcept {
        if (index >= tableSize) return nullptr;
        const ObjectSlot& slot = table[index];
        return slot.generation == generation ? slot.object : nullptr;
    }
    static void Acquire(Object* object, std::uint32_t& index, std::uint32_t& generation);
    static void Release(std::uint32_t index);
    static std::size_t LiveCount();
};

}  // namespace detail

}  // namespace engine
