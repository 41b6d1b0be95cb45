/*
 * Shows a trace as it happens: a line along the touched keys, a shake when the trace is refused,
 * and a found word flying to its row. Each LateUpdate first brings order_ up to date from the
 * keys' isUsed marks, then lays the line through it and steps whichever timed effect still has
 * time left. Shake and Fly start those effects, and both refresh order_ first, since marks may
 * have changed since the last frame.
 */
#include "wordgame/WordMotion.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"
#include "platform/media/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIRect.h"
#include "scenekit/SceneKit.h"
#include "scenekit/SceneUi.h"
#include "wordgame/ItemOfWordsMan.h"
#include "wordgame/WordTrace.h"

SG_REGISTER(WordMotion) {
    r.Field("lineSegments", &WordMotion::lineSegments);
    r.Field("shakeLeft", &WordMotion::shakeLeft);
    r.Field("flyLeft", &WordMotion::flyLeft);
    r.Field("flyRow", &WordMotion::flyRow);
    r.Op("Shake", &WordMotion::Shake);
}

namespace {

// The parts of a key that show; its body and its trigger stay where physics puts them.
constexpr const char* kKeyLooks[] = {"Block", "Letter", "Glow", "Face"};

}  // namespace

void WordMotion::LateUpdate() {
    const float dt = sg::Time::deltaTime;
    FollowTrace();
    DrawLine();
    if (shakeLeft > 0) ShakeStep(dt);
    if (flyLeft > 0) FlyStep(dt);
}

// Looks caught in the middle of a shake go back to their rest places, so none stays shifted.
void WordMotion::OnDisable() {
    EndShake();
    flyLeft = 0;
    kit::Show(flyer, false);
}

// A mark tells only that a key is used, not when, so the order comes from the pass that first sees
// it. Two keys first seen in one pass go in by index: new marks on 5 and 2 add 2, then 5.
void WordMotion::FollowTrace() {
    const auto& items = keyItems;
    bool any = false;
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        const ItemOfWordsMan* item = items[i].Get();
        if (!item || !item->isUsed) continue;
        any = true;
        if (std::find(order_.begin(), order_.end(), i) == order_.end()) order_.push_back(i);
    }
    if (!any) order_.clear();
    // A key that left the trace (a reset in the middle) leaves the line too.
    std::erase_if(order_, [&](int i) { return !items[i] || !items[i]->isUsed; });
}

void WordMotion::DrawLine() {
    int shown = 0;
    if (!order_.empty()) {
        std::vector<sg::Vec3> points;
        for (int i : order_)
            if (i < static_cast<int>(keys.size()) && keys[i]) points.push_back(keys[i]->Position());
        if (!WordTrace::isMouseUpNow && pointer) points.push_back(pointer->Position());
        // N points make N - 1 strips: a single key gives one strip to the pointer while the finger
        // is down, and none once it is up.
        for (size_t k = 1; k < points.size(); ++k) Segment(shown++, points[k - 1], points[k]);
    }
    // Strips are kept for reuse, so those beyond this frame's count must be hidden or an older,
    // longer line would still show.
    for (size_t k = shown; k < segments_.size(); ++k) segments_[k]->SetActive(false);
    lineSegments = shown;
}

void WordMotion::Segment(int i, sg::Vec3 a, sg::Vec3 b) {
    if (!lineRoot) return;
    while (static_cast<int>(segments_.size()) <= i)
        segments_.push_back(&kit::Shape(*lineRoot,
                                        "Segment" + kit::TwoDigits(static_cast<int>(segments_.size())),
                                        sg::PrimitiveShape::Cube, {}, {1, 1, 1}, lineColor));
    // A thin strip, so that it shows over the faces and under the letters.
    sg::GameObject& s = *segments_[i];
    // Both ends take the higher y, so the strip lies flat and its length needs only x and z.
    a.y = b.y = std::max(a.y, b.y) + lineLift;
    const sg::Vec3 d = b - a;
    const float length = std::sqrt(d.x * d.x + d.z * d.z);
    s.SetPosition((a + b) * 0.5f);
    s.SetRotation(sg::Quat::Euler(0, std::atan2(d.x, d.z) * sg::kRad2Deg, 0));
    // The extra width carries the strip half a width past each end, so neighbouring strips overlap
    // at a key: a length of 1 becomes 1.16.
    s.localScale = {kLineWidth, 0.004f, length + kLineWidth};
    s.SetActive(true);
}

