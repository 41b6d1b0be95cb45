/*
 * Owns the object tree of one scene and steps it through the phases of a frame. Objects hang in a
 * tree of owning pointers, while a flat list of raw component pointers in creation order drives
 * the start and update phases. Named delayed calls and sequence wake-ups share one timer map
 * sorted by due time, and removals wait in a queue until the destroy phase. Lifecycle callbacks
 * are held while a tree is being built and released by waking it afterwards. Callbacks may add or
 * remove things mid-phase, so the loops work on indexes, copied keys or repeated lookups.
 */
#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/base/Log.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace sg {

// Visits the parent before its children. The size is read again on each turn, so children that f
// adds to an object being visited are reached too.
template <class F>
void GameObject::ForEachInTree(F&& f) {
    f(*this);
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->ForEachInTree(f);
}

Scene::Scene(int buildIndex, std::string name) : buildIndex_(buildIndex), name_(std::move(name)) {}

Scene::~Scene() {
    // Unloading: sequences go first (their frames may point at objects), then every object gets
    // OnDisable and OnDestroy, then the scene's systems.
    tearingDown_ = true;
    // With tearingDown_ already set, AddTimer and StartSequence refuse new work, so the callbacks
    // below cannot refill the containers cleared here.
    for (auto& [id, s] : sequences_) s.h.destroy();
    sequences_.clear();
    timers_.clear();
    for (auto& r : roots_)
        r->ForEachInTree([](GameObject& o) {
            o.destroyed_ = true;
            for (auto& c : o.components_) {
                o.ApplyDisable(*c);
                if (c->awoken_ && !c->destroyed_) c->OnDestroy();
                c->destroyed_ = true;
            }
        });
    roots_.clear();
    components_.clear();
    systems_.clear();
}

Scene* Scene::Current() {
    return Engine::CurrentScene();
}

// The new object takes its active state from the parent and is not woken here; Build, Instantiate
// or the caller sees to that. The reference survives growth of the list, because the list holds
// pointers.
GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
    auto obj = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& ref = *obj;
    ref.parent_ = parent;
    ref.activeInHierarchy_ = parent ? parent->activeInHierarchy_ : true;
    (parent ? parent->children_ : roots_).push_back(std::move(obj));
    return ref;
}

// The hold is a counter so that calls can nest: an Instantiate inside the builder raises it from 1
// to 2 and back to 1, still sees Building() and leaves the waking to this function.
void Scene::Build(const std::function<void(Scene&)>& builder) {
    ++holdCallbacks_;
    if (builder) builder(*this);
    --holdCallbacks_;
    for (size_t i = 0; i < roots_.size(); ++i) roots_[i]->Wake();
}

GameObject* Scene::Instantiate(const Template& tmpl, Vec3 position, Quat rotation, GameObject* parent,
                               std::string name) {
    ++holdCallbacks_;
    GameObject& root = CreateObject(std::move(name), parent);
    if (tmpl) tmpl(root);
    // Placed after the template has run, so this position and rotation replace what the template
    // set on the root.
    root.SetPosition(position);
    root.SetRotation(rotation);
    --holdCallbacks_;
    // Waking runs callbacks that may remove the object, so the result is read back through a weak
    // reference and can be null.
    ObjectRef ref(&root);
    if (!Building()) root.Wake();
    return ref.Get();
}

// Only queues the removal; RunDestroys carries it out. A negative delay counts as 0. Asked at time
// 10 with delay 5, the object is due at 15; a second request at 12 with delay 1 moves that to 13.
void Scene::Destroy(GameObject* obj, float delay) {
    if (!obj || obj->destroyed_) return;
    double due = Time::time + std::max(0.0f, delay);
    for (auto& [when, ref] : pendingDestroys_)
        if (ref.Get() == obj) {
            when = std::min(when, due);
            return;
        }
    pendingDestroys_.emplace_back(due, ObjectRef(obj));
}

void Scene::DestroyNow(GameObject* obj) {
    // Callbacks first, while every object of the tree still exists.
    obj->ForEachInTree([this](GameObject& o) {
        for (size_t i = 0; i < o.components_.size(); ++i) o.ApplyDisable(*o.components_[i]);
        StopSequences(&o);
    });
    // A second pass, so that by the first OnDestroy the whole tree has been disabled and its
    // sequences stopped.
    obj->ForEachInTree([this](GameObject& o) {
        o.destroyed_ = true;
        for (auto& c : o.components_) {
            if (c->awoken_ && !c->destroyed_) c->OnDestroy();
            c->destroyed_ = true;
            // The slot is emptied, not erased: a phase loop may be walking the list, and the other
            // components' slot_ values must stay correct.
            components_[c->slot_] = nullptr;
            ++deadComponents_;
        }
    });
    auto& list = obj->parent_ ? obj->parent_->children_ : roots_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& u) { return u.get() == obj; });
    if (it != list.end()) list.erase(it);
}

