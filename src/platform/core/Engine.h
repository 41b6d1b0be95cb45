#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Scene.h"

namespace sg {

// The scene table: build index to name and builder. Subsystems register their scene's builder;
// a scene without a builder opens empty.
class Scenes {
  public:
    using Builder = std::function<void(Scene&)>;
    // Build indexes run from 0 to kMaxScenes - 1: the game has a handful of scenes, and the table
    // is sized by the highest index, so a stray index from a setting must not size it.
    static constexpr int kMaxScenes = 64;
    // Registering an index again replaces its entry. An index outside the table is logged and
    // ignored.
    static void Register(int index, std::string name, Builder build = {});
    static int IndexOf(std::string_view name);  // -1 when unknown
    static std::string NameOf(int index);
    static int Count();

    // Asks for a scene; the load takes effect at the start of the next frame, so the rest of
    // the current step still runs. A later request in the same frame wins.
    static void Load(int index);
    static void Load(std::string_view name);
    static void Reload();
    static int ActiveIndex();  // -1 before the first load
    static bool LoadPending();

    // How far the scene load under way has come, 0 to 1. The engine reports kLoadBegun while
    // the leaving scene (its loading panel showing) is still the current one, just before it is
    // torn down and the next one is built, and 1 once the build is done; a builder may report
    // more steps between. Each report goes to the progress hooks (Engine::AddProgressHook).
    static constexpr float kLoadBegun = 0.1f;
    static void ReportBuildProgress(float fraction);
    static float BuildProgress();
};

// Something outside the scene that takes part in every frame (input backend, network client).
struct FrameHooks {
    std::function<void()> beforeFrame;  // before the scene load (backend input polling)
    std::function<void()> onInput;      // phase 3, before the scene's input systems
    std::function<void()> afterFrame;   // once the frame's last phase is over (the save batch)
};

// The frame loop. One process-wide instance drives the running scene.
class Engine {
  public:
    // Advances one frame of realSeconds of real time, running the phases in their fixed order.
    static void Frame(float realSeconds);
    static Scene* CurrentScene();
    static void AddHook(FrameHooks hooks);
    // Told each report of a scene load's progress: the loading panel's bar follows it, and the
    // desktop draws a frame of the current scene with it, as the whole build runs in one frame.
    static void AddProgressHook(std::function<void(float fraction)> hook);

    // A paused game holds its time: frames still run (and draw), but game time, fixed steps and
    // delayed calls stand still; real time and the device clock go on. The desktop pauses while
    // its window has lost the focus. Independent of Time::timeScale, which the game owns.
    static void SetPaused(bool paused);
    static bool Paused();

    // Tears down the running scene (part of ResetProcessState).
    static void Shutdown();
};

// Shorthands that game code uses the most.
inline Scene& ActiveScene() {
    return *Engine::CurrentScene();
}
void Destroy(GameObject* obj, float delay = 0);
GameObject* Instantiate(const Template& tmpl, Vec3 position = {}, Quat rotation = {},
                        GameObject* parent = nullptr);

}  // namespace sg
