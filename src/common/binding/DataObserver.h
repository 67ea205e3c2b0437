#pragma once
#include <utility>

#include "common/events/EventExtensions.h"
#include "common/events/ValueChangedEvent.h"
#include "common/pooling/RingQueue.h"
#include "common/variables/Reference.h"
#include "platform/core/Behaviour.h"
#include "platform/core/CallbackList.h"
#include "platform/core/Debug.h"
#include "platform/core/Time.h"
#include "platform/data/Reflect.h"

namespace Ambergrid::DataBinding {

// Follows the variable behind a reference and hands every value to
// onModified: the current value on the first frame (with onStart) and on every
// later enabling, then each change as the variable announces it, optionally
// `delay` seconds of scaled time later. TRef is the reference of T, TVar its
// variable, TEvent the callback list taking a T.
template <class TRef, class TVar, class TEvent, class T>
class DataObserver : public engine::Behaviour {
public:
    using ValueChanged = Runtime::Variables::ValueChangedEvent<T>;

    DataObserver() { data.SetType(Variables::Reference::Type::GlobalVariable); }

    // Authoring flag; not read at run time.
    bool stackTrace = false;
    bool onStart = true;
    // Must be in a variable mode (see OnValidate).
    TRef data;
    TEvent onModified;
    float delay = -1.0f;
    bool isInitialized = false;
    // The delayed values and their due times on the scaled clock.
    Pooling::RingQueue<T> dataQueue;
    Pooling::RingQueue<double> timeQueue;

    static void Reflect(engine::Reflector<DataObserver>& r) {
        r.Field("stackTrace", &DataObserver::stackTrace)
            .Field("onStart", &DataObserver::onStart)
            .Field("data", &DataObserver::data)
            .Field("delay", &DataObserver::delay);
    }

    float Delay() const { return delay; }
    void SetDelay(float seconds) { delay = seconds; }

    // Editor hook: an observed constant makes no sense.
    virtual void OnValidate() {
        if (data.type() != Variables::Reference::Type::Constant) return;
        engine::Debug::Log("Observed data can not be 'Constant', switching to 'Global'");
        data.SetType(Variables::Reference::Type::GlobalVariable);
    }

    // First frame: subscribes, then pushes the current value.
    void Start() override {
        isInitialized = true;
        if (InVariableMode()) {
            // A missing variable is not followed (its empty context would be the global one).
            if (TVar* variable = data.GetVariable())
                Events::EventExtensions::AddListener(variable, this, &DataObserver::OnValueChanged);
        }
        if (onStart) OnDataModifiedNoDelay(data.Value());
        if (delay > 0.0f) CreateQueues();
    }

    // From the second enabling on: subscribes again and pushes the value.
    void OnEnable() override {
        if (!isInitialized) return;
        if (InVariableMode()) {
            TVar* variable = data.GetVariable();
            if (variable == nullptr) return;
            Events::EventExtensions::AddListener(variable, this, &DataObserver::OnValueChanged);
        }
        OnDataModifiedNoDelay(data.Value());
    }

    void OnDisable() override {
        if (!InVariableMode()) return;
        if (TVar* variable = data.GetVariable())
            Events::EventExtensions::RemoveListener(variable, this, &DataObserver::OnValueChanged);
    }

    // Delivers the delayed values that are due, oldest first.
    void Update() override {
        const double now = engine::Time::timeAsDouble();
        while (!timeQueue.Empty() && now >= timeQueue.Peek()) {
            timeQueue.Dequeue();
            onModified.Invoke(dataQueue.Dequeue());
        }
    }

    // Delivers at once, whatever the delay.
    virtual void OnDataModifiedNoDelay(T value) {
        const float saved = delay;
        delay = 0.0f;
        struct Restore {
            float& delay;
            float saved;
            ~Restore() { delay = saved; }
        } restore{delay, saved};
        UseValue(value);
    }

    virtual void OnValueChanged(ValueChanged& evt) { UseValue(evt.value); }

protected:
    bool InVariableMode() const { return data.type() != Variables::Reference::Type::Constant; }

    void UseValue(const T& value) {
        if (delay <= 0.0f) {
            onModified.Invoke(value);
            return;
        }
        CreateQueues();
        dataQueue.Enqueue(value);
        timeQueue.Enqueue(engine::Time::timeAsDouble() + delay);
    }

private:
    void CreateQueues() {
        dataQueue.Reserve(32);
        timeQueue.Reserve(32);
    }
};

}  // namespace Ambergrid::DataBinding
