#include "platform/prefs/PrefsSystem.h"

namespace engine {

PrefsSystem::PrefsSystem() : store_(std::make_shared<PrefsStore>()) {}

PrefsSystem::~PrefsSystem() {
    // As a player expects from quitting: what was set is kept. Save logs its
    // own failures and does not throw.
    if (store_->dirty()) store_->Save();
}

void PrefsSystem::Use(std::shared_ptr<PrefsStore> store) {
    store_ = store != nullptr ? std::move(store) : std::make_shared<PrefsStore>();
}

}  // namespace engine
