/*
 * Recomputes the strip's width and the horizontal centres of what it shows from the items active
 * at that moment, both on enabling and in each late update.
 */
#include "wordgame/RewardStrip.h"

#include "platform/ui/UIRect.h"

SG_REGISTER(RewardStrip) {
    r.Field("titleWidth", &RewardStrip::titleWidth);
    r.Field("itemWidth", &RewardStrip::itemWidth);
    r.Field("margin", &RewardStrip::margin);
    r.Field("rightToLeft", &RewardStrip::rightToLeft);
    r.Op("Arrange", &RewardStrip::Arrange);
}

void RewardStrip::OnEnable() {
    Arrange();
}

void RewardStrip::LateUpdate() {
    Arrange();
}

void RewardStrip::Arrange() {
    std::vector<sg::UIRect*> shown;
    // An item that is unset, inactive or without a UIRect takes no space.
    for (const sg::ObjectRef& item : items)
        if (item && item->activeSelf())
            if (auto* r = item->GetComponent<sg::UIRect>()) shown.push_back(r);
    const float width = 2 * margin + titleWidth + itemWidth * static_cast<float>(shown.size());
    if (auto* strip = gameObject().GetComponent<sg::UIRect>()) strip->sizeDelta.x = width;

    // Positions from the strip's centre, written for left to right and mirrored for right to left.
    const float dir = rightToLeft ? -1.0f : 1.0f;
    // With two items and the default sizes the strip is 590 wide: x starts at -285, the title is
    // centred at -200 and the items at -15 and 185.
    float x = -width / 2 + margin;
    if (auto* t = title ? title->GetComponent<sg::UIRect>() : nullptr)
        t->anchoredPosition.x = dir * (x + titleWidth / 2);
    x += titleWidth;
    for (sg::UIRect* r : shown) {
        r->anchoredPosition.x = dir * (x + itemWidth / 2);
        x += itemWidth;
    }
}
