#include "common/events/EventManager.h"

#include <algorithm>
#include <unordered_map>

#include "platform/core/Engine.h"

namespace Events {

namespace {

struct BusState {
    std::unordered_map<Context, std::unordered_map<int, EventListenerCollection>, ContextHash>
        eventChannelsByContext;
    Context currentContext;
    int dispatchDepth = 0;
    // The collection found last, as most sends go to the same few places.
    // Collections do not move while the maps grow; dropped with any erase.
    Context lastContext;
    int lastChannel = 0;
    EventListenerCollection* last = nullptr;
    // Contexts of destroyed objects are dropped when the map has doubled
    // since the last sweep, so it stays within twice the live ones.
    std::size_t sweepAt = 16;
};

// Stands for "no context"; only its address matters.
const char kGlobalContextObject = 0;

// One bus per engine: a second engine neither hears nor wipes this one's listeners.
BusState& State() { return engine::EngineLocal<BusState>(); }

void DropExpiredContexts(BusState& s) {
    // Never while a dispatch may be walking one of the collections.
    if (s.dispatchDepth > 0) return;
    s.last = nullptr;
    std::erase_if(s.eventChannelsByContext, [](const auto& entry) { return entry.first.expired(); });
    s.sweepAt = std::max<std::size_t>(16, s.eventChannelsByContext.size() * 2);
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
    BusState& s = State();
    if (s.last != nullptr && s.lastChannel == channel && s.lastContext == context) return s.last;
    auto& byContext = s.eventChannelsByContext;
    auto channels = byContext.find(context);
    if (channels == byContext.end()) {
        if (!create) return nullptr;
        if (byContext.size() >= s.sweepAt) DropExpiredContexts(s);
        channels =
            byContext.emplace(context, std::unordered_map<int, EventListenerCollection>{}).first;
    }
    auto collection = channels->second.find(channel);
    if (collection == channels->second.end()) {
        if (!create) return nullptr;
        collection = channels->second.emplace(channel, EventListenerCollection{}).first;
    }
    s.lastContext = context;
    s.lastChannel = channel;
    s.last = &collection->second;
    return s.last;
}

std::size_t EventManager::ContextCount() { return State().eventChannelsByContext.size(); }

EventManager::CurrentContextScope::CurrentContextScope(Context context) : state_(&State()) {
    BusState& s = *static_cast<BusState*>(state_);
    previous_ = s.currentContext;
    s.currentContext = context;
    ++s.dispatchDepth;
}

EventManager::CurrentContextScope::~CurrentContextScope() {
    BusState& s = *static_cast<BusState*>(state_);
    s.currentContext = previous_;
    --s.dispatchDepth;
}

}  // namespace Events
