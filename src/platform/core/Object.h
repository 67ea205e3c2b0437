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

// The process-wide slot table behind Ref. Main thread only.
struct ObjectSlots {
    static Object* Resolve(std::uint32_t index, std::uint32_t generation) noexcept;
    static void Acquire(Object* object, std::uint32_t& index, std::uint32_t& generation);
    static void Release(std::uint32_t index);
    static std::size_t LiveCount();
};

}  // namespace detail

}  // namespace engine
