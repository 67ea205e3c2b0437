#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

namespace detail {

// Shared by a signal's slot list and the Connections that point into it.
struct SignalCoreBase {
    std::size_t live = 0;   // connected slots
    int emitting = 0;       // nesting depth of Emit (and of compaction)
    bool dirty = false;     // disconnected slots wait for compaction
    virtual ~SignalCoreBase() = default;
    virtual void Compact() = 0;
    virtual std::size_t SlotCount() const = 0;

    bool HasTombstones() const { return live != SlotCount(); }

    // Called when a slot leaves. Its tombstone stays until an emit ends or the
    // tombstones are more than half of the list, so n disconnects cost O(n).
    void SlotDisconnected() {
        --live;
        if (emitting > 0) dirty = true;
        else if ((SlotCount() - live) * 2 > SlotCount()) Compact();
    }
};

struct SlotBase {
    bool connected = true;
    SignalCoreBase* core = nullptr;  // valid while connected
    virtual ~SlotBase() = default;
    // Drops the slot's function (and what it captured) once nothing can be running it.
    virtual void Release() = 0;
};

template <class... Args>
struct SignalCore final : SignalCoreBase {
    struct Slot final : SlotBase {
        std::function<void(Args...)> fn;
        void Release() override { fn = nullptr; }
    };
    std::vector<std::shared_ptr<Slot>> slots;

    std::size_t SlotCount() const override { return slots.size(); }

    void Compact() override {
        if (emitting > 0) {
            dirty = true;
            return;
        }
        // Destroying a slot's function may run code that disconnects other slots of
        // this signal: keep the list walkable while that happens and loop until clean.
        ++emitting;
        do {
            dirty = false;
            std::size_t kept = 0;
            for (std::size_t i = 0; i < slots.size(); ++i) {
                if (slots[i] && slots[i]->connected) {
                    if (kept != i) std::swap(slots[kept], slots[i]);
                    ++kept;
                }
            }
            while (slots.size() > kept) slots.pop_back();
        } while (dirty);
        --emitting;
    }

    void DisconnectAll() {
        for (auto& s : slots) {
            if (s && s->connected) {
                s->connected = false;
                s->core = nullptr;
            }
        }
        live = 0;
        Compact();
    }

    ~SignalCore() override {
        // Slots must not reach back into a core that is going away.
        for (auto& s : slots) {
            if (s) {
                s->connected = false;
                s->core = nullptr;
            }
        }
    }
};

}  // namespace detail

// Handle to one slot of a Signal. Copyable; a default one is not connected.
// Harmless after its signal is gone.
class Connection {
public:
    Connection() = default;
    explicit Connection(std::weak_ptr<detail::SlotBase> slot) : slot_(std::move(slot)) {}

    void Disconnect() {
        const auto slot = slot_.lock();
        slot_.reset();
        if (!slot || !slot->connected) return;
        slot->connected = false;
        detail::SignalCoreBase* core = slot->core;
        slot->core = nullptr;
        if (core == nullptr) return;
        const bool running = core->emitting > 0;
        core->SlotDisconnected();
        // Outside an emit nothing runs the function: its captures go now, as if
        // the slot had left the list. Last, since that may destroy the signal.
        if (!running) slot->Release();
    }
    bool Connected() const {
        const auto slot = slot_.lock();
        return slot && slot->connected;
    }

private:
    std::weak_ptr<detail::SlotBase> slot_;
};

// Owns a Connection and disconnects it when destroyed or reassigned.
class ScopedConnection {
public:
    ScopedConnection() = default;
    ScopedConnection(Connection c) : connection_(std::move(c)) {}  // NOLINT: implicit on purpose
    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;
    ScopedConnection(ScopedConnection&& other) noexcept : connection_(other.Release()) {}
    ScopedConnection& operator=(ScopedConnection&& other) noexcept {
        if (this != &other) {
            connection_.Disconnect();
            connection_ = other.Release();
        }
        return *this;
    }
    ScopedConnection& operator=(Connection c) {
        connection_.Disconnect();
        connection_ = std::move(c);
        return *this;
    }
    ~ScopedConnection() { connection_.Disconnect(); }

    void Disconnect() { connection_.Disconnect(); }
    bool Connected() const { return connection_.Connected(); }
    const Connection& Get() const { return connection_; }
    // Stops managing the connection and hands it back, still connected.
    Connection Release() { return std::exchange(connection_, Connection{}); }

private:
    Connection connection_;
};

// Multicast notification. Single-threaded (main thread).
// - Slots run in connection order.
// - A slot connected during Emit is first called by the next Emit; a slot
//   disconnected during Emit (itself included) is not called after that.
// - Emit allocates nothing: it walks the slot list by index; disconnected slots
//   are tombstones, swept when the outermost Emit ends or when they outnumber
//   the live slots, so connecting and disconnecting n slots costs O(n).
// - An exception from a slot propagates out of Emit; the signal stays usable.
// - Destroying the signal inside one of its own slots is allowed.
template <class... Args>
class Signal {
public:
    using Slot = std::function<void(Args...)>;

    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;
    Signal(Signal&&) noexcept = default;
    Signal& operator=(Signal&& other) noexcept {
        if (this != &other) {
            DisconnectAll();
            core_ = std::move(other.core_);
        }
        return *this;
    }
    ~Signal() { DisconnectAll(); }

    Connection Connect(Slot fn) {
        if (!fn) return {};
        if (!core_) core_ = std::make_shared<Core>();
        auto slot = std::make_shared<typename Core::Slot>();
        slot->fn = std::move(fn);
        slot->core = core_.get();
        core_->slots.push_back(slot);
        ++core_->live;
        return Connection(std::weak_ptr<detail::SlotBase>(slot));
    }

    void Emit(Args... args) {
        if (!core_ || core_->live == 0) return;
        // Keeps the list alive if a slot destroys this signal.
        const std::shared_ptr<Core> keep = core_;
        Core& core = *keep;
        const std::size_t count = core.slots.size();
        ++core.emitting;
        struct Done {
            Core& c;
            ~Done() {
                if (--c.emitting == 0 && (c.dirty || c.HasTombstones())) c.Compact();
            }
        } done{core};
        for (std::size_t i = 0; i < count; ++i) {
            // Read through the shared_ptr each time: Connect may grow the vector.
            typename Core::Slot* slot = core.slots[i].get();
            if (slot->connected) slot->fn(args...);
        }
    }
    void operator()(Args... args) { Emit(std::forward<Args>(args)...); }

    void DisconnectAll() {
        if (core_) core_->DisconnectAll();
    }
    std::size_t ListenerCount() const { return core_ ? core_->live : 0; }

private:
    using Core = detail::SignalCore<Args...>;
    std::shared_ptr<Core> core_;
};

}  // namespace engine
