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
