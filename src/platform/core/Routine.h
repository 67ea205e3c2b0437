#pragma once
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Ref.h"

namespace engine {

class Behaviour;
class Routine;

struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

namespace detail {

enum class WaitKind : std::uint8_t { None, NextFrame, Frames, Seconds, RealSeconds, Until, FixedStep };

struct RoutineState {
    std::uint64_t id = 0;
    Ref<Behaviour> owner;
    std::coroutine_handle<> root;
    std::coroutine_handle<> current;  // the innermost suspended coroutine of the chain
    WaitKind wait = WaitKind::None;
    int suspendFrame = 0;
    int frames = 0;
    std::uint64_t suspendFixedPass = 0;
    double start = 0.0;
    double seconds = 0.0;
    bool (*check)(void*) = nullptr;  // Until: a predicate living in the coroutine frame
    void* checkContext = nullptr;
    int running = 0;
    bool stopRequested = false;
};

void SuspendOn(RoutineState* state, std::coroutine_handle<> current, WaitKind kind, double seconds = 0.0,
               int frames = 0);

// Frames of routine coroutines come from size-class free lists, so starting
// routines in a steady loop does not touch the heap.
void* AllocateRoutineFrame(std::size_t size);
void FreeRoutineFrame(void* frame, std::size_t size) noexcept;

}  // namespace detail

// The return type of a stepwise routine: `Routine Blink() { co_await Seconds{0.5f}; }`.
// A routine may await another routine, which then runs to its end as a step.
class Routine {
public:
    struct promise_type {
        detail::RoutineState* state = nullptr;
        std::coroutine_handle<> continuation;
        std::exception_ptr exception;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto next = h.promise().continuation;
                return next ? next : std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }

        static void* operator new(std::size_t size) { return detail::AllocateRoutineFrame(size); }
        static void operator delete(void* frame, std::size_t size) noexcept { detail::FreeRoutineFrame(frame, size); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    Handle Release() { return std::exchange(handle_, {}); }

    struct SubroutineAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept {
            child.promise().state = parent.promise().state;
            child.promise().continuation = parent;
            return child;
        }
        void await_resume() const {
            if (child && child.promise().exception) std::rethrow_exception(child.promise().exception);
        }
    };
    SubroutineAwaiter operator co_await() & { return {handle_}; }
    SubroutineAwaiter operator co_await() && { return {handle_}; }

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// --- awaitables --------------------------------------------------------------

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::SuspendOn(h.promise().state, h, detail::WaitKind::NextFrame); }
    void await_resume() const noexcept {}
};

// Resume once n frames have passed (n <= 1 behaves as NextFrame).
struct Frames {
    int count = 1;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::SuspendOn(h.promise().state, h, detail::WaitKind::Frames, 0.0, count < 1 ? 1 : count);
    }
    void await_resume() const noexcept {}
};

// Scaled seconds: resumes on the first frame at which the scaled time summed
// since the wait began reaches the duration (never in the same frame).
struct Seconds {
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::SuspendOn(h.promise().state, h, detail::WaitKind::Seconds, seconds); }
    void await_resume() const noexcept {}
};

// Unscaled seconds: runs on while the time scale is 0 (full-screen ads).
struct RealSeconds {
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::SuspendOn(h.promise().state, h, detail::WaitKind::RealSeconds, seconds);
    }
    void await_resume() const noexcept {}
};

// Checked once per frame from the next frame on, after Update.
template <class Predicate>
struct Until {
    Predicate predicate;
    bool await_ready() { return false; }
    void await_suspend(Routine::Handle h) {
        auto* state = h.promise().state;
        state->check = [](void* context) { return static_cast<bool>((*static_cast<Predicate*>(context))()); };
        state->checkContext = &predicate;
        detail::SuspendOn(state, h, detail::WaitKind::Until);
    }
    void await_resume() const noexcept {}
};
template <class Predicate>
Until(Predicate) -> Until<Predicate>;

// Resumes right after the next fixed step's physics.
struct NextFixedStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::SuspendOn(h.promise().state, h, detail::WaitKind::FixedStep); }
    void await_resume() const noexcept {}
};

// Owns the running routines of one engine and resumes them at their phase.
class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(Behaviour* owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Behaviour* owner);
    bool IsRunning(RoutineHandle handle) const;
    std::size_t RunningCount() const;

    void ResumeFixedStep();  // after each fixed step
    std::uint64_t fixedPass() const { return fixedPass_; }
    void ResumeFrame();      // after Update
    void Clear();

private:
    void Resume(detail::RoutineState* state);
    void Finish(detail::RoutineState* state);
    void Compact();

    std::vector<detail::RoutineState*> active_;
    std::vector<std::unique_ptr<detail::RoutineState>> storage_;
    std::vector<detail::RoutineState*> free_;
    std::uint64_t nextId_ = 1;
    std::uint64_t fixedPass_ = 0;
};

}  // namespace engine
