#include "attack/PointerManAtt01.h"

SG_REGISTER(PointerManAtt01) {
    r.Static("IsGreen", &PointerManAtt01::IsGreen);
    r.Static("IsEndTimer", &PointerManAtt01::IsEndTimer);
    r.Op("GreenEnter", &PointerManAtt01::GreenEnter);
    r.Op("GreenExit", &PointerManAtt01::GreenExit);
    r.Op("EndTimer", &PointerManAtt01::EndTimer);
}

// Each run of the marker starts outside the green.
void PointerManAtt01::OnEnable() {
    IsGreen = false;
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