// Depth-first, parent before children. An inactive object hides its whole subtree from the search.
GameObject* Scene::Find(std::string_view name) const {
    GameObject* found = nullptr;
    std::function<bool(GameObject&)> walk = [&](GameObject& o) {
        if (!o.activeInHierarchy_ || o.destroyed_) return false;
        if (o.name == name) return found = &o, true;
        for (auto& c : o.children_)
            if (walk(*c)) return true;
        return false;
    };
    for (auto& r : roots_)
        if (walk(*r)) break;
    return found;
}

std::vector<GameObject*> Scene::FindObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    std::function<void(GameObject&)> walk = [&](GameObject& o) {
        if (!o.activeInHierarchy_ || o.destroyed_) return;
        if (o.tag == tag) out.push_back(&o);
        for (auto& c : o.children_) walk(*c);
    };
    for (auto& r : roots_) walk(*r);
    return out;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
    auto all = FindObjectsWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

// "/Root/Child/Leaf" loses its leading slash, Root is matched here and "Child/Leaf" is passed on
// to that object. Roots can share a name, so a failed match moves on to the next one.
GameObject* Scene::FindPath(std::string_view path) const {
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    for (auto& r : roots_) {
        if (r->name != rootName || r->destroyed_) continue;
        if (slash == std::string_view::npos) return r.get();
        if (GameObject* o = r->FindPath(path.substr(slash + 1))) return o;
    }
    return nullptr;
}

Component* Scene::FindComponentByType(const TypeInfo& type, bool includeInactive) const {
    for (Component* c : components_)
        if (c && (includeInactive || c->gameObject().ActiveInHierarchy()) && type.isInstance(c)) return c;
    return nullptr;
}

int Scene::CountComponents(const TypeInfo& type) const {
    int n = 0;
    for (Component* c : components_)
        if (c && type.isInstance(c)) ++n;
    return n;
}

// --- Frame phases

void Scene::RunStarts() {
    // The count is fixed before the loop, so components created by a Start wait for the next start
    // phase. Entries are fetched by index because such additions can reallocate the list.
    for (size_t i = 0, n = components_.size(); i < n; ++i) {
        Component* c = components_[i];
        if (c && !c->started_ && c->enableApplied_) {
            c->started_ = true;
            c->Start();
        }
    }
}

void Scene::RunInput() {
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i].second->OnInput();
}

void Scene::RunFixedStep(float dt) {
    for (size_t i = 0, n = components_.size(); i < n; ++i) {
        Component* c = components_[i];
        if (c && c->hasFixedUpdate_ && c->started_ && c->enableApplied_) c->FixedUpdate();
    }
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i].second->OnFixedStep(dt);
}

void Scene::RunUpdate() {
    for (size_t i = 0, n = components_.size(); i < n; ++i) {
        Component* c = components_[i];
        if (c && c->hasUpdate_ && c->started_ && c->enableApplied_) c->Update();
    }
}

void Scene::RunLateUpdate() {
    for (size_t i = 0, n = components_.size(); i < n; ++i) {
        Component* c = components_[i];
        if (c && c->hasLateUpdate_ && c->started_ && c->enableApplied_) c->LateUpdate();
    }
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i].second->OnLateUpdate();
}

void Scene::RunDue(double now) {
    // Only what was scheduled before this phase began: a call that schedules another for "now"
    // runs it next frame, so a zero period cannot spin forever.
    const uint64_t horizon = nextOrder_;
    // Keys are copied out first because the calls below may add or cancel timers. The map is
    // sorted by due time, so the scan can stop at the first later one.
    std::vector<Key> due;
    for (auto& [key, t] : timers_) {
        if (key.first > now) break;
        if (key.second < horizon) due.push_back(key);
    }
    for (const Key& key : due) {
        auto it = timers_.find(key);
        if (it == timers_.end()) continue;  // cancelled by an earlier call of this phase
        Timer t = std::move(it->second);
        timers_.erase(it);
        if (t.seqId) {
            ResumeSequence(t.seqId);
            continue;
        }
        // The token is tested before comp is touched, since the pointer may dangle once the
        // component is gone.
        if (t.alive.expired() || t.comp->destroyed_) continue;
        // Re-armed before the call, so the called operation can cancel its own repetition. The
        // next time counts from the due time, not from now: due at 1.0 with period 0.5 and run at
        // 1.02, it is next due at 1.5.
        if (t.repeating) timers_.emplace(Key{key.first + std::max(t.period, 0.0f), nextOrder_++}, t);
        if (!t.comp->CallOp(t.op)) Log::Write("delayed call failed: " + t.comp->Type().name + "." + t.op);
    }
}

