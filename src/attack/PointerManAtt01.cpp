#include "attack/PointerManAtt01.h"

#include <algorithm>

#include "platform/media/Timeline.h"
#include "platform/ui/UIRect.h"

SG_REGISTER(PointerManAtt01) {
    r.Static("IsGreen", &PointerManAtt01::IsGreen);
    r.Static("IsEndTimer", &PointerManAtt01::IsEndTimer);
    r.Op("GreenEnter", &PointerManAtt01::GreenEnter);
    r.Op("GreenExit", &PointerManAtt01::GreenExit);
    r.Op("EndTimer", &PointerManAtt01::EndTimer);
    r.Field("travelFrom", &PointerManAtt01::travelFrom);
    r.Field("travelTo", &PointerManAtt01::travelTo);
}

// Each run of the marker starts outside the green.
void PointerManAtt01::OnEnable() {
    IsGreen = false;
}

// The marker follows the bar's clock, so what the player sees is what the green window judges.
void PointerManAtt01::LateUpdate() {
    sg::GameObject* bar = gameObject().Parent();
    auto* clock = bar ? bar->GetComponent<sg::Timeline>() : nullptr;
    auto* rect = gameObject().GetComponent<sg::UIRect>();
    if (!clock || !rect) return;
    const float length = clock->Length();
    const float f = length > 0 ? std::clamp(clock->time() / length, 0.0f, 1.0f) : 0.0f;
    rect->anchoredPosition.x = travelFrom + (travelTo - travelFrom) * f;
}

void PointerManAtt01::GreenEnter() {
    IsGreen = true;
}

void PointerManAtt01::GreenExit() {
    IsGreen = false;
}

void PointerManAtt01::EndTimer() {
    IsGreen = false;
    IsEndTimer = true;
    if (sg::GameObject* bar = gameObject().Parent()) bar->SetActive(false);
}
