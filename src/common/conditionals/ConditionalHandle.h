#pragma once
#include <cstddef>
#include <cstdint>

namespace Ambergrid::Modules {

class Conditional;

// A cheap, copyable reference to a pooled step: {slot, generation}, all-zero
// null. Once the step has finished and gone back to the pool the handle is
// stale: it resolves to nothing and Cancel() does nothing, so a late cancel
// never ends the step that now uses the same pooled object. Keep one of these
// in a field, never a Conditional& or Conditional*:
//   stackScale = Conditional::Wait(delay).Do(punch);
//   ...
//   stackScale.Cancel();
class ConditionalHandle {
public:
    ConditionalHandle() = default;
    ConditionalHandle(std::nullptr_t) {}  // NOLINT: implicit, like a pointer
    // Refers to the step that c is now.
    ConditionalHandle(const Conditional& c);  // NOLINT: implicit, so a factory chain assigns

    // The step, or null once it went back to the pool (or the module is gone).
    Conditional* Get() const;
    // Running, or waiting as a chained step.
    bool IsAlive() const { return Get() != nullptr; }
    explicit operator bool() const { return IsAlive(); }
    // Cancels the step it refers to, if that step is still the one it was.
    void Cancel() const;
    // Forgets the step (does not cancel it).
    void Reset() { *this = ConditionalHandle(); }
    bool IsNull() const { return generation_ == 0; }

    friend bool operator==(ConditionalHandle, ConditionalHandle) = default;

private:
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

}  // namespace Ambergrid::Modules
