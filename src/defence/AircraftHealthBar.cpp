/*
 * Hangs a two-box health bar over an aircraft and keeps it in step with the EnemyHealth on the
 * same object. Start builds the bar as a sibling of the aircraft, and LateUpdate then moves,
 * turns, scales and tints it from the current health. Once the aircraft is down or has no
 * EnemyHealth, the bar is switched off.
 */
#include "defence/AircraftHealthBar.h"

#include <algorithm>

#include "defence/EnemyHealth.h"
#include "platform/media/MeshRenderer.h"
#include "scenekit/SceneKit.h"

namespace {
constexpr sg::Color kBack{0.08f, 0.08f, 0.08f, 0.85f};
constexpr sg::Color kFull{0.30f, 0.85f, 0.35f, 1};
constexpr sg::Color kEmpty{0.95f, 0.25f, 0.20f, 1};
constexpr float kThickness = 0.35f;

sg::Color Mix(sg::Color a, sg::Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
}  // namespace

SG_REGISTER(AircraftHealthBar) {
    r.Field("viewer", &AircraftHealthBar::viewer);
    r.Field("height", &AircraftHealthBar::height);
    r.Field("width", &AircraftHealthBar::width);
    r.Field("bar", &AircraftHealthBar::bar);
    r.Field("fill", &AircraftHealthBar::fill);
}

// The divisor is at least 1, so a zero starting health cannot divide by zero. 50 of 200 gives
// 0.25, and health below 0 gives 0.
float AircraftHealthBar::Fill(float blood, float startBlood) {
    return std::clamp(blood / std::max(1.0f, startBlood), 0.0f, 1.0f);
}

void AircraftHealthBar::Start() {
    sg::GameObject& b = scene().CreateObject("HealthBar", gameObject().Parent());
    kit::Box(b, "Back", {}, {width + 0.2f, kThickness + 0.15f, 0.05f}, kBack);
    fill = &kit::Box(b, "Fill", {0, 0, 0.06f}, {width, kThickness, 0.05f}, kFull);
    bar = &b;
    // Places and fills the new bar at once instead of leaving it at its creation pose.
    LateUpdate();
}

void AircraftHealthBar::LateUpdate() {
    sg::GameObject* b = bar.Get();
    if (!b) return;
    const auto* plane = gameObject().GetComponent<EnemyHealth>();
    if (!plane || plane->isDown) {
        b->SetActive(false);
        return;
    }
    const float f = Fill(plane->Blood, plane->startBlood);
    const sg::Vec3 at = gameObject().Position() + sg::Vec3::Up() * height;
    b->SetPosition(at);
    const sg::GameObject* eye = viewer ? viewer.Get() : plane->player.Get();
    if (eye) b->SetRotation(sg::Quat::LookRotation(eye->Position() - at, sg::Vec3::Up(), b->Rotation()));
    if (sg::GameObject* fl = fill.Get()) {
        // Left-aligned as the bar empties (seen from the viewer, +x is on its left).
        fl->localScale.x = std::max(0.001f, width * f);
        // Shifts the shrunken box so one edge stays put. With width 4 and f 0.25 the box is 1 wide
        // and centred at 1.5, so it still ends at 2, where the full bar ends.
        fl->localPosition.x = width * (1 - f) / 2;
        if (auto* mesh = fl->GetComponent<sg::MeshRenderer>()) mesh->color = Mix(kEmpty, kFull, f);
    }
}

// The bar is not a child of the aircraft, so it has to be destroyed explicitly.
void AircraftHealthBar::OnDestroy() {
    if (bar) sg::Destroy(bar.Get());
}