void Scene::RunDestroys(double now) {
    for (size_t i = 0; i < pendingDestroys_.size();) {
        // Copied, and erased before DestroyNow, because OnDestroy may queue more removals and
        // reallocate the vector. Those land at the end and are examined by this same loop.
        auto [when, ref] = pendingDestroys_[i];
        if (!ref) {
            pendingDestroys_.erase(pendingDestroys_.begin() + i);
        } else if (when <= now) {
            pendingDestroys_.erase(pendingDestroys_.begin() + i);
            DestroyNow(ref.Get());
        } else {
            ++i;
        }
    }
    // Compact the component list once a good share of it is dead.
    if (deadComponents_ > 64 && deadComponents_ * 4 > components_.size()) {
        // With 70 dead of 200 entries this runs (280 > 200); with 70 of 400 it waits. Indexes
        // shift, so each slot_ is renumbered.
        std::erase(components_, nullptr);
        for (size_t i = 0; i < components_.size(); ++i) components_[i]->slot_ = i;
        deadComponents_ = 0;
    }
}

// --- Delayed calls and sequences

void Scene::AddTimer(Component* c, std::string op, double due, float period, bool repeating) {
    if (tearingDown_ || c->destroyed_) return;
    // The order number keeps keys unique and runs calls with equal due times in the order they
    // were scheduled.
    timers_.emplace(Key{due, nextOrder_++}, Timer{c, c->AliveToken(), std::move(op), period, repeating, 0});
}

void Scene::CancelTimers(Component* c, std::string_view op) {
    std::erase_if(timers_, [&](const auto& e) {
        const Timer& t = e.second;
        return t.seqId == 0 && t.comp == c && (op.empty() || t.op == op);
    });
}

bool Scene::HasTimer(const Component* c, std::string_view op) const {
    for (auto& [k, t] : timers_)
        if (t.seqId == 0 && t.comp == c && !t.alive.expired() && (op.empty() || t.op == op)) return true;
    return false;
}

// Takes over the coroutine frame, destroying it if the start is refused. The first step runs at
// once, up to the first suspension, so the promise must know its scene and id before that.
void Scene::StartSequence(Component* owner, Sequence::Handle h) {
    if (tearingDown_ || owner->destroyed_ || !owner->gameObject().ActiveInHierarchy()) {
        h.destroy();
        return;
    }
    uint64_t id = nextSeqId_++;
    h.promise().scene = this;
    h.promise().id = id;
    sequences_.emplace(id, Seq{h, owner, owner->AliveToken()});
    ResumeSequence(id);
}

void Scene::ScheduleResume(uint64_t seqId, float delay) {
    timers_.emplace(Key{Time::time + std::max(0.0f, delay), nextOrder_++},
                    Timer{nullptr, {}, {}, 0, false, seqId});
}

void Scene::ResumeSequence(uint64_t id) {
    auto it = sequences_.find(id);
    // A stopped sequence can leave its wake-up in the timer map. Ids are not reused, so a late one
    // finds nothing and ends here.
    if (it == sequences_.end()) return;
    if (it->second.alive.expired()) {
        KillSequence(id);
        return;
    }
    Sequence::Handle h = it->second.h;
    running_.push_back(id);
    h.resume();
    running_.pop_back();
    // Looked up again because the step may have started or stopped other sequences, which can
    // invalidate the iterator. A finished coroutine stays suspended at its end, so its frame has
    // to be destroyed here.
    it = sequences_.find(id);
    if (it == sequences_.end()) return;
    if (it->second.killed || h.done()) {
        h.destroy();
        sequences_.erase(it);
    }
}

void Scene::KillSequence(uint64_t id) {
    auto it = sequences_.find(id);
    if (it == sequences_.end()) return;
    if (std::find(running_.begin(), running_.end(), id) != running_.end()) {
        // It is hiding its own object: the frame is destroyed once it suspends.
        it->second.killed = true;
        return;
    }
    it->second.h.destroy();
    sequences_.erase(it);
}

void Scene::StopSequences(const GameObject* owner) {
    // Ids are gathered first because KillSequence erases from the map being walked.
    std::vector<uint64_t> ids;
    for (auto& [id, s] : sequences_)
        if (&s.owner->gameObject() == owner) ids.push_back(id);
    for (uint64_t id : ids) KillSequence(id);
}

void Scene::StopSequencesOf(const Component* owner) {
    std::vector<uint64_t> ids;
    for (auto& [id, s] : sequences_)
        if (s.owner == owner) ids.push_back(id);
    for (uint64_t id : ids) KillSequence(id);
}

}  // namespace sg
