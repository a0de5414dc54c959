#include <benchmark/benchmark.h>

#include "engine/Engine.h"

namespace {

struct Counter : engine::Behaviour {
    int updates = 0;
    void Update() override { ++updates; }
};

// One frame with `active` updating behaviours, plus `inactive` objects that carry
// the same behaviour under a deactivated parent.
void Frame(benchmark::State& state) {
    const int active = static_cast<int>(state.range(0));
    const int inactive = static_cast<int>(state.range(1));
    engine::Engine eng(std::make_unique<engine::ManualClock>());
    for (int i = 0; i < active; ++i) engine::Object::Create("a")->AddComponent<Counter>();
    engine::Object* parked = engine::Object::Create("parked");
    parked->SetActive(false);
    for (int i = 0; i < inactive; ++i) engine::Object::Create("i", parked)->AddComponent<Counter>();
    eng.Tick(1.0 / 60.0);  // Start everything once
    for (auto _ : state) eng.Tick(1.0 / 60.0);
    state.counters["ns_per_update"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * active, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(Frame)->Args({10000, 0})->Args({10000, 100000})->Unit(benchmark::kMicrosecond);

}  // namespace
