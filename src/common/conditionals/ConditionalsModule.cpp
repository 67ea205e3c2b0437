/*
 * Moves steps between an idle pool and a running list, while storage_ owns them throughout.
 * Dequeue hands out a reset step, StartConditional puts it on the running list, and Update
 * advances it, starts its successor and gives it back through Enqueue. Each return passes a new
 * generation to Retire, so Resolve turns down handles from the earlier use. A step that throws or
 * is orphaned goes back together with its chain.
 */
#include "common/conditionals/ConditionalsModule.h"

#include <algorithm>
#include <exception>
#include <string>
#include <typeinfo>

#include <fmt/format.h>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeName.h"

namespace Ambergrid::Modules {

namespace {

constexpr std::size_t kRunningCapacity = 512;

// The failure as its type and message, like an exception's full text.
std::string FullText(const std::exception_ptr& failure) {
    // Rethrowing makes the exception behind the pointer catchable, so its run-time type can be
    // read.
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        return engine::DemangledName(typeid(e)) + ": " + e.what();
    } catch (...) {
        return "unknown exception";
    }
}

}  // namespace

ConditionalsModule::ConditionalsModule()
    : pool_(POOL_CAPACITY), generations_(engine::EngineLocal<Generations>()) {
    conditionals.reserve(kRunningCapacity);
    FillPool();
}

ConditionalsModule::~ConditionalsModule() = default;

std::uint32_t ConditionalsModule::NextGeneration() {
    if (++generations_.last == 0) ++generations_.last;  // 0 stays the null handle's
    return generations_.last;
}

Conditional& ConditionalsModule::MakeConditional(int id) {
    // The slot is the index the new entry will take, since size() is read before push_back grows
    // storage_. Resolve relies on this; ids, unlike slots, restart at 0 with each FillPool.
    storage_.push_back(
        std::make_unique<Conditional>(id, static_cast<std::uint32_t>(storage_.size()), NextGeneration()));
    return *storage_.back();
}

void ConditionalsModule::RetireAll() {
    for (const std::unique_ptr<Conditional>& c : storage_) c->Retire(NextGeneration());
}

void ConditionalsModule::FillPool() {
    RetireAll();
    currentCapacity = POOL_CAPACITY;
    pool_.Clear();
    for (int id = 0; id < POOL_CAPACITY; ++id) pool_.Enqueue(&MakeConditional(id));
}

void ConditionalsModule::OnEnable() {
    conditionals.reserve(kRunningCapacity);
    if (wasEnabled_) FillPool();
    wasEnabled_ = true;
}

void ConditionalsModule::OnDisable() {
    conditionals.clear();
    // The abandoned steps never run again; handles to them must not reach them.
    RetireAll();
}

Conditional& ConditionalsModule::Dequeue() {
    if (pool_.Count() == 0) {
        engine::Debug::Log(
            fmt::format("Conditional pool is empty! Creating new conditional. New size: {0}",
                        currentCapacity + 1));
        // With 256 steps made since the last fill, the new one gets id 256 and the count becomes
        // 257.
        pool_.Enqueue(&MakeConditional(currentCapacity));
        ++currentCapacity;
    }
    Conditional& c = *pool_.Dequeue();
    c.ResetState();
    return c;
}

void ConditionalsModule::Enqueue(Conditional& c) {
    // A step queued twice would later be handed to two users at once.
    if (pool_.Contains(&c)) return;
    c.Retire(NextGeneration());
    pool_.Enqueue(&c);
}

void ConditionalsModule::StartConditional(Conditional& c) {
    c.SetIsDone(false);
    conditionals.push_back(&c);
}

void ConditionalsModule::RemoveFromRunning(std::size_t index, const Conditional& c) {
    // The index is only a hint: a callback may have changed the list, so a mismatch falls back to
    // a search, and a step already gone is ignored.
    if (index < conditionals.size() && conditionals[index] == &c) {
        conditionals.erase(conditionals.begin() + static_cast<std::ptrdiff_t>(index));
        return;
    }
    auto it = std::find(conditionals.begin(), conditionals.end(), &c);
    if (it != conditionals.end()) conditionals.erase(it);
}

void ConditionalsModule::ReturnChain(Conditional& c) {
    // The pool check also ends a circular chain, because its first step is already pooled when the
    // walk returns to it. The link is read after Retire, so Retire must leave next intact.
    for (Conditional* step = &c; step != nullptr && !pool_.Contains(step); step = step->next) {
        step->Retire(NextGeneration());
        pool_.Enqueue(step);
    }
}

void ConditionalsModule::Update() {
    // Backwards from the count at the start: steps started meanwhile wait for
    // the next frame, and removing the current entry never moves one still to visit.
    for (std::size_t index = conditionals.size(); index-- > 0;) {
        // A callback can shorten the list, as OnDisable does by clearing it, leaving this index
        // past the end.
        if (index >= conditionals.size()) continue;
        Conditional* c = conditionals[index];
        if (c == nullptr) {
            conditionals.erase(conditionals.begin() + static_cast<std::ptrdiff_t>(index));
            continue;
        }
        if (c->IsOrphaned()) {
            RemoveFromRunning(index, *c);
            ReturnChain(*c);
            continue;
        }
        try {
            if (!c->isDone()) {
                c->Update();
                if (!c->isDone()) continue;
            }
            // The step is still on the running list here, so a throwing completion reaches the
            // handler below and the successor never starts.
            if (c->onComplete) c->onComplete();
            RemoveFromRunning(index, *c);
            if (c->next != nullptr) StartConditional(*c->next);
            Enqueue(*c);
        } catch (...) {
            const std::exception_ptr failure = std::current_exception();
            ReturnChain(*c);
            RemoveFromRunning(index, *c);
            const std::string text = FullText(failure);
            engine::Debug::Log("Exception encountered in conditional, removing chain.\n" + text);
            // Cleanup is done by now, so the rethrow leaves no failed step running. It also ends
            // this pass: entries at lower indexes wait for the next Update.
            if (!c->suppressExceptions) throw;
            engine::Debug::Log(text);
        }
    }
}

}  // namespace Ambergrid::Modules
