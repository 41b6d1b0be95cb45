/*
 * Implements the object tree: transforms, lookup by name, and the rules for when components get
 * Awake, OnEnable and OnDisable. Only local transform values are stored, and world values are
 * worked out through the parents on each call. SetActive, Wake and AddComponentRaw all lead to
 * ApplyEnable, whose per-component flags keep a callback from running twice. While the scene is
 * being built the active flags still change but callbacks wait for Wake.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Scene.h"

namespace sg {

GameObject::GameObject(Scene& scene, std::string n) : name(std::move(n)), scene_(&scene) {}
GameObject::~GameObject() = default;

// --- Transform

Vec3 GameObject::Position() const {
    if (!parent_) return localPosition;
    return parent_->TransformPoint(localPosition);
}

void GameObject::SetPosition(Vec3 p) {
    localPosition = parent_ ? parent_->InverseTransformPoint(p) : p;
}

Quat GameObject::Rotation() const {
    return parent_ ? parent_->Rotation() * localRotation : localRotation;
}

void GameObject::SetRotation(Quat q) {
    // World rotation is parent times local, so the parent's inverse goes on the left. Normalising
    // keeps rounding from building up over repeated calls.
    localRotation = parent_ ? (parent_->Rotation().Inverse() * q).Normalized() : q.Normalized();
}

// Multiplies axis by axis and ignores rotations in between, so under a rotated parent with uneven
// scale it is an approximation.
Vec3 GameObject::LossyScale() const {
    Vec3 s = localScale;
    for (GameObject* p = parent_; p; p = p->parent_)
        s = {s.x * p->localScale.x, s.y * p->localScale.y, s.z * p->localScale.z};
    return s;
}

Vec3 GameObject::TransformPoint(Vec3 local) const {
    // Scale, then rotate, then move: with scale 2, no rotation and position (5,0,0), the local
    // point (1,0,0) becomes (7,0,0).
    Vec3 scaled{local.x * localScale.x, local.y * localScale.y, local.z * localScale.z};
    Vec3 p = localRotation * scaled + localPosition;
    return parent_ ? parent_->TransformPoint(p) : p;
}

Vec3 GameObject::InverseTransformPoint(Vec3 world) const {
    // Undoes the ancestors first, then this object's own steps in reverse: (7,0,0) goes back to
    // (2,0,0) and then (1,0,0). An axis with scale 0 cannot be undone and gives 0.
    Vec3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    Vec3 r = localRotation.Inverse() * (p - localPosition);
    auto div = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    return {div(r.x, localScale.x), div(r.y, localScale.y), div(r.z, localScale.z)};
}

void GameObject::LookAt(Vec3 target, Vec3 up) {
    SetRotation(Quat::LookRotation(target - Position(), up, Rotation()));
}

// --- Hierarchy

GameObject* GameObject::GetChild(int i) const {
    if (i < 0 || i >= ChildCount()) return nullptr;
    return children_[i].get();
}

int GameObject::SiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene_->roots_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

GameObject* GameObject::FindChild(std::string_view n) const {
    for (auto& c : children_)
        if (c->name == n && !c->destroyed_) return c.get();
    return nullptr;
}

GameObject* GameObject::FindPath(std::string_view path) const {
    const GameObject* at = this;
    while (!path.empty() && at) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        // Empty parts are skipped, so "/A//B" finds the same object as "A/B", and an empty path
        // gives this object itself.
        if (!part.empty()) at = at->FindChild(part);
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<GameObject*>(at);
}

GameObject& GameObject::AddChild(std::string childName) {
    return scene_->CreateObject(std::move(childName), this);
}

std::string GameObject::Path() const {
    return (parent_ ? parent_->Path() : std::string()) + "/" + name;
}

// --- Activity

void GameObject::SetActive(bool on) {
    if (on == activeSelf_) return;
    activeSelf_ = on;
    RefreshActive(!scene_->Building());
}

void GameObject::ApplyEnable(Component& c) {
    if (!c.awoken_) {
        // Set before the call, so an Awake that re-enters ApplyEnable does not run again. A
        // disabled component still gets its Awake here.
        c.awoken_ = true;
        c.Awake();
    }
    // Tested after Awake, which may itself have disabled or destroyed the component or hidden the
    // object.
    if (c.enabled_ && !c.enableApplied_ && !c.destroyed_ && activeInHierarchy_) {
        c.enableApplied_ = true;
        c.OnEnable();
    }
}

void GameObject::ApplyDisable(Component& c) {
    if (!c.enableApplied_) return;
    c.enableApplied_ = false;
    c.OnDisable();
}

void GameObject::RefreshActive(bool fire) {
    bool now = activeSelf_ && (parent_ ? parent_->activeInHierarchy_ : true);
    // Children depend on this flag alone, so when it stays the same the whole branch below is
    // still right.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    if (fire && !destroyed_) {
        // Index loops: a callback may add components or children.
        if (now) {
            // The loop stops if a callback hides the object again, as the nested RefreshActive has
            // then dealt with the components.
            for (size_t i = 0; i < components_.size() && activeInHierarchy_; ++i)
                ApplyEnable(*components_[i]);
        } else {
            for (size_t i = 0; i < components_.size() && !activeInHierarchy_; ++i)
                ApplyDisable(*components_[i]);
            scene_->StopSequences(this);
        }
    }
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActive(fire);
}

void GameObject::Wake() {
    // Parents wake before their children. A component that was already enabled during the walk is
    // passed over by its flags.
    if (destroyed_) return;
    if (activeInHierarchy_)
        for (size_t i = 0; i < components_.size() && activeInHierarchy_; ++i) ApplyEnable(*components_[i]);
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->Wake();
}

// --- Components

Component* GameObject::AddComponentRaw(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->object_ = this;
    components_.push_back(std::move(c));
    scene_->RegisterComponent(raw);
    // Comes last because Awake may use gameObject() and scene(), and both need the owner set
    // above.
    if (activeInHierarchy_ && !scene_->Building()) ApplyEnable(*raw);
    return raw;
}

Component* GameObject::GetComponentByType(const TypeInfo& type) const {
    for (auto& c : components_)
        if (!c->destroyed_ && type.isInstance(c.get())) return c.get();
    return nullptr;
}

}  // namespace sg
