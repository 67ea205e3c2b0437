#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "platform/core/Engine.h"
#include "platform/core/Errors.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeName.h"
#include "platform/data/DataAsset.h"

namespace Ambergrid::Singletons {

namespace detail {
// The assets loaded so far (not loading any), in path order.
std::vector<engine::DataAsset*> LoadedAssets();

template <class T>
T* FirstLoaded() {
    for (engine::DataAsset* asset : LoadedAssets()) {
        if (T* typed = dynamic_cast<T*>(asset)) return typed;
    }
    return nullptr;
}
}  // namespace detail

// A data asset of which exactly one exists in the project.
template <class T>
class SingletonDataAsset : public engine::DataAsset {
public:
    // The first loaded T; engine::MissingReferenceError when there is none.
    static T* Instance() {
        State& s = state();
        if (s.instance == nullptr) {
            T* found = detail::FirstLoaded<T>();
            if (found == nullptr) {
                throw engine::MissingReferenceError(fmt::format(
                    "No instance of type {0} is present in the project.", engine::TypeName<T>()));
            }
            s.instance = found;
        }
        return s.instance.Get();
    }

    // The first loaded T with exactly this name, or null.
    static T* Find(std::string_view name) {
        for (engine::DataAsset* asset : detail::LoadedAssets()) {
            T* typed = dynamic_cast<T*>(asset);
            if (typed != nullptr && typed->name() == name) return typed;
        }
        return nullptr;
    }

protected:
    static void SetInstance(T* value) { state().instance = value; }

private:
    struct State {
        engine::Ref<T> instance;
    };
    // Per engine, so a second engine neither sees nor wipes this one's.
    static State& state() { return engine::EngineLocal<State>(); }
};

class SingletonDataAssetLookup {
public:
    // The first loaded T, or null (never throws).
    template <class T>
    static T* GetInstance() {
        return detail::FirstLoaded<T>();
    }
};

}  // namespace Ambergrid::Singletons
