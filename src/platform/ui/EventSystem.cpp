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
    if (press_.active) EndHidden(e);
    if (Input::GetMouseButtonDown(0)) {
        // A down is never in the same frame as an up, so an old press here was lost (a reset).
        press_ = Press{};
        BeginPress(e.position);
        return;
    }
    if (!press_.active) return;
    if (!(e.delta == Vec2{})) Move(e);
    if (Input::GetMouseButtonUp(0)) {
        Release(e);
    } else if (!Input::GetMouseButton(0)) {
        press_ = Press{};  // the pointer went away without a release (input state reset)
    }
}

void EventSystem::BeginPress(Vec2 px) {
    press_.active = true;
    press_.pressPosition = px;
    GameObject* ui = RaycastUI(px);
    if (!ui) {
        PressWorld(px);
        return;
    }
    press_.onUI = true;
    press_.hit = ObjectRef(ui);
    press_.pointerHandlers = NearestHandlers<PointerHandler>(ui);
    press_.dragHandlers = NearestHandlers<DragHandler>(ui);
    press_.button = Ref<Button>(NearestButton(ui));
    const PointerEventData e{px, Input::mouseDelta(), px};
    const auto handlers = press_.pointerHandlers;
    Notify<PointerHandler>(handlers, [&](PointerHandler& h) {
        if (Live(dynamic_cast<Component*>(&h))) h.OnPointerDown(e);
    });
}

void EventSystem::PressWorld(Vec2 px) {
    const Camera* cam = Camera::Main();
    if (!cam) return;  // nothing to aim with: a UI-only scene
    RaycastHit hit;
    if (!Physics::Raycast(cam->ScreenPointToRay(px), hit, cam->farClip) || !hit.gameObject) return;
    press_.hit = ObjectRef(hit.gameObject);
    SendMouse(*hit.gameObject, true);
}

void EventSystem::Move(const PointerEventData& e) {
    if (press_.dragHandlers.empty()) return;
    if (!press_.dragging) {
        const float moved = (e.position - press_.pressPosition).Length() * Input::ReferenceScale();
        if (moved <= kDragThreshold) return;
        press_.dragging = true;
        const auto handlers = press_.dragHandlers;
        Notify<DragHandler>(handlers, [&](DragHandler& h) { h.OnBeginDrag(e); });
    }
    const auto handlers = press_.dragHandlers;
    Notify<DragHandler>(handlers, [&](DragHandler& h) { h.OnDrag(e); });
}

void EventSystem::Release(const PointerEventData& e) {
    // The press is over before any handler runs: a handler may look at the system.
    const Press p = std::move(press_);
    press_ = Press{};
    Notify<PointerHandler>(p.pointerHandlers, [&](PointerHandler& h) { h.OnPointerUp(e); });
    if (p.dragging) {
        Notify<DragHandler>(p.dragHandlers, [&](DragHandler& h) { h.OnEndDrag(e); });
    } else if (Button* b = p.button.Get();
               b && Live(b) && b->interactable && b->ContainsScreenPoint(e.position)) {
        b->Invoke();
    }
    if (!p.onUI)
        if (GameObject* obj = p.hit.Get()) SendMouse(*obj, false);
}

// Handlers hidden or disabled while they hold the press (or the drag) are let go at once.
void EventSystem::EndHidden(const PointerEventData& e) {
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
    const auto ups = split(press_.pointerHandlers);
    const auto ends = split(press_.dragHandlers);
    const bool dragging = press_.dragging;
    Notify<PointerHandler>(ups, [&](PointerHandler& h) { h.OnPointerUp(e); });
    if (dragging) Notify<DragHandler>(ends, [&](DragHandler& h) { h.OnEndDrag(e); });
}

}  // namespace sg
