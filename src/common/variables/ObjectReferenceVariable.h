#pragma once
#include <string>
#include <string_view>
#include <type_traits>

#include "common/variables/TypedVariable.h"
#include "platform/core/Errors.h"
#include "platform/core/Object.h"

namespace Ambergrid::Variables {

// Shared shape of the variables that point at an object (a sprite, a scene
// object, an animator): not offered for binding, since a reference has no
// text form that survives a restart; an empty reference is of no type.
template <class T>
class ObjectReferenceVariable : public TypedVariable<T> {
public:
    bool CanBeBoundToPrefs() const override { return false; }

    // The name of the object referred to (empty when none), for logs.
    std::string Serialize() const override {
        const engine::Object* target = Target();
        return target != nullptr ? target->name() : std::string();
    }
    void Deserialize(std::string_view s) override {
        throw engine::FormatError("Variable " + this->name() +
                                  " refers to an object and cannot be read from \"" +
                                  std::string(s) + "\"");
    }

protected:
    bool HoldsEmptyReference() const override { return Target() == nullptr; }

private:
    const engine::Object* Target() const {
        if constexpr (std::is_pointer_v<T>) {
            return this->value;
        } else {
            return this->value.Get();
        }
    }
};

}  // namespace Ambergrid::Variables
