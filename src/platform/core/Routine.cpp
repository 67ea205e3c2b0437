/*
 * Steps coroutines from the engine's phases. Start takes over a coroutine's frame, ties it to a
 * RoutineState and runs it to its first wait, where the awaiter calls SuspendOn to record what it
 * waits for. ResumeFixedStep and ResumeFrame then scan active_ and pass entries whose wait is over
 * to Resume. An ended entry stays in active_ with id 0 until Compact, so the scans can go by index
 * while routines start and stop others.
 */
#include "platform/core/Routine.h"

#include <algorithm>
#include <array>

#include "platform/core/Behaviour.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"

namespace engine {

namespace detail {

namespace {

constexpr std::size_t kFrameClass = 64;
constexpr std::size_t kFrameClasses = 32;  // pooled up to 2 KiB

struct FreeFrame {
    FreeFrame* next;
};

thread_local std::array<FreeFrame*, kFrameClasses> freeFrames{};

}  // namespace

void* AllocateRoutineFrame(std::size_t size) {
    // Rounds up to whole classes: 100 bytes give (100 + 63) / 64 = 2, a 128-byte block kept in
    // list 1, while 2049 bytes give 33 and go straight to the heap.
    std::size_t cls = (size + kFrameClass - 1) / kFrameClass;
    if (cls == 0 || cls > kFrameClasses) return ::operator new(size);
    FreeFrame*& head = freeFrames[cls - 1];
    if (head != nullptr) {
        FreeFrame* frame = head;
        head = frame->next;
        return frame;
    }
    // Takes the full class size, because the block may later serve any frame of this class.
    return ::operator new(cls * kFrameClass);
}

void FreeRoutineFrame(void* frame, std::size_t size) noexcept {
    std::size_t cls = (size + kFrameClass - 1) / kFrameClass;
    if (cls == 0 || cls > kFrameClasses) {
        ::operator delete(frame);
        return;
    }
    auto* node = static_cast<FreeFrame*>(frame);
    node->next = freeFrames[cls - 1];
    freeFrames[cls - 1] = node;
}

void SuspendOn(RoutineState* state, std::coroutine_handle<> current, WaitKind kind, double seconds, int frames) {
    Engine& engine = Engine::Current();
    const TimeState& time = engine.time();
    state->current = current;
    state->wait = kind;
    state->suspendFrame = time.frameCount;
    state->suspendFixedPass = engine.routines().fixedPass();
    state->frames = frames;
    state->seconds = seconds;
    state->start = kind == WaitKind::RealSeconds ? time.unscaledTime : time.time;
    // Until stores its check before calling here, so that kind must keep it; the other kinds drop
    // what an earlier wait left.
    if (kind != WaitKind::Until) {
        state->check = nullptr;
        state->checkContext = nullptr;
    }
}

}  // namespace detail

using detail::RoutineState;
using detail::WaitKind;

RoutineScheduler::RoutineScheduler() = default;

RoutineScheduler::~RoutineScheduler() { Clear(); }

RoutineHandle RoutineScheduler::Start(Behaviour* owner, Routine routine) {
    Routine::Handle handle = routine.Release();
    if (!handle) return {};
    RoutineState* state;
    if (!free_.empty()) {
        state = free_.back();
        free_.pop_back();
    } else {
        storage_.push_back(std::make_unique<RoutineState>());
        state = storage_.back().get();
    }
    *state = RoutineState{};
    // Ids only count up, so a handle kept from an earlier routine can't match a reused state.
    state->id = nextId_++;
    state->owner = owner;
    state->root = handle;
    state->current = handle;
    handle.promise().state = state;
    active_.push_back(state);
    if (owner != nullptr) ++owner->routineCount_;
    // Copied before Resume, which runs the first step right here: a routine that never waits is
    // finished by then and its state->id is 0.
    RoutineHandle result{state->id};
    Resume(state);
    return result;
}

void RoutineScheduler::Resume(RoutineState* state) {
    state->wait = WaitKind::None;
    ++state->running;
    // Resumes the innermost coroutine. When a child ends, FinalAwaiter passes control straight to
    // its parent, so one call can carry the chain to the root's end.
    state->current.resume();
    --state->running;
    auto root = Routine::Handle::from_address(state->root.address());
    if (root.done()) {
        // A child's exception is rethrown in its parent, so what no routine in the chain caught
        // ends up in the root. Logging it here lets the other routines go on.
        if (root.promise().exception) {
            std::string what = "unknown exception";
            try {
                std::rethrow_exception(root.promise().exception);
            } catch (const std::exception& e) {
                what = e.what();
            } catch (...) {
            }
            if (Behaviour* owner = state->owner.Get()) {
                Engine::LogCallbackError(*owner, "routine", what.c_str());
            } else {
                Debug::LogError("A routine threw: " + what);
            }
        }
        Finish(state);
    } else if (state->stopRequested && state->running == 0) {
        Finish(state);
    }
}

void RoutineScheduler::Finish(RoutineState* state) {
    if (state->id == 0) return;
    if (state->running > 0) {
        // Stopped from inside its own step: end it once the step returns.
        state->stopRequested = true;
        return;
    }
    if (Behaviour* owner = state->owner.Get()) --owner->routineCount_;
    // Cleared before destroy(), since destructors in the frame may call back into the scheduler; a
    // second Finish then returns at the id check.
    state->id = 0;
    auto root = std::exchange(state->root, {});
    state->current = {};
    if (root) root.destroy();
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!handle) return;
    for (RoutineState* state : active_) {
        if (state->id == handle.id) {
            Finish(state);
            return;
        }
    }
}

