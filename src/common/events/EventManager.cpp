#include "common/events/EventManager.h"

#include <unordered_map>

#include "platform/core/Engine.h"

namespace Events {

namespace {

struct BusState {
    std::unordered_map<Context, std::unordered_map<int, EventListenerCollection>, ContextHash>
        eventChannelsByContext;
    Context currentContext;
    int dispatchDepth = 0;
};

// Stands for "no context"; only its address matters.
const char kGlobalContextObject = 0;

BusState& State() {
    static BusState state = [] {
        engine::RegisterStaticReset([] {
            BusState& s = State();
            s.eventChannelsByContext.clear();
            s.currentContext = Context();
            s.dispatchDepth = 0;
        });
        return BusState{};
    }();
    return state;
}

}  // namespace

Context EventManager::GlobalContext() {
    return Context(&kGlobalContextObject);
}

Context EventManager::CurrentContext() {
    const BusState& s = State();
    return s.dispatchDepth > 0 ? s.currentContext : GlobalContext();
}

EventListenerCollection* EventManager::FindCollection(Context context, int channel, bool create) {
    if (context.empty()) context = GlobalContext();
    auto& byContext = State().eventChannelsByContext;
    auto channels = byContext.find(context);
    if (channels == byContext.end()) {
        if (!create) return nullptr;
        channels =
            byContext.emplace(context, std::unordered_map<int, EventListenerCollection>{}).first;
    }
    auto collection = channels->second.find(channel);
    if (collection == channels->second.end()) {
        if (!create) return nullptr;
        collection = channels->second.emplace(channel, EventListenerCollection{}).first;
    }
    return &collection->second;
}

EventManager::CurrentContextScope::CurrentContextScope(Context context) {
    BusState& s = State();
    previous_ = s.currentContext;
    s.currentContext = context;
    ++s.dispatchDepth;
}

EventManager::CurrentContextScope::~CurrentContextScope() {
    BusState& s = State();
    s.currentContext = previous_;
    --s.dispatchDepth;
}

}  // namespace Events
