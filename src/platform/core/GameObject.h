/*
 * Keeps one node of the scene tree and defines the templates that need both the object and
 * Component to be complete. A typed AddComponent builds the component, notes which frame steps its
 * class overrides and passes it to AddComponentRaw. The lookups walk the component and child
 * lists, test types with dynamic_cast and skip destroyed components. Registrar stores the same
 * typed calls in a TypeInfo, so code without the C++ type can still add or test a component.
 * Component.h includes this header at its end, so Component is already defined here whichever of
 * the two is included first.
 */
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/ObjectRef.h"

namespace sg {

class Scene;

// A scene object: name, tag, active flag, parent, ordered children, a transform and components.
// The scene owns its root objects and every object owns its children.
class GameObject {
  public:
    GameObject(Scene& scene, std::string name);
    ~GameObject();
    // Children and components hold raw pointers back to their object. Deleting the copy also rules
    // out an implicit move, so the address stays fixed for life.
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string name;
    std::string tag = "Untagged";

    // --- Transform. Local values are relative to the parent.
    Vec3 localPosition;
    Quat localRotation;
    Vec3 localScale = Vec3::One();

    Vec3 Position() const;
    void SetPosition(Vec3 p);
    Quat Rotation() const;
    void SetRotation(Quat q);
    Vec3 LossyScale() const;
    Vec3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vec3 e) { SetRotation(Quat::Euler(e)); }
    Vec3 LocalEulerAngles() const { return localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vec3 e) { localRotation = Quat::Euler(e); }
    Vec3 Forward() const { return Rotation() * Vec3::Forward(); }
    Vec3 Right() const { return Rotation() * Vec3::Right(); }
    Vec3 Up() const { return Rotation() * Vec3::Up(); }
    void Translate(Vec3 worldDelta) { SetPosition(Position() + worldDelta); }
    // The new turn multiplies on the right, so it is about the object's own axes, unlike
    // Translate, whose delta is in world space.
    void Rotate(Vec3 localEulerDelta) { localRotation = localRotation * Quat::Euler(localEulerDelta); }
    // Turns forward toward a world point (a zero direction keeps the rotation).
    void LookAt(Vec3 target, Vec3 up = Vec3::Up());
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    // --- Hierarchy.
    GameObject* Parent() const { return parent_; }
    int ChildCount() const { return static_cast<int>(children_.size()); }
    GameObject* GetChild(int i) const;
    int SiblingIndex() const;
    GameObject* FindChild(std::string_view name) const;  // direct child, hidden ones too
    GameObject* FindPath(std::string_view path) const;   // "A/B/C" below this object
    const std::vector<std::unique_ptr<GameObject>>& Children() const { return children_; }
    // Creates a new child (callbacks held back while the scene is being built).
    GameObject& AddChild(std::string childName);
    std::string Path() const;  // "/Root/Child"

    // --- Activity.
    bool activeSelf() const { return activeSelf_; }
    // A stored flag, not a walk up the parents: an object with activeSelf true is still inactive
    // here under a hidden parent.
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool on);
    bool IsDestroyed() const { return destroyed_; }

    // --- Components.
    template <class T>
    T* AddComponent();
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    Component* GetComponentByType(const TypeInfo& type) const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    // Takes ownership. The typed AddComponent casts the result down to T unchecked, so it must be
    // the component passed in, or null.
    Component* AddComponentRaw(std::unique_ptr<Component> c);

    Scene& GetScene() const { return *scene_; }
    const std::weak_ptr<void> AliveToken() const { return alive_; }

  private:
    friend class Scene;
    friend class Component;
    void RefreshActive(bool fireCallbacks);
    void ApplyEnable(Component& c);
    void ApplyDisable(Component& c);
    void Wake();  // callbacks held back while building run now
    template <class F>
    void ForEachInTree(F&& f);

    Scene* scene_;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
    // Weak pointers taken from this expire when the object is freed, which tells a holder whether
    // its raw pointer still leads anywhere.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

template <class T>
Ref<T>::Ref(T* p) : ptr_(p) {
    if (p) alive_ = p->AliveToken();
}

template <class T>
T* GameObject::AddComponent() {
    auto c = std::make_unique<T>();
    // A hook T (or a class between it and Component) does not override is Component's empty one.
    using Hook = void (Component::*)();
    // A member pointer has the type of the class that declares the function. If A overrides Update
    // and B derives from A, &B::Update is a void (A::*)(), which differs from Hook, so B is marked
    // as having one. The override must be accessible here and not overloaded, or this does not
    // compile.
    c->hasUpdate_ = !std::is_same_v<decltype(&T::Update), Hook>;
    c->hasFixedUpdate_ = !std::is_same_v<decltype(&T::FixedUpdate), Hook>;
    c->hasLateUpdate_ = !std::is_same_v<decltype(&T::LateUpdate), Hook>;
    return static_cast<T*>(AddComponentRaw(std::move(c)));
}

template <class T>
T* GameObject::GetComponent() const {
    // The first match in list order wins, and T may be a base class of the component.
    for (auto& c : components_)
        if (!c->destroyed_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& ch : children_)
        if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    // A std::function because the lambda calls itself. Parents come before their children, and a
    // hidden object cuts off its whole subtree unless includeInactive is set.
    std::function<void(const GameObject&)> walk = [&](const GameObject& o) {
        if (!includeInactive && !o.activeInHierarchy_) return;
        for (auto& c : o.components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
        for (auto& ch : o.children_) walk(*ch);
    };
    walk(*this);
    return out;
}

template <class T>
std::string FieldCodec<Ref<T>, std::enable_if_t<!std::is_same_v<T, GameObject>>>::ToText(const Ref<T>& v) {
    // Only the object's path is written, so with two components of type T on one object, reading
    // the text back gives the first.
    return ObjectPath(v ? &v->gameObject() : nullptr);
}

template <class T>
bool FieldCodec<Ref<T>, std::enable_if_t<!std::is_same_v<T, GameObject>>>::FromText(std::string_view s,
                                                                                    Ref<T>& v) {
    if (s == "none") return v = nullptr, true;
    GameObject* o = ObjectAtPath(s);
    T* c = o ? o->GetComponent<T>() : nullptr;
    // A missing object and an object without a live T both fail here, before v is touched.
    if (!c) return false;
    v = c;
    return true;
}

template <class T>
TypeInfo& Registrar<T>::Make(const char* name, void (*fill)(Registrar<T>&)) {
    // One static per T, so the pointer given to TypeInfo::Add stays valid until the program ends.
    static TypeInfo info;
    info.name = name;
    // An abstract class cannot be built, so its add is left unset, but it is still registered and
    // isInstance matches components derived from it.
    if constexpr (!std::is_abstract_v<T>) {
        info.add = [](GameObject& o) -> Component* { return o.AddComponent<T>(); };
    }
    info.isInstance = [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; };
    Registrar<T> r(info);
    fill(r);
    TypeInfo::Add(&info);
    return info;
}

}  // namespace sg
