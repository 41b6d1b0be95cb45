/*
 * Runs the current scene frame by frame and keeps the table that tells how to build the next one.
 * Scenes::Load only notes an index in pending; the next Engine::Frame takes it, frees the old
 * scene, builds the new one and goes on with the phases in the same call. Scenes and Engine are
 * static fronts over one EngineState reached through E(). Frame sets the Time fields before it
 * touches the scene, because the phases after that work from them.
 */
#include "platform/core/Engine.h"

#include <optional>

#include "platform/base/Log.h"
#include "platform/base/ProcessState.h"
#include "platform/core/Time.h"
#include "platform/device/Clock.h"

namespace sg {
namespace {
struct SceneEntry {
    std::string name;
    Scenes::Builder build;
};

struct EngineState {
    std::vector<SceneEntry> table;  // by build index
    std::unique_ptr<Scene> scene;
    std::optional<int> pending;
    std::vector<FrameHooks> hooks;
    std::vector<std::function<void(float)>> progressHooks;
    double fixedAccumulator = 0;
    bool paused = false;
    float buildProgress = 1;
};

// Built on first use, so a static initialiser in another source file can register a scene or hook
// before this file's own statics exist.
EngineState& E() {
    static EngineState e;
    return e;
}

const bool kRegistered = [] {
    // First of all resets: the scene's teardown callbacks still see the process as it was.
    RegisterProcessReset(
        [] {
            // Shutdown comes before the Time fields are cleared, so teardown still reads the old
            // clock. The scene table and the hooks are left in place and outlive a reset.
            Engine::Shutdown();
            E().paused = false;
            E().buildProgress = 1;
            Time::timeScale = 1;
            Time::deltaTime = Time::unscaledDeltaTime = 0;
            Time::time = Time::realTime = 0;
            Time::frameCount = 0;
        },
        -100);
    return true;
}();

constexpr int kMaxFixedStepsPerFrame = 50;  // at most one second of game time of catch-up

void RunAfterFrame() {
    for (auto& h : E().hooks)
        if (h.afterFrame) h.afterFrame();
}
}  // namespace

void Scenes::Register(int index, std::string name, Builder build) {
    if (index < 0 || index >= kMaxScenes) {
        Log::Write("scene table: index " + std::to_string(index) + " of " + name + " is outside 0.." +
                   std::to_string(kMaxScenes - 1) + "; not registered");
        return;
    }
    auto& t = E().table;
    // Gaps become nameless entries: registering index 5 in an empty table gives a Count of 6, and
    // Load refuses 0 to 4 until they get a name.
    if (static_cast<int>(t.size()) <= index) t.resize(index + 1);
    t[index] = {std::move(name), std::move(build)};
}

int Scenes::IndexOf(std::string_view name) {
    auto& t = E().table;
    for (size_t i = 0; i < t.size(); ++i)
        if (!t[i].name.empty() && t[i].name == name) return static_cast<int>(i);
    return -1;
}

std::string Scenes::NameOf(int index) {
    auto& t = E().table;
    return index >= 0 && index < static_cast<int>(t.size()) ? t[index].name : std::string();
}

int Scenes::Count() {
    return static_cast<int>(E().table.size());
}

void Scenes::Load(int index) {
    if (index < 0 || index >= Count() || E().table[index].name.empty()) {
        Log::Write("scene " + std::to_string(index) + " is not in the scene table");
        return;
    }
    E().pending = index;
}

void Scenes::Load(std::string_view name) {
    int i = IndexOf(name);
    if (i < 0) {
        Log::Write("scene " + std::string(name) + " is not in the scene table");
        return;
    }
    E().pending = i;
}

void Scenes::Reload() {
    if (E().scene) E().pending = E().scene->BuildIndex();
}

int Scenes::ActiveIndex() {
    return E().scene ? E().scene->BuildIndex() : -1;
}
bool Scenes::LoadPending() {
    return E().pending.has_value();
}

void Scenes::ReportBuildProgress(float fraction) {
    // Written so that NaN fails the first comparison and becomes 0; -0.2 also gives 0 and 1.5
    // gives 1.
    E().buildProgress = fraction > 0 ? (fraction < 1 ? fraction : 1) : 0;
    for (auto& h : E().progressHooks) h(E().buildProgress);
}

float Scenes::BuildProgress() {
    return E().buildProgress;
}

void Engine::SetPaused(bool paused) {
    E().paused = paused;
}

bool Engine::Paused() {
    return E().paused;
}

Scene* Engine::CurrentScene() {
    return E().scene.get();
}

void Engine::AddHook(FrameHooks hooks) {
    E().hooks.push_back(std::move(hooks));
}

void Engine::AddProgressHook(std::function<void(float)> hook) {
    if (hook) E().progressHooks.push_back(std::move(hook));
}

void Engine::Shutdown() {
    auto& e = E();
    e.scene.reset();
    e.pending.reset();
    e.fixedAccumulator = 0;
}

void Engine::Frame(float realSeconds) {
    auto& e = E();
    for (auto& h : e.hooks)
        if (h.beforeFrame) h.beforeFrame();

    Time::unscaledDeltaTime = realSeconds;
    // With 0.016 real seconds and a timeScale of 0.5, deltaTime is 0.008; paused it is 0, while
    // unscaledDeltaTime stays 0.016 in both cases.
    Time::deltaTime = e.paused ? 0.0f : realSeconds * Time::timeScale;
    Time::realTime += realSeconds;
    Time::time += Time::deltaTime;
    ++Time::frameCount;
    Clock::AdvanceReal(realSeconds);

    // (1) The load asked for in the previous frame.
    if (e.pending) {
        int index = *e.pending;
        // Cleared before the teardown and the build, so a Load made by either one is kept for the
        // next frame.
        e.pending.reset();
        if (e.scene) Scenes::ReportBuildProgress(Scenes::kLoadBegun);
        // The old scene is freed before the new one is constructed, so the two never exist side by
        // side.
        e.scene.reset();
        e.fixedAccumulator = 0;
        // The scene becomes the current one before Build runs, so a builder can use ActiveScene()
        // and the free Instantiate.
        e.scene = std::make_unique<Scene>(index, e.table[index].name);
        e.scene->Build(e.table[index].build);
        Scenes::ReportBuildProgress(1);
    }
    Scene* s = e.scene.get();
    if (!s) {
        RunAfterFrame();
        return;
    }

    s->RunStarts();          // (2)
    for (auto& h : e.hooks)  // (3)
        if (h.onInput) h.onInput();
    s->RunInput();

    const float frameDelta = Time::deltaTime;  // (4)
    e.fixedAccumulator += frameDelta;
    int steps = 0;
    // Time left over is carried to later frames: with steps of 0.02, a frame of 0.05 runs two and
    // keeps 0.01. The small tolerance lets a step run when rounding leaves the sum just short of a
    // full one.
    while (e.fixedAccumulator >= Time::fixedDeltaTime - 1e-7 && steps < kMaxFixedStepsPerFrame) {
        e.fixedAccumulator -= Time::fixedDeltaTime;
        Time::deltaTime = Time::fixedDeltaTime;
        s->RunFixedStep(Time::fixedDeltaTime);
        ++steps;
    }
    // Dropping the backlog at the cap keeps one long stall from making the following frames run
    // the full number of steps too.
    if (steps == kMaxFixedStepsPerFrame) e.fixedAccumulator = 0;
    // The fixed steps overwrote deltaTime with their own length; Update and LateUpdate need the
    // frame's value back.
    Time::deltaTime = frameDelta;

    s->RunUpdate();              // (5)
    s->RunDue(Time::time);       // (6)
    s->RunLateUpdate();          // (7)
    s->RunDestroys(Time::time);  // (8)
    RunAfterFrame();
}

void Destroy(GameObject* obj, float delay) {
    if (obj) obj->GetScene().Destroy(obj, delay);
}

GameObject* Instantiate(const Template& tmpl, Vec3 position, Quat rotation, GameObject* parent) {
    Scene* s = Engine::CurrentScene();
    return s ? s->Instantiate(tmpl, position, rotation, parent) : nullptr;
}

}  // namespace sg
