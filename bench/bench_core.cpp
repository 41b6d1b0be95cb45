// Frame cost of the engine core: many updating components, many pending delayed calls.
#include <benchmark/benchmark.h>

#include "platform/base/ProcessState.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

using namespace sg;

namespace {

// Spins a little like a typical game component: moves its object and counts.
class Spinner : public Component {
    SG_COMPONENT(Spinner)
  public:
    int ticks = 0;
    void Update() override {
        ++ticks;
        gameObject().localPosition.x += Time::deltaTime;
    }
    void Tick() { ++ticks; }
};
SG_REGISTER(Spinner) {
    // Invoke below asks for the method by this string, so the name here and the one passed there
    // must match.
    r.Op("Tick", &Spinner::Tick);
}

void StartScene(int objects, bool withTimers) {
    // Each benchmark in this process registers its own scene 0, so the state left by the one
    // before is cleared first.
    ResetProcessState();
    Scenes::Register(0, "Bench", [objects](Scene& s) {
        for (int i = 0; i < objects; ++i) s.CreateObject("Obj" + std::to_string(i)).AddComponent<Spinner>();
    });
    Scenes::Load(0);
    Engine::Frame(1.0f / 60);
    // A delay of 1e6 s is about 60 million frames of 1/60 s, so the calls stay pending through the
    // measurement and none fires.
    if (withTimers)
        for (auto* c : Engine::CurrentScene()->FindComponents<Spinner>()) c->Invoke("Tick", 1e6f);
}

void BM_FrameOf1000UpdatingObjects(benchmark::State& state) {
    StartScene(1000, false);
    for (auto _ : state) Engine::Frame(1.0f / 60);
    state.SetLabel("goal: < 0.2 ms");
    ResetProcessState();
}
BENCHMARK(BM_FrameOf1000UpdatingObjects)->Unit(benchmark::kMicrosecond);

void BM_FrameWith1000PendingDelayedCalls(benchmark::State& state) {
    StartScene(1000, true);
    for (auto _ : state) Engine::Frame(1.0f / 60);
    ResetProcessState();
}
BENCHMARK(BM_FrameWith1000PendingDelayedCalls)->Unit(benchmark::kMicrosecond);

void BM_Schedule1000DelayedCalls(benchmark::State& state) {
    StartScene(1000, false);
    // Looked up once, outside the timed loop; the pointers hold because the loop neither loads a
    // scene nor destroys an object.
    auto comps = Engine::CurrentScene()->FindComponents<Spinner>();
    for (auto _ : state) {
        // 0.001 s is shorter than the 0.0167 s frame, so each pass starts with no calls left over
        // from the last.
        for (auto* c : comps) c->Invoke("Tick", 0.001f);
        Engine::Frame(1.0f / 60);  // all of them fall due and fire
    }
    ResetProcessState();
}
BENCHMARK(BM_Schedule1000DelayedCalls)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
