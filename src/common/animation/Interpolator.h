#pragma once
#include <concepts>
#include <functional>
#include <memory>
#include <utility>

namespace Ambergrid::Modules {

// Shapes an animation's progress: maps the linear progress 0..1 to the value
// handed to the lerper. The fixed curves share one function object each, so
// asking for them allocates nothing.
class Interpolator {
public:
    using Function = std::function<float(float)>;

    // Linear.
    Interpolator();
    explicit Interpolator(Function f) : func(std::make_shared<const Function>(std::move(f))) {}

    float Interpolate(float t) const { return (*func)(t); }

    static Interpolator Linear();
    // t to the power 2f.
    static Interpolator Accelerate(float f);
    // 1 - (1 - t) to the power 2f.
    static Interpolator Decelerate(float f);
    static Interpolator SmoothCos();
    // 3t^2 - 2t^3.
    static Interpolator Smooth();
    // Rises to 1 and bounces three times with shrinking height.
    static Interpolator Bounce();
    // Fast, slow in the middle, fast again.
    static Interpolator Hesitate();
    // Any authored curve with a float Evaluate(float).
    template <class Curve>
    requires requires(const Curve& c, float t) {
        { c.Evaluate(t) } -> std::convertible_to<float>;
    }
    static Interpolator FromCurve(Curve curve) {
        return Interpolator(Function(
            [c = std::move(curve)](float t) { return static_cast<float>(c.Evaluate(t)); }));
    }

    std::shared_ptr<const Function> func;

private:
    explicit Interpolator(std::shared_ptr<const Function> shared) : func(std::move(shared)) {}
};

}  // namespace Ambergrid::Modules
