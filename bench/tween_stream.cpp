// A steady stream of short tweens, as the run makes them: every frame a few
// bills punch, fly a two-point Catmull-Rom path, scatter with a move and a
// rotation, a counter runs a value tween and a pop-up plays a short sequence
// with callbacks. After warm-up the pool holds enough records, and the
// allocation counter shows that making, running and finishing these tweens
// allocates nothing. The second benchmark captures more than a callback keeps
// inline, to show the counter does see the heap fallback.
#include <benchmark/benchmark.h>

#include "support/CountingNew.inl"

#include <array>
#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "platform/Prelude.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"

namespace {


namespace Tween = engine::Tween;

struct Stream {
    std::vector<Transform*> targets;
    int next = 0;
    long completed = 0;
    float counter = 0.0f;

    Transform& Next() {
        return *targets[static_cast<std::size_t>(next++ % static_cast<int>(targets.size()))];
    }
};

// One frame's worth of new tweens, each 0.1 to 0.3 s long.
template <class OnDone>
void StartFrame(Stream& s, OnDone onDone) {
    Transform& bill = s.Next();
    Tween::PunchScale(bill, Vector3(0.05f), 0.2f, 2, 1.0f);

    Transform& flying = s.Next();
    const Vector3 from = flying.position();
    const std::array<Vector3, 2> points = {from + Vector3(0.0f, 3.0f, 1.0f),
                                           from + Vector3(0.0f, 1.0f, 2.0f)};
    Tween::Path(flying, points, 0.25f, engine::PathType::CatmullRom, 10).OnComplete(onDone);

    Transform& scattered = s.Next();
    Tween::Move(scattered, scattered.position() + Random::onUnitSphere(), 0.15f).OnComplete(onDone);
    Tween::RotateQuaternion(scattered, Random::rotationUniform(), 0.15f);

    Stream* stream = &s;
    Tween::To([stream] { return stream->counter; }, [stream](float v) { stream->counter = v; },
              s.counter + 1.0f, 0.1f);

    Transform& popUp = s.Next();
    Tween::Sequence()
        .Append(Tween::Scale(popUp, 1.25f, 0.1f).SetEase(engine::Ease::OutQuad))
        .Append(Tween::Scale(popUp, 1.0f, 0.1f).SetEase(engine::Ease::InQuad))
        .AppendCallback(onDone)
        .AppendInterval(0.05f);
}

template <class OnDone>
void RunStream(benchmark::State& state, OnDone onDone) {
    Debug::SetConsoleEnabled(false);
    engine::Engine engine;
    Stream stream;
    for (int i = 0; i < 64; ++i) {
        GameObject* go = GameObject::Create("Bill");
        go->transform().SetPosition({static_cast<float>(i % 8), 0.0f, static_cast<float>(i / 8)});
        stream.targets.push_back(&go->transform());
    }
    onDone.stream = &stream;
    auto frame = [&] {
        StartFrame(stream, onDone);
        engine.Tick(1.0f / 60.0f);
    };
    for (int i = 0; i < 120; ++i) frame();  // the pool grows to the stream's size

    const long completedBefore = stream.completed;
    const long before = billfold_bench::AllocationCount();
    for (auto _ : state) frame();
    const long allocations = billfold_bench::AllocationCount() - before;

    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["completions_per_frame"] =
        benchmark::Counter(static_cast<double>(stream.completed - completedBefore),
                           benchmark::Counter::kAvgIterations);
    state.counters["live_tweens"] = static_cast<double>(Tween::ActiveCount());
    state.counters["pool_records"] = static_cast<double>(engine::TweenManager::Get().poolSize());
}

// A completion callback with a small capture: kept inline.
struct SmallCallback {
    Stream* stream = nullptr;
    int weight = 1;
    void operator()() const { stream->completed += weight; }
};

// One that carries more than the inline buffer's 48 bytes.
struct LargeCallback {
    Stream* stream = nullptr;
    std::array<double, 8> payload{};
    void operator()() const { stream->completed += static_cast<long>(payload[0]) + 1; }
};

void BM_TweenStream(benchmark::State& state) {
    RunStream(state, SmallCallback{});
}
BENCHMARK(BM_TweenStream)->Unit(benchmark::kMicrosecond);

void BM_TweenStreamLargeCaptures(benchmark::State& state) {
    RunStream(state, LargeCallback{});
}
BENCHMARK(BM_TweenStreamLargeCaptures)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
