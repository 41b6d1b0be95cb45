#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Sequence.h"
#include "platform/core/TypeRegistry.h"

namespace sg {

class GameObject;
class Scene;
struct Collision;
class Collider;

// Base of every scene component. The engine calls the overridable steps below; their order is
// the contract that game code relies on.
//
// Scene load: the new scene is built with callbacks held back, then every component on an active
// object gets Awake, then OnEnable. An object that starts hidden gets both when first shown.
// Adding a component to an active object at run time runs its Awake and OnEnable at once, and so
// does Instantiate for the whole new tree.
//
// Every frame, in this order: (1) a requested scene load takes effect; (2) Start, once, for each
// enabled component on an active object that has not started yet; (3) input and UI events
// (OnMouseDown/OnMouseUp, button clicks, drag events) and finished network exchanges; (4) fixed
// steps of 0.02 s game time: FixedUpdate, the physics step, then OnTriggerEnter/Exit and
// OnCollisionEnter; (5) Update; (6) delayed calls and sequence steps that fall due, earliest first;
// (7) LateUpdate; (8) destroys that fall due (OnDisable, then OnDestroy); (9) drawing.
//
// Hiding an object (SetActive(false) on it or a parent) runs OnDisable and ends the sequences of
// its components; delayed calls keep counting and fire while hidden. Everything a component has
// pending ends with it.
class Component {
  public:
    virtual ~Component();
    virtual const TypeInfo& Type() const = 0;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnMouseDown() {}
    virtual void OnMouseUp() {}

    GameObject& gameObject() const { return *object_; }
    Scene& scene() const;
    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;
    bool started() const { return started_; }

    // Delayed calls of a named operation, in game time. They fire even while the object is
    // hidden, and end with the component.
    void Invoke(std::string_view op, float delay);
    void InvokeRepeating(std::string_view op, float delay, float period);
    void CancelInvoke();
    void CancelInvoke(std::string_view op);
    bool IsInvoking(std::string_view op) const;

    // The same, naming the operation by the function itself (`Invoke(&TopGameMan::HideCam1, 3)`),
    // so a misspelt name fails to compile. The function is looked up in its class's registration
    // list, so the call is still scheduled, listed and cancelled by its registered name; a function
    // that is not registered is refused with a log line.
    template <class T, class R>
    void Invoke(R (T::*op)(), float delay) {
        if (const std::string* name = RegisteredName(T::StaticType(), op)) Invoke(*name, delay);
    }
    template <class T, class R>
    void InvokeRepeating(R (T::*op)(), float delay, float period) {
        if (const std::string* name = RegisteredName(T::StaticType(), op))
            InvokeRepeating(*name, delay, period);
    }
    template <class T, class R>
    void CancelInvoke(R (T::*op)()) {
        if (const std::string* name = RegisteredName(T::StaticType(), op)) CancelInvoke(*name);
    }
    template <class T, class R>
    bool IsInvoking(R (T::*op)()) const {
        const std::string* name = RegisteredName(T::StaticType(), op);
        return name && IsInvoking(*name);
    }

    // Runs a sequence (a coroutine of this component) to its first wait, then steps it in game
    // time. It ends when the object is hidden or destroyed.
    void StartSequence(Sequence seq);

    // Calls one of this component's registered operations by name; false when the name or the
    // arguments do not fit.
    bool CallOp(std::string_view op, const std::vector<std::string>& args = {});

    const std::weak_ptr<void> AliveToken() const { return alive_; }

  private:
    template <class F>
    const std::string* RegisteredName(const TypeInfo& type, F op) const {
        static_assert(sizeof(F) > 0);
        if (const OpInfo* info = type.FindOpOf(op)) return &info->name;
        ReportUnregistered(type);
        return nullptr;
    }
    void ReportUnregistered(const TypeInfo& type) const;

    friend class GameObject;
    friend class Scene;
    GameObject* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableApplied_ = false;  // OnEnable ran and OnDisable has not yet
    bool started_ = false;
    bool destroyed_ = false;
    // Whether the component's class has an Update, FixedUpdate or LateUpdate of its own
    // (GameObject::AddComponent tells; all three when it cannot): the scene's frame passes skip
    // the calls that would do nothing. In WebAssembly each of those indirect calls costs, and
    // most components have none, so they made up half of a busy frame there.
    bool hasUpdate_ = true;
    bool hasFixedUpdate_ = true;
    bool hasLateUpdate_ = true;
    size_t slot_ = 0;  // index in the scene's component list
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace sg

#include "platform/core/GameObject.h"
