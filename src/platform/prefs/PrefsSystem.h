#pragma once
#include <memory>

#include "platform/core/Engine.h"
#include "platform/prefs/PrefsStore.h"

namespace engine {

// Holds the current engine's preference store: in memory until the app (or a
// test) installs another. Unsaved changes are saved when the engine shuts down.
class PrefsSystem : public EngineSystem {
public:
    PrefsSystem();
    ~PrefsSystem() override;

    PrefsStore& store() const { return *store_; }
    const std::shared_ptr<PrefsStore>& shared() const { return store_; }
    // A null store puts a fresh in-memory one in its place.
    void Use(std::shared_ptr<PrefsStore> store);

private:
    std::shared_ptr<PrefsStore> store_;
};

}  // namespace engine