void WordMotion::Shake() {
    FollowTrace();
    // This must come before the looks are recorded below, or a shifted x from a running shake
    // would be taken as the rest place.
    EndShake();
    if (order_.empty()) return;
    shaking_ = order_;
    for (int i : shaking_) {
        sg::GameObject* key = i < static_cast<int>(keys.size()) ? keys[i].Get() : nullptr;
        if (!key) continue;
        for (const char* name : kKeyLooks)
            if (sg::GameObject* look = key->FindChild(name)) moved_.push_back({look, look->localPosition.x});
    }
    shakeLeft = kShakeFor;
}

void WordMotion::ShakeStep(float dt) {
    shakeLeft = std::max(0.0f, shakeLeft - dt);
    if (shakeLeft <= 0) return EndShake();
    const float t = kShakeFor - shakeLeft;
    // The swing fades linearly with the time left. With 0.175 s left the width is 0.06, and sin(2
    // * pi * 6 * 0.175) is about 0.31, so x is about 0.019.
    const float x = kShakeWidth * (shakeLeft / kShakeFor) * std::sin(2 * sg::kPi * kShakeTurns * t);
    for (Moved& m : moved_)
        if (m.obj) m.obj->localPosition.x = m.x + x;
}

void WordMotion::EndShake() {
    for (Moved& m : moved_)
        if (m.obj) m.obj->localPosition.x = m.x;
    moved_.clear();
    shaking_.clear();
    shakeLeft = 0;
}

bool WordMotion::OnCanvas(sg::Vec3 world, sg::Vec2& out) const {
    const sg::Camera* cam = camera ? camera->GetComponent<sg::Camera>() : nullptr;
    if (!cam) return false;
    const sg::Vec3 px = cam->WorldToScreenPoint(world);
    if (!(px.z > 0)) return false;
    const float k = sg::Canvas::ScaleFactor();
    const sg::Vec2 size = sg::Canvas::Size();
    // Pixels become reference units, then the origin moves to the centre: pixel 1000 at scale 2 on
    // a canvas 800 wide gives 500 - 400 = 100.
    out = {px.x / k - size.x / 2, px.y / k - size.y / 2};
    return true;
}

void WordMotion::Fly(int row, const std::string& word) {
    FollowTrace();
    if (!flyer || row < 0 || row >= static_cast<int>(rows.size())) return;
    const sg::GameObject* target = rows[row].Get();
    const sg::UIRect* to = target ? target->GetComponent<sg::UIRect>() : nullptr;
    if (!to) return;
    // From the middle of the keys traced (the tray's middle when there were none, as for a word
    // given by a script).
    sg::Vec3 middle{};
    int n = 0;
    for (int i : order_)
        if (sg::GameObject* key = i < static_cast<int>(keys.size()) ? keys[i].Get() : nullptr) {
            middle = middle + key->Position();
            ++n;
        }
    if (n == 0 && camera) middle = {camera->Position().x, 0, camera->Position().z};
    if (n > 0) middle = middle * (1.0f / n);
    if (!OnCanvas(middle, flyFrom)) return;
    const sg::Rect r = to->ScreenRect();
    const float k = sg::Canvas::ScaleFactor();
    const sg::Vec2 size = sg::Canvas::Size();
    flyTo = {r.Center().x / k - size.x / 2, r.Center().y / k - size.y / 2};
    flyRow = row;
    flyLeft = kFlyFor;
    kit::SetText(flyer, word);
    kit::Show(flyer, true);
    // A step of no time puts the word at its start at once, instead of where the last flight left
    // it.
    FlyStep(0);
}

void WordMotion::FlyStep(float dt) {
    flyLeft = std::max(0.0f, flyLeft - dt);
    auto* rect = flyer ? flyer->GetComponent<sg::UIRect>() : nullptr;
    if (flyLeft <= 0 || !rect) {
        flyLeft = 0;
        kit::Show(flyer, false);
        return;
    }
    // Quick at first and settling into the row.
    const float t = 1 - flyLeft / kFlyFor;
    // Halfway through the time, t = 0.5 gives ease 0.75, so the word has covered three quarters of
    // the way and its scale is 0.85.
    const float ease = 1 - (1 - t) * (1 - t);
    rect->anchoredPosition = flyFrom + (flyTo - flyFrom) * ease;
    const float scale = 1.3f - 0.6f * ease;
    flyer->localScale = {scale, scale, 1};
}
