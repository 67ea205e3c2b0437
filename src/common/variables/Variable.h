#pragma once
#include <any>
#include <cstdint>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>

#include <fmt/format.h>

#include "platform/core/Debug.h"
#include "platform/core/Errors.h"
#include "platform/core/TypeName.h"
#include "platform/data/DataAsset.h"
#include "platform/data/Reflect.h"
#include "platform/data/Resources.h"

namespace Ambergrid::Variables {

// A named value authored as a data asset (a JSON file under
// Resources/Variables). Bound variables load from the preference store at
// Initialize() and are written back by SavePrefs(); every change is announced
// on the event bus with the variable as context. The typed variables derive
// from TypedVariable<T>.
class Variable : public engine::DataAsset {
public:
    // NameToHash of the asset's name; set whenever the asset is enabled.
    std::int32_t hash = 0;
    // Authoring flag; nothing reads it at run time.
    bool logStackTrace = false;
    // Loaded from and saved to the preference store.
    bool bindToPrefs = false;

    BILLFOLD_REFLECT(Variable, logStackTrace, bindToPrefs)

    // "Variable_<hash>"; set whenever the asset is enabled.
    const std::string& PrefsKey() const { return prefsKey_; }
    // Changed through SetValue since the last save.
    bool IsDirty() const { return isDirty_; }

    void OnEnable() override;

    virtual std::any GetValueAsObject() const = 0;
    // Stores the value (which must be of the variable's type) without marking
    // dirty or announcing.
    virtual void SetValueAsObject(const std::any& value) = 0;
    // Copies the value into the editor value and announces it.
    virtual void InvokeModified() = 0;
    // Assigns the editor value through SetValue (dirty and announced when different).
    virtual void ResetToEditorValue() = 0;
    virtual std::string Serialize() const = 0;
    // Writes the value directly: neither dirty nor announced. Throws
    // engine::FormatError (value unchanged) when the text cannot be read.
    virtual void Deserialize(std::string_view s) = 0;
    // Whether the editor offers the binding switch.
    virtual bool CanBeBoundToPrefs() const { return true; }
    virtual void OnInspectorChanged() {}
    virtual void SendValueChangedEvent() = 0;

    // The value as a TReq, or (with an info line) the fallback when it is not one.
    template <class TReq>
    TReq GetValue(TReq fallbackValue) const {
        if (HoldsValueOf(typeid(TReq))) return *static_cast<const TReq*>(ValueAddress());
        engine::Debug::Log(
            fmt::format("Variable {0} is of type {1} while the requested type is {2}. Returning "
                        "fallback value.",
                        name(), ValueTypeName(), engine::TypeName<TReq>()));
        return fallbackValue;
    }
    // The same without logging: false (and the default of TReq) on a mismatch.
    template <class TReq>
    bool GetValue(TReq* valOut) const {
        if (HoldsValueOf(typeid(TReq))) {
            *valOut = *static_cast<const TReq*>(ValueAddress());
            return true;
        }
        *valOut = TReq{};
        return false;
    }

    // ---- the variable table ---------------------------------------------------

    // 23, then hash * 31 + each UTF-16 code unit of the name, wrapping in 32 bits
    // ("abc" -> 781547).
    static std::int32_t NameToHash(std::string_view name);
    // Loads every variable under Resources/Variables into the table and the
    // bound ones from the preference store; each then announces its value once.
    static void Initialize();
    // Writes every dirty bound variable to the preference store, then saves it.
    static void SavePrefs();
    // Writes this (bound) variable to the preference store if it changed, without saving the store.
    void StoreInPrefs();

    // The variable with this hash (initialising first when no variables module
    // lives). Missing: logs "Variable is not loaded." (unless allowNull) and a
    // warning, and returns null. Another class: engine::InvalidCastError.
    template <class T>
    static T* Get(std::int32_t hash, bool allowNull = false) {
        Variable* entry = nullptr;
        if (!Lookup(hash, true, entry)) {
            if (!allowNull) engine::Debug::LogError("Variable is not loaded.");
            engine::Debug::LogWarning("Variable is not loaded, returning null");
            return nullptr;
        }
        if (entry == nullptr) return nullptr;
        T* typed = dynamic_cast<T*>(entry);
        if (typed == nullptr) ThrowWrongClass(*entry, engine::TypeName<T>());
        return typed;
    }
    template <class T>
    static T* Get(std::string_view name, bool allowNull = false) {
        return Get<T>(NameToHash(name), allowNull);
    }

    // The value of the variable with this hash, or the fallback (silently)
    // when there is none; initialises like Get.
    template <class T>
    static T GetValue(std::int32_t hash, T fallbackValue) {
        Variable* entry = nullptr;
        if (!Lookup(hash, true, entry) || entry == nullptr) return fallbackValue;
        return entry->GetValue<T>(std::move(fallbackValue));
    }
    template <class T>
    static T GetValue(std::string_view name, T fallbackValue) {
        return GetValue<T>(NameToHash(name), std::move(fallbackValue));
    }
    // Never initialises: before Initialize() it finds nothing.
    template <class T>
    static bool GetValue(std::int32_t hash, T* val) {
        Variable* entry = nullptr;
        if (!Lookup(hash, false, entry) || entry == nullptr) {
            *val = T{};
            return false;
        }
        return entry->GetValue<T>(val);
    }
    template <class T>
    static bool GetValue(std::string_view name, T* val) {
        return GetValue<T>(NameToHash(name), val);
    }

    // A new, unnamed variable outside the table, not bound.
    template <class T>
    static T* Create() {
        return engine::CreateInstance<T>();
    }

protected:
    void MarkDirty() { isDirty_ = true; }

    // What GetValue<TReq> reads.
    virtual const std::type_info& ValueType() const = 0;
    virtual const void* ValueAddress() const = 0;
    virtual std::string ValueTypeName() const = 0;
    // An empty object reference is of no type.
    virtual bool HoldsEmptyReference() const { return false; }

private:
    bool HoldsValueOf(const std::type_info& type) const {
        return !HoldsEmptyReference() && ValueType() == type;
    }

    // Finds the table entry; with `initialize`, builds the table first when
    // no variables module lives. False when the hash is not in the table.
    static bool Lookup(std::int32_t hash, bool initialize, Variable*& entry);
    [[noreturn]] static void ThrowWrongClass(const Variable& entry, const std::string& wanted);

    std::string prefsKey_;
    bool isDirty_ = false;
};

}  // namespace Ambergrid::Variables