void RoutineScheduler::StopAll(const Behaviour* owner) {
    for (std::size_t i = 0; i < active_.size(); ++i) {
        RoutineState* state = active_[i];
        if (state->id != 0 && state->owner.Get() == owner) Finish(state);
    }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    // Finished entries hold id 0 until Compact, so an empty handle could match one of them.
    if (!handle) return false;
    return std::any_of(active_.begin(), active_.end(),
                       [&](const RoutineState* s) { return s->id == handle.id && !s->stopRequested; });
}

std::size_t RoutineScheduler::RunningCount() const {
    return static_cast<std::size_t>(
        std::count_if(active_.begin(), active_.end(), [](const RoutineState* s) { return s->id != 0; }));
}

void RoutineScheduler::ResumeFixedStep() {
    ++fixedPass_;
    for (std::size_t i = 0; i < active_.size(); ++i) {
        RoutineState* state = active_[i];
        if (state->id == 0 || state->running > 0 || state->wait != WaitKind::FixedStep) continue;
        // A wait begun during this pass recorded the raised number and is held for the next one:
        // suspended at pass 4, a routine resumes at 5, and a new wait there records 5 and resumes
        // at 6.
        if (state->suspendFixedPass >= fixedPass_) continue;
        if (state->owner.Get() == nullptr) {
            Finish(state);
            continue;
        }
        Resume(state);
    }
    Compact();
}

void RoutineScheduler::ResumeFrame() {
    const TimeState& time = Engine::Current().time();
    const int frame = time.frameCount;
    constexpr double kSlack = 1e-6;  // float steps summed in double
    for (std::size_t i = 0; i < active_.size(); ++i) {
        RoutineState* state = active_[i];
        // The frame test also skips routines that Resume appends to active_ during this loop, as
        // their waits began in this frame.
        if (state->id == 0 || state->running > 0 || state->suspendFrame >= frame) continue;
        if (state->owner.Get() == nullptr) {
            Finish(state);
            continue;
        }
        bool ready = false;
        switch (state->wait) {
            case WaitKind::NextFrame: ready = true; break;
            case WaitKind::Frames: ready = frame - state->suspendFrame >= state->frames; break;
            // Ten steps of 0.1 add up to 0.9999999999999999 in double; the slack still lets a
            // one-second wait end on the tenth.
            case WaitKind::Seconds: ready = time.time - state->start >= state->seconds - kSlack; break;
            case WaitKind::RealSeconds: ready = time.unscaledTime - state->start >= state->seconds - kSlack; break;
            case WaitKind::Until:
                try {
                    ready = state->check != nullptr && state->check(state->checkContext);
                } catch (const std::exception& e) {
                    if (Behaviour* owner = state->owner.Get()) Engine::LogCallbackError(*owner, "routine condition", e.what());
                    Finish(state);
                    continue;
                }
                break;
            case WaitKind::FixedStep:
            case WaitKind::None: break;
        }
        if (ready) Resume(state);
    }
    Compact();
}

void RoutineScheduler::Compact() {
    // In place and order-keeping, so a steady loop never allocates here.
    std::size_t kept = 0;
    for (RoutineState* state : active_) {
        if (state->id != 0) {
            // kept never passes the read position, so no unread entry is overwritten: [A, ended,
            // C] becomes [A, C].
            active_[kept++] = state;
        } else {
            free_.push_back(state);
        }
    }
    active_.resize(kept);
}

void RoutineScheduler::Clear() {
    for (RoutineState* state : active_) {
        state->running = 0;
        Finish(state);
    }
    Compact();
}

}  // namespace engine
