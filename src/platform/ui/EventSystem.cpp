#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/media/Camera.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollContent.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"

namespace sg {
namespace {

// A scene without a canvas still needs its world taps: the system appears with the first press.
const bool kInstalled = [] {
    Engine::AddHook(FrameHooks{{},
                               [] {
                                   Scene* s = Engine::CurrentScene();
                                   if (s && (Input::GetMouseButton(0) || Input::GetMouseButtonUp(0)))
                                       s->System<EventSystem>();
                               },
                               {}});
    return true;
}();

bool Live(const Component* c) {
    return c && c->isActiveAndEnabled();
}

// Whether an element shows something or reacts, so that it can take a press.
bool TakesPresses(const GameObject& o) {
    for (auto& c : o.Components()) {
        if (!Live(c.get())) continue;
        const Component* p = c.get();
        if (dynamic_cast<const Image*>(p) || dynamic_cast<const Text*>(p) || dynamic_cast<const Button*>(p) ||
            dynamic_cast<const PointerHandler*>(p) || dynamic_cast<const DragHandler*>(p))
            return true;
    }
    return false;
}

// The enabled components of type H on the nearest of `from` and its parents that has any.
template <class H>
std::vector<Ref<Component>> NearestHandlers(GameObject* from) {
    for (GameObject* o = from; o; o = o->Parent()) {
        std::vector<Ref<Component>> out;
        for (auto& c : o->Components())
            if (Live(c.get()) && dynamic_cast<H*>(c.get())) out.emplace_back(c.get());
        if (!out.empty()) return out;
    }
    return {};
}

Button* NearestButton(GameObject* from) {
    for (GameObject* o = from; o; o = o->Parent())
        for (auto& c : o->Components())
            if (auto* b = dynamic_cast<Button*>(c.get()); b && Live(b)) return b;
    return nullptr;
}

template <class H, class F>
void Notify(const std::vector<Ref<Component>>& handlers, F&& call) {
    for (const auto& h : handlers)
        if (Component* c = h.Get())
            if (auto* handler = dynamic_cast<H*>(c)) call(*handler);
}

void SendMouse(GameObject& obj, bool down) {
    std::vector<Ref<Component>> comps;
    for (auto& c : obj.Components()) comps.emplace_back(c.get());
    for (auto& r : comps) {
        Component* c = r.Get();
        if (!Live(c)) continue;
        if (down)
            c->OnMouseDown();
        else
            c->OnMouseUp();
    }
}

}  // namespace

GameObject* EventSystem::RaycastUI(Vec2 px) const {
    GameObject* best = nullptr;
    int bestSort = 0;
    // Depth first in scene order, so each later hit is drawn above the earlier ones.
    auto walk = [&](auto& self, GameObject& o, const Canvas* canvas, bool clipped) -> void {
        if (!o.ActiveInHierarchy()) return;
        if (auto* c = o.GetComponent<Canvas>()) {
            if (!c->enabled()) return;  // a disabled canvas draws nothing
            canvas = c;
        }
        const UIRect* r = o.GetComponent<UIRect>();
        if (canvas && r && r->enabled()) {
            const Rect rect = r->ScreenRect();
            const bool inside = rect.Contains(px);
            if (!clipped && inside && r->raycastTarget && TakesPresses(o) &&
                (!best || canvas->sortingOrder >= bestSort)) {
                best = &o;
                bestSort = canvas->sortingOrder;
            }
            if (!inside && Live(o.GetComponent<ScrollContent>())) clipped = true;
        }
        for (auto& child : o.Children()) self(self, *child, canvas, clipped);
    };
    for (auto& root : scene_.Roots()) walk(walk, *root, nullptr, false);
    return best;
}

bool EventSystem::IsPointerOverUI() const {
    return RaycastUI(Input::mousePosition()) != nullptr;
}

void EventSystem::OnInput() {
    const PointerEventData e{Input::mousePosition(), Input::mouseDelta(), press_.pressPosition};
    if (press_.active) EndHidden(press_, e);
    FollowOtherFingers();
    if (Input::GetMouseButtonDown(0)) {
        // A down is never in the same frame as an up, so an old press here was lost (a reset).
        press_ = Press{};
        press_.active = true;
        press_.pressPosition = e.position;
        if (!PressUI(press_, e.position)) PressWorld(e.position);
        return;
    }
    if (!press_.active) return;
    if (!(e.delta == Vec2{})) Move(press_, e);
    if (Input::GetMouseButtonUp(0)) {
        Release(press_, e, true);
    } else if (!Input::GetMouseButton(0)) {
        press_ = Press{};  // the pointer went away without a release (input state reset)
    }
}

void EventSystem::FollowOtherFingers() {
    // Presses whose finger is gone without an end (an input reset) are dropped.
    std::erase_if(fingers_, [](const auto& entry) {
        for (int i = 0; i < Input::touchCount(); ++i)
            if (Input::GetTouch(i).fingerId == entry.first) return false;
        return true;
    });
    for (int i = 0; i < Input::touchCount(); ++i) {
        const Touch t = Input::GetTouch(i);
        if (t.fingerId == 0) continue;  // the primary pointer's finger
        if (t.phase == TouchPhase::Began) {
            Press p;
            p.active = true;
            p.pressPosition = t.position;
            if (PressUI(p, t.position))
                fingers_[t.fingerId] = std::move(p);
            else
                fingers_.erase(t.fingerId);
            continue;
        }
        const auto it = fingers_.find(t.fingerId);
        if (it == fingers_.end()) continue;
        const PointerEventData e{t.position, t.deltaPosition, it->second.pressPosition};
        EndHidden(it->second, e);
        if (!(e.delta == Vec2{})) Move(it->second, e);
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            Press p = std::move(it->second);
            fingers_.erase(it);
            Release(p, e, t.phase == TouchPhase::Ended);
        }
    }
}

