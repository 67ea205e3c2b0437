#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "common/conditionals/Conditional.h"
#include "common/conditionals/ConditionalQueue.h"
#include "common/conditionals/IfUpdater.h"
#include "common/conditionals/RepeatUpdater.h"
#include "common/conditionals/WaitFrameUpdater.h"
#include "common/conditionals/WaitTimeUpdater.h"
#include "common/conditionals/WhileUpdater.h"
#include "common/modules/Module.h"

namespace Ambergrid::Modules {

// Owns the pool of steps and advances every running one once per frame, in
// Update. Survives scene loads, and so do running steps.
class ConditionalsModule final : public Module<ConditionalsModule> {
public:
    static constexpr int POOL_CAPACITY = 256;

    ConditionalsModule();
    ~ConditionalsModule() override;

    // A fresh step from the pool (a new one, logged, when the pool is empty).
    Conditional& Dequeue();
    // Back to the pool, unless it is there already.
    void Enqueue(Conditional& c);
    // Not finished, and on the running list.
    void StartConditional(Conditional& c);

    // The step a handle names, or null once that use of it has ended.
    Conditional* Resolve(std::uint32_t slot, std::uint32_t generation) const {
        if (slot >= storage_.size()) return nullptr;
        Conditional* c = storage_[slot].get();
        return c->generation() == generation ? c : nullptr;
    }

    int PoolCount() const { return pool_.Count(); }
    int RunningCount() const { return static_cast<int>(conditionals.size()); }

    // Re-enabling fills a new pool of POOL_CAPACITY steps (ids 0..255).
    void OnEnable() override;
    // Abandons the running steps: no actions, completions or next steps.
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override {}

    // The running steps, in order of starting.
    std::vector<Conditional*> conditionals;
    // Steps made since the pool was last filled; also the next new id.
    int currentCapacity = 0;

    WaitTimeUpdater waitTimeUpdater;
    WaitFrameUpdater waitFrameUpdater;
    IfUpdater ifUpdater;
    WhileUpdater whileUpdater;
    RepeatUpdater repeatUpdater;

private:
    Conditional& MakeConditional(int id);
    // A new pool of POOL_CAPACITY steps with ids 0..255; earlier idle ones are dropped.
    void FillPool();
    void RemoveFromRunning(std::size_t index, const Conditional& c);
    // The step and the chain after it (which never started) back to the pool.
    void ReturnChain(Conditional& c);
    // Every step made so far leaves circulation: their handles go stale.
    void RetireAll();
    // A generation no step of this engine has had yet: a module that replaces
    // a destroyed one does not restart at 1, so a handle kept from the old
    // module never names a step of the new one.
    std::uint32_t NextGeneration();

    ConditionalQueue pool_;
    // The first enable keeps the pool made at construction: a module added
    // inside a build scope hands out steps before its OnEnable runs.
    bool wasEnabled_ = false;
    // Every step ever made, indexed by its slot: pooled ones are dropped from
    // circulation, never freed while the module lives, so a stale reference
    // never dangles and a handle's slot always resolves.
    std::vector<std::unique_ptr<Conditional>> storage_;
    // The engine's count of generations handed out, shared by its modules.
    struct Generations {
        std::uint32_t last = 0;
    };
    Generations& generations_;
};

}  // namespace Ambergrid::Modules
