#pragma once
#include <any>
#include <string>
#include <typeinfo>
#include <utility>

#include "common/events/Context.h"
#include "common/events/Event.h"
#include "common/events/EventManager.h"
#include "common/events/ValueChangedEvent.h"
#include "common/variables/ValueEquality.h"
#include "common/variables/Variable.h"
#include "platform/core/Errors.h"
#include "platform/core/TypeName.h"
#include "platform/data/Reflect.h"

namespace Ambergrid::Variables {

// A variable holding a T. Changes through SetValue mark it dirty and send a
// ValueChangedEvent<T> with the variable as context on channel -1.
template <class T>
class TypedVariable : public Variable {
public:
    using value_type = T;

    // The value authored in the editor.
    T editorValue{};
    // The current value.
    T value{};

    static void Reflect(engine::Reflector<TypedVariable>& r) {
        r.template Base<Variable>()
            .Field("editorValue", &TypedVariable::editorValue)
            .Field("value", &TypedVariable::value);
    }

    const T& Value() const { return value; }
    // Nothing happens when the value is equal to the current one.
    void SetValue(const T& newValue) {
        if (ValueEquality::Equal(newValue, value)) return;
        value = newValue;
        MarkDirty();
        SendValueChangedEvent();
    }
    void SetValueWithoutNotify(const T& newValue) { value = newValue; }
    operator const T&() const { return value; }  // NOLINT: reads like the value

    void OnEnable() override {
        if (!bindToPrefs) value = editorValue;
        Variable::OnEnable();
    }

    std::any GetValueAsObject() const override { return value; }
    void SetValueAsObject(const std::any& object) override {
        const T* typed = std::any_cast<T>(&object);
        if (typed == nullptr) {
            throw engine::InvalidCastError("Variable " + name() + " holds " +
                                           engine::TypeName<T>() + ", not " +
                                           engine::DemangledName(object.type()));
        }
        value = *typed;
    }
    void InvokeModified() override {
        editorValue = value;
        SendValueChangedEvent();
    }
    void ResetToEditorValue() override { SetValue(editorValue); }

    // Pooled, and back in the pool also when a send throws.
    void SendValueChangedEvent() override {
        using Changed = Runtime::Variables::ValueChangedEvent<T>;
        const Events::PooledEventScope<Changed> evt(Changed::Get(value));
        Events::EventManager::SendEvent(evt.get(),
                                        Events::Context(static_cast<const engine::Object*>(this)));
    }

protected:
    const std::type_info& ValueType() const override { return typeid(T); }
    const void* ValueAddress() const override { return &value; }
    std::string ValueTypeName() const override { return engine::TypeName<T>(); }
};

}  // namespace Ambergrid::Variables
