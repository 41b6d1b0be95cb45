#include "defence/defence_data.h"

#include <cmath>

namespace defencedata {

namespace {
constexpr int S = kStraight, Z = kZigzag, H = kShooter, K = kKamikaze, D = kDefensive;
constexpr float kDeg = 3.14159265f / 180.0f;
}  // namespace

// Wave i brings 3 + i aircraft (every one must fall to win), 20 more health and half a unit a
// second more speed than the wave before; a new behaviour arrives with each of the first five
// waves, and stationary jets join from wave 2 on. Shooters stop at 25 units, far enough out for
// the gun to meet their bullets; the bullets gain speed from wave to wave, so later waves leave
// less time to shoot them down.
std::span<const WaveRow> CityWaves() {
    static const std::vector<WaveRow> waves = {
        {3, 100, 5.0f, {S, S, S}, {0, 1, 0}, 2.5f, 25, 0.8f, 2.0f, 18, 0},
        {4, 120, 5.5f, {S, Z, S, Z}, {0, 1, 2, 1}, 2.5f, 25, 0.8f, 2.0f, 18, 0},
        {5, 140, 6.0f, {S, Z, H, S, H}, {0, 1, 2, 0, 2}, 2.4f, 25, 0.8f, 2.2f, 20, 1},
        {6, 160, 6.5f, {Z, H, K, S, Z, H}, {1, 2, 0, 0, 1, 2}, 2.2f, 25, 0.9f, 2.2f, 20, 1},
        {7, 180, 7.0f, {S, Z, H, K, D, H, Z}, {0, 1, 2, 0, 1, 2, 1}, 2.0f, 25, 0.9f, 2.4f, 22, 2},
        {8, 200, 7.5f, {H, Z, K, D, S, H, Z, D}, {2, 1, 0, 1, 0, 2, 1, 0}, 1.9f, 25, 1.0f, 2.4f, 24, 2},
        {9, 220, 8.0f, {H, Z, K, D, H, S, Z, D, K}, {2, 1, 0, 1, 2, 0, 1, 0, 2}, 1.8f, 25, 1.0f, 2.6f, 26, 3},
    };
    return waves;
}

// The hub's operations come after the city's first waves: map 0 starts where the city's second
// wave is, and each map adds an aircraft or a behaviour; the last maps bring all five
// behaviours and three stationary jets.
std::span<const WaveRow> HubWaves() {
    static const std::vector<WaveRow> waves = {
        {4, 120, 5.5f, {S, Z, S, Z}, {0, 1, 2, 1}, 2.5f, 25, 0.8f, 2.0f, 18, 0},
        {5, 130, 6.0f, {S, Z, H, Z, S}, {0, 1, 2, 1, 0}, 2.4f, 25, 0.8f, 2.2f, 20, 1},
        {5, 150, 6.0f, {Z, H, K, S, H}, {1, 2, 0, 0, 2}, 2.3f, 25, 0.9f, 2.2f, 20, 1},
        {6, 170, 6.5f, {S, Z, H, K, D, H}, {0, 1, 2, 0, 1, 2}, 2.2f, 25, 0.9f, 2.4f, 22, 1},
        {7, 190, 7.0f, {H, Z, K, D, S, H, Z}, {2, 1, 0, 1, 0, 2, 1}, 2.0f, 25, 0.9f, 2.4f, 22, 2},
        {8, 200, 7.5f, {H, Z, K, D, H, S, Z, D}, {2, 1, 0, 1, 2, 0, 1, 0}, 1.9f, 25, 1.0f, 2.5f, 24, 2},
        {8, 220, 8.0f, {H, Z, K, D, H, S, Z, K}, {2, 1, 0, 1, 2, 0, 1, 2}, 1.8f, 25, 1.0f, 2.6f, 26, 3},
        {9, 240, 8.0f, {H, Z, K, D, H, S, Z, D, K}, {2, 1, 0, 1, 2, 0, 1, 0, 2}, 1.7f, 25, 1.0f, 2.6f, 26, 3},
    };
    return waves;
}

// Five loops through the entry point: a flat circle, a figure of eight, a climb and dive, a wide
// sway and a tilted circle. Twelve keys a loop.
std::vector<sg::Vec3> FlightPath(int go) {
    std::vector<sg::Vec3> keys;
    const float r = kFlightPathReach * 0.9f;
    for (int k = 0; k <= 12; ++k) {
        const float a = static_cast<float>(k) / 12.0f * 2.0f * 3.14159265f;
        switch (go) {
            case 2:
                keys.push_back({r * std::sin(a), r * 0.5f * std::sin(2 * a), 0});
                break;
            case 3:
                keys.push_back(
                    {r * 0.4f * std::sin(a), r * std::sin(a) * std::cos(a) * 1.8f, r * 0.3f * std::cos(a)});
                break;
            case 4:
                keys.push_back({r * std::sin(a), r * 0.2f * std::cos(a), 0});
                break;
            case 5:
                keys.push_back({r * 0.8f * std::cos(a), r * 0.5f * std::sin(a), r * 0.4f * std::sin(a)});
                break;
            default:
                keys.push_back({(std::cos(a) - 1) * r * 0.5f, 0, r * 0.5f * std::sin(a)});
                break;
        }
    }
    return keys;
}

sg::Color ToolColor(int tool) {
    static const sg::Color colors[] = {
        {1.0f, 0.85f, 0.3f, 1}, {1.0f, 0.6f, 0.2f, 1}, {0.4f, 0.9f, 1.0f, 1}, {1.0f, 0.3f, 0.9f, 1}};
    return colors[tool >= 0 && tool < kToolCount ? tool : 0];
}

// The aircraft enter 60 to 80 units out, between 34 and 50 degrees above the horizon, spread
// over the middle of the gun's turn. Every entry is more than 20 degrees from where the gun looks
// at the start, so no aircraft comes under the crosshair before the player aims. A path flown
// around an entry stays in the cone.
std::span<const sg::Vec3> SpawnPoints() {
    static const std::vector<sg::Vec3> points = [] {
        const float yaws[] = {-12, -4, 3, -8, 0, -13, -2};
        const float pitches[] = {-36, -40, -35, -46, -50, -42, -34};
        const float dists[] = {70, 64, 78, 68, 62, 74, 72};
        std::vector<sg::Vec3> p;
        for (int i = 0; i < 7; ++i) {
            const float y = yaws[i] * kDeg, up = -pitches[i] * kDeg;
            const sg::Vec3 dir{std::sin(y) * std::cos(up), std::sin(up), std::cos(y) * std::cos(up)};
            p.push_back(kGunPosition + kCameraOffset + dir * dists[i]);
        }
        return p;
    }();
    return points;
}

// Stationary jets hang nearer, 45 to 55 units out, to be shot while the others come in; they too
// are well off the gun's first aim.
std::span<const sg::Vec3> JetPoints() {
    static const std::vector<sg::Vec3> points = [] {
        const float yaws[] = {-16, 4, -7};
        const float pitches[] = {-30, -38, -46};
        const float dists[] = {48, 52, 45};
        std::vector<sg::Vec3> p;
        for (int i = 0; i < 3; ++i) {
            const float y = yaws[i] * kDeg, up = -pitches[i] * kDeg;
            const sg::Vec3 dir{std::sin(y) * std::cos(up), std::sin(up), std::cos(y) * std::cos(up)};
            p.push_back(kGunPosition + kCameraOffset + dir * dists[i]);
        }
        return p;
    }();
    return points;
}

bool InAimCone(sg::Vec3 point, float margin) {
    const sg::Vec3 d = point - (kGunPosition + kCameraOffset);
    const float len = d.Length();
    if (len + margin > kShootDistance || len < 1e-3f) return false;
    const float yaw = std::atan2(d.x, d.z) / kDeg;
    const float pitch = -std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)) / kDeg;
    const float m = len > 0 ? std::atan2(margin, len) / kDeg : 0;
    return yaw >= kMinYaw + m && yaw <= kMaxYaw - m && pitch >= kMinPitch + m && pitch <= kMaxPitch - m;
}

