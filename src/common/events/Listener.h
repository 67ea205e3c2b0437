#pragma once
#include <concepts>
#include <cstring>
#include <type_traits>

#include "common/events/ListenerBase.h"
#include "platform/core/Object.h"

namespace Events {

// A listener for events of class T: a member function of an object, or a plain
// function, taking the event by reference. Built without heap allocation:
//   Events::Listener<VoidEvent>(this, &LevelEndScreen::OnLevelCompleted)
template <class T>
class Listener : public ListenerBase {
public:
    using Function = void (*)(T&);

    Listener() = default;

    Listener(Function fn) {  // NOLINT: implicit, like a function pointer
        if (fn == nullptr) return;
        listenerType_ = &typeid(Listener);
        std::memcpy(method_, &fn, sizeof fn);
        invoke_ = &InvokeFunction;
    }

    // The method may be declared in a base class M of the object's class C.
    template <class C, class M>
    Listener(C* object, void (M::*method)(T&)) {
        static_assert(std::derived_from<C, M>, "the method must belong to the object's class");
        using Method = void (M::*)(T&);
        static_assert(sizeof(Method) <= kMethodBytes, "member function pointer too large");
        if (object == nullptr || method == nullptr) return;
        M* target = object;
        listenerType_ = &typeid(Listener);
        object_ = static_cast<void*>(target);
        if constexpr (std::derived_from<C, engine::Object>) {
            const engine::Object* asObject = object;
            slotIndex_ = asObject->slotIndex();
            slotGeneration_ = asObject->slotGeneration();
        }
        std::memcpy(method_, &method, sizeof method);
        invoke_ = &InvokeMember<M>;
    }

    void operator()(T& evt) const {
        if (invoke_ != nullptr) invoke_(*this, &evt);
    }

private:
    static void InvokeFunction(const ListenerBase& self, void* evt) {
        Function fn;
        std::memcpy(&fn, self.methodData(), sizeof fn);
        fn(*static_cast<T*>(evt));
    }

    template <class C>
    static void InvokeMember(const ListenerBase& self, void* evt) {
        void (C::*method)(T&);
        std::memcpy(&method, self.methodData(), sizeof method);
        C* object = static_cast<C*>(const_cast<void*>(self.object()));
        (object->*method)(*static_cast<T*>(evt));
    }
};

}  // namespace Events
