#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Sequence.h"

namespace sg {

// A per-scene service that takes part in the frame (the physics world, the UI event system).
// Created on first use by Scene::System<T>() and destroyed with the scene.
class SceneSystem {
  public:
    virtual ~SceneSystem() = default;
    virtual void OnInput() {}                  // frame phase 3
    virtual void OnFixedStep(float /*dt*/) {}  // frame phase 4, after FixedUpdate
    virtual void OnLateUpdate() {}             // after LateUpdate
};

// A function that builds a fresh object tree on the given root (for Instantiate and scene content).
using Template = std::function<void(GameObject& root)>;

class Scene {
  public:
    Scene(int buildIndex, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    int BuildIndex() const { return buildIndex_; }
    const std::string& Name() const { return name_; }

    // Creates a root object. During the scene build and inside Instantiate the lifecycle
    // callbacks are held back until the whole tree exists.
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // Builds a new object tree from a template, placed at position/rotation (world), under parent
    // if given. Awake and OnEnable run inside; Start at the next start phase.
    GameObject* Instantiate(const Template& tmpl, Vec3 position = {}, Quat rotation = {},
                            GameObject* parent = nullptr, std::string name = "Clone");
    // Removes an object after delay seconds of game time (0: at the end of this frame). Asking
    // again, or with several delays, keeps the earliest.
    void Destroy(GameObject* obj, float delay = 0);

    const std::vector<std::unique_ptr<GameObject>>& Roots() const { return roots_; }
    // Lookups over active objects, in scene order.
    GameObject* Find(std::string_view name) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindObjectsWithTag(std::string_view tag) const;
    // "/Root/Child/..." by names, hidden objects included.
    GameObject* FindPath(std::string_view path) const;
    template <class T>
    T* FindComponent(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindComponents(bool includeInactive = false) const;
    Component* FindComponentByType(const TypeInfo& type, bool includeInactive) const;
    int CountComponents(const TypeInfo& type) const;

    template <class T>
    T& System();

    // --- Called by the frame loop.
    void RunStarts();
    void RunInput();
    void RunFixedStep(float dt);
    void RunUpdate();
    void RunDue(double now);
    void RunLateUpdate();
    void RunDestroys(double now);
    // Held-back callbacks: Build() runs a builder with them held, then wakes every object.
    void Build(const std::function<void(Scene&)>& builder);
    bool Building() const { return holdCallbacks_ > 0; }
    // The scene is being unloaded: its objects are getting their last OnDisable and OnDestroy.
    bool TearingDown() const { return tearingDown_; }

    // --- Delayed calls and sequences (used by Component).
    void AddTimer(Component* c, std::string op, double due, float period, bool repeating);
    void CancelTimers(Component* c, std::string_view op);  // empty op: all of them
    bool HasTimer(const Component* c, std::string_view op) const;
    void StartSequence(Component* owner, Sequence::Handle h);
    void ScheduleResume(uint64_t seqId, float delay);
    void StopSequences(const GameObject* owner);
    void StopSequencesOf(const Component* owner);
    size_t PendingTimers() const { return timers_.size(); }

    void RegisterComponent(Component* c) {
        c->slot_ = components_.size();
        components_.push_back(c);
    }
    static Scene* Current();

  private:
    friend class GameObject;
    friend class Engine;
    struct Timer {
        Component* comp;
        std::weak_ptr<void> alive;
        std::string op;
        float period;
        bool repeating;
        uint64_t seqId;  // non-zero: a sequence resume, not a named call
    };
    struct Seq {
        Sequence::Handle h;
        Component* owner;
        std::weak_ptr<void> alive;
        bool killed = false;
    };
    using Key = std::pair<double, uint64_t>;  // (due time, order of scheduling)

    void DestroyNow(GameObject* obj);
    void KillSequence(uint64_t id);
    void ResumeSequence(uint64_t id);

    int buildIndex_;
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<Component*> components_;  // creation order; null once destroyed
    size_t deadComponents_ = 0;
    std::map<Key, Timer> timers_;
    uint64_t nextOrder_ = 1;
    std::unordered_map<uint64_t, Seq> sequences_;
    uint64_t nextSeqId_ = 1;
    std::vector<uint64_t> running_;  // sequences being stepped right now (they can nest)
    std::vector<std::pair<double, ObjectRef>> pendingDestroys_;
    std::vector<std::pair<std::type_index, std::unique_ptr<SceneSystem>>> systems_;
    int holdCallbacks_ = 0;
    bool tearingDown_ = false;
};

template <class T>
T* Scene::FindComponent(bool includeInactive) const {
    for (Component* c : components_)
        if (c && (includeInactive || c->gameObject().ActiveInHierarchy()))
            if (auto* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> Scene::FindComponents(bool includeInactive) const {
    std::vector<T*> out;
    for (Component* c : components_)
        if (c && (includeInactive || c->gameObject().ActiveInHierarchy()))
            if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    return out;
}

template <class T>
T& Scene::System() {
    for (auto& [type, sys] : systems_)
        if (type == typeid(T)) return static_cast<T&>(*sys);
    auto sys = std::make_unique<T>(*this);
    T& ref = *sys;
    systems_.emplace_back(typeid(T), std::move(sys));
    return ref;
}

}  // namespace sg