namespace text {
const Words kKills{"شکار", "Kills", "إسقاط"};
const Words kWinTitle{"آسمان شهر امن شد", "The city's sky is safe", "سماء المدينة آمنة"};
const Words kWinExit{"بازگشت به شهر", "Back to the city", "العودة إلى المدينة"};
const Words kWinExitHub{"بازگشت به منو", "Back to the menu", "العودة إلى القائمة"};
const Words kLossTitle{"پدافند از کار افتاد", "The gun is down", "تعطّل الدفاع الجوي"};
const Words kLossExit{"بازگشت", "Back", "رجوع"};
const Words kQuit{"ترک نبرد", "Leave the battle", "مغادرة المعركة"};
const Words kHelpTitle{"پدافند هوایی", "Air defence", "الدفاع الجوي"};
const Words kHelp{
    "با کشیدن انگشت توپ را بچرخانید؛ وقتی نشانه روی هواپیما باشد، خودش شلیک "
    "می‌کند.",
    "Drag to turn the gun; it fires by itself while the crosshair is on an aircraft.",
    "اسحب لتدوير المدفع؛ يطلق النار وحده ما دام التصويب على طائرة."};
const Words kHideHelp{"فهمیدم", "Got it", "فهمت"};
const Words kNoWave{"این نبرد موجی ندارد.", "This battle has no wave.", "لا موجة في هذه المعركة."};
const Words kNoWaveExit{"بازگشت", "Back", "رجوع"};
// The hub calls its glory fuel; "{}" is the amount given back.
const Words kGloryBack{"{} سوختی که برای این نبرد برداشته شد، برگردانده شد.",
                       "The {} fuel this battle took has been given back.",
                       "أُعيد إليك الوقود الذي أخذته هذه المعركة: {}."};
const Words kHealth{"سلامت", "Health", "الصحة"};
const Words kManualGun{"تیر دستی", "Manual fire", "رمي يدوي"};
const Words kManualOn{"هر لمس یک شلیک", "Each tap fires", "كل لمسة طلقة"};
const Words kLeaveCostBefore{"شکست به حساب می‌آید و ",
                             "It counts as a loss: ", "تُحسب خسارة ويُخصم منك "};
const Words kLeaveCostAfter{" پول از شما کم می‌شود.", " money is taken from you.",
                            " من المال."};
const Words kLeaveCostHub{
    " افتخاری که برای این عملیات پرداختید برنمی‌گردد.",
    " The glory paid for the operation is not given back.", " ولا يُردّ المجد الذي دفعته لهذه العملية."};
}  // namespace text

}  // namespace defencedata
