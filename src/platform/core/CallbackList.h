#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "platform/core/Signal.h"

namespace engine {

// An editor-style list of callbacks (button clicks, onSuccess, ...). Listeners are
// identified by the id AddListener returns; invocation has the Signal rules
// (removal or addition during Invoke is safe, exceptions propagate).
template <class... Args>
class CallbackList {
public:
    using Listener = std::function<void(Args...)>;

    CallbackList() = default;
    CallbackList(const CallbackList&) = delete;
    CallbackList& operator=(const CallbackList&) = delete;
    CallbackList(CallbackList&&) noexcept = default;
    CallbackList& operator=(CallbackList&&) noexcept = default;

    // Returns an id > 0; an empty function is not added and gives 0.
    int AddListener(Listener fn) {
        Connection c = signal_.Connect(std::move(fn));
        if (!c.Connected()) return 0;
        const int id = ++lastId_;
        entries_.push_back({id, std::move(c)});
        return id;
    }
    void RemoveListener(int id) {
        auto it = std::find_if(entries_.begin(), entries_.end(),
                               [id](const Entry& e) { return e.id == id; });
        if (it == entries_.end()) return;
        Connection c = it->connection;
        entries_.erase(it);
        c.Disconnect();
    }
    void RemoveAllListeners() {
        entries_.clear();
        signal_.DisconnectAll();
    }
    void Invoke(Args... args) const { signal_.Emit(std::forward<Args>(args)...); }
    std::size_t Count() const { return signal_.ListenerCount(); }

private:
    struct Entry {
        int id;
        Connection connection;
    };
    mutable Signal<Args...> signal_;
    std::vector<Entry> entries_;
    int lastId_ = 0;
};

}  // namespace engine
