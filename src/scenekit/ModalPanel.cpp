/*
 * Runs the opening motion and the shake of a panel from two clocks, open_ and shake_, which Update
 * advances and Pose turns into colour, scale and position. Rest has to record the resting look
 * before Pose writes over it, so both OnEnable and OnPointerDown call it first.
 */
#include "scenekit/ModalPanel.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIRect.h"
#include "scenekit/PanelEcho.h"

SG_REGISTER(ModalPanel) {
    r.Field("card", &ModalPanel::card);
    r.Field("heldPresses", &ModalPanel::heldPresses);
    r.Getter("openProgress", &ModalPanel::openProgress);
    r.Getter("shaking", &ModalPanel::Shaking);
}

void ModalPanel::Rest() {
    // Read once, because Pose changes the alpha: a second reading in mid-motion would take a
    // half-faded dimmer for the resting one.
    if (!dimmerRested_) {
        dimmerRested_ = true;
        if (const auto* img = gameObject().GetComponent<sg::Image>()) dimmer_ = img->color;
    }
    // Modal sets the card after adding the component, so a card is read when it is first seen and
    // again only if another takes its place.
    if (card.Get() != restCard_) {
        restCard_ = card.Get();
        if (restCard_) {
            cardScale_ = restCard_->localScale;
            if (const auto* r = restCard_->GetComponent<sg::UIRect>()) cardPosition_ = r->anchoredPosition;
        }
    }
}

void ModalPanel::OnEnable() {
    Rest();
    open_ = 0;
    // A full shake clock means no shake; a pressed panel that is shown again starts still.
    shake_ = kShakeSeconds;
    Pose();
}

void ModalPanel::OnDisable() {
    // Closed, it goes with a short motion of its own echo; hidden mid-motion, it is left at rest.
    PanelEcho::Leave(gameObject(), card.Get());
    // The echo was called before this reset, while the panel still had its last pose.
    if (!Moving()) return;
    open_ = 1;
    shake_ = kShakeSeconds;
    Pose();
}

void ModalPanel::Update() {
    if (!Moving()) return;
    const float dt = sg::Time::deltaTime;
    open_ = std::min(1.0f, open_ + dt / kOpenSeconds);
    shake_ = std::min(kShakeSeconds, shake_ + dt);
    Pose();
}

void ModalPanel::Pose() {
    // Eased out: quick at first, settling at the end.
    const float t = 1 - (1 - open_) * (1 - open_);
    // The alpha is taken from the resting colour each time, so the fade does not build on itself.
    // Halfway, open_ 0.5 gives t 0.75, three quarters of the alpha and a card scale of 0.975.
    if (auto* img = gameObject().GetComponent<sg::Image>()) {
        img->color = dimmer_;
        img->color.a = dimmer_.a * t;
    }
    sg::GameObject* c = card.Get();
    if (!c) return;
    const float k = kOpenScale + (1 - kOpenScale) * t;
    c->localScale = {cardScale_.x * k, cardScale_.y * k, cardScale_.z};
    if (auto* r = c->GetComponent<sg::UIRect>()) {
        float dx = 0;
        if (Shaking()) {
            // Three sine waves that shrink to nothing: at u = 1/12 the first peak is 14 * 11/12,
            // about 12.8 units. Once the shake is over dx is 0, which puts the card back exactly.
            const float u = shake_ / kShakeSeconds;
            dx = kShakeWidth * (1 - u) * std::sin(u * kShakeSwings * 2 * 3.14159265f);
        }
        r->anchoredPosition = {cardPosition_.x + dx, cardPosition_.y};
    }
}

void ModalPanel::OnPointerDown(const sg::PointerEventData& e) {
    // Presses on the card go to the card's own controls; only one on the dimmer itself is held.
    if (scene().System<sg::EventSystem>().RaycastUI(e.position) != &gameObject()) return;
    ++heldPresses;
    Rest();
    // Update plays the shake from here; another press during it starts it over.
    shake_ = 0;
}

namespace kit {
ModalPanel& Modal(sg::GameObject& dimmer, sg::GameObject* card) {
    auto* panel = dimmer.AddComponent<ModalPanel>();
    panel->card = card;
    return *panel;
}
}  // namespace kit