bool EventSystem::PressUI(Press& p, Vec2 px) {
    GameObject* ui = RaycastUI(px);
    if (!ui) return false;
    p.onUI = true;
    p.hit = ObjectRef(ui);
    p.pointerHandlers = NearestHandlers<PointerHandler>(ui);
    p.dragHandlers = NearestHandlers<DragHandler>(ui);
    p.button = Ref<Button>(NearestButton(ui));
    // A press starts where it lands: its frame carries no movement.
    const PointerEventData e{px, {}, px};
    const auto handlers = p.pointerHandlers;
    Notify<PointerHandler>(handlers, [&](PointerHandler& h) {
        if (Live(dynamic_cast<Component*>(&h))) h.OnPointerDown(e);
    });
    return true;
}

void EventSystem::PressWorld(Vec2 px) {
    const Camera* cam = Camera::Main();
    if (!cam) return;  // nothing to aim with: a UI-only scene
    RaycastHit hit;
    if (!Physics::Raycast(cam->ScreenPointToRay(px), hit, cam->farClip) || !hit.gameObject) return;
    press_.hit = ObjectRef(hit.gameObject);
    SendMouse(*hit.gameObject, true);
}

void EventSystem::Move(Press& p, const PointerEventData& e) {
    if (p.dragHandlers.empty()) return;
    if (!p.dragging) {
        const float moved = (e.position - p.pressPosition).Length() * Input::ReferenceScale();
        if (moved <= kDragThreshold) return;
        p.dragging = true;
        const auto handlers = p.dragHandlers;
        Notify<DragHandler>(handlers, [&](DragHandler& h) { h.OnBeginDrag(e); });
    }
    const auto handlers = p.dragHandlers;
    Notify<DragHandler>(handlers, [&](DragHandler& h) { h.OnDrag(e); });
}

void EventSystem::Release(Press& press, const PointerEventData& e, bool click) {
    // The press is over before any handler runs: a handler may look at the system.
    const Press p = std::move(press);
    press = Press{};
    Notify<PointerHandler>(p.pointerHandlers, [&](PointerHandler& h) { h.OnPointerUp(e); });
    if (p.dragging) {
        Notify<DragHandler>(p.dragHandlers, [&](DragHandler& h) { h.OnEndDrag(e); });
    } else if (Button* b = p.button.Get();
               click && b && Live(b) && b->interactable && b->ContainsScreenPoint(e.position)) {
        b->Invoke();
    }
    if (!p.onUI)
        if (GameObject* obj = p.hit.Get()) SendMouse(*obj, false);
}

// Handlers hidden or disabled while they hold the press (or the drag) are let go at once.
void EventSystem::EndHidden(Press& p, const PointerEventData& e) {
    auto split = [](std::vector<Ref<Component>>& list) {
        std::vector<Ref<Component>> gone;
        std::erase_if(list, [&](const Ref<Component>& r) {
            Component* c = r.Get();
            if (!c) return true;
            if (c->isActiveAndEnabled()) return false;
            gone.push_back(r);
            return true;
        });
        return gone;
    };
    const auto ups = split(p.pointerHandlers);
    const auto ends = split(p.dragHandlers);
    const bool dragging = p.dragging;
    Notify<PointerHandler>(ups, [&](PointerHandler& h) { h.OnPointerUp(e); });
    if (dragging) Notify<DragHandler>(ends, [&](DragHandler& h) { h.OnEndDrag(e); });
}

}  // namespace sg
