// The tap targets over the city, built from primitives. Each target keeps its look, its health
// bar and its tap box together; its explosion stands beside it, so that it outlives the target.
#include "city/city_sky_targets.h"

#include <string>
#include <vector>

#include "city/AnimsResCode.h"
#include "city/EnemyEasy_Man.h"
#include "city/Enemy_Easy01.h"
#include "city/FirstLoadingInMap.h"
#include "city/ResAnimMan.h"
#include "city/TopGameMan.h"
#include "city/city_data.h"
#include "platform/media/ParticleSystem.h"
#include "platform/media/Timeline.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Image.h"
#include "scenekit/SceneKit.h"
#include "scenekit/SceneUi.h"

using namespace sg;

namespace citytargets {

std::span<const PairRow> Pairs() {
    // A first-level building costs 500 to 800; a pair pays about a fifth of one at first and
    // a little more with every pair, and takes a few more taps. One pair for each area.
    static constexpr PairRow kPairs[] = {
        {2, {50, 3}, {40, 2}},  {0, {60, 3}, {50, 3}},   {1, {80, 4}, {60, 3}},
        {3, {100, 5}, {80, 4}}, {4, {120, 5}, {100, 4}},
    };
    return kPairs;
}

// Both fly low, between the area's camera and its first row of buildings: in the lower middle
// of the area view's picture, above the area bar and between the corner buttons, where they
// cover no building's tap point.
Vec3 DronePosition(int area) {
    return citydata::AreaCentre(area) + Vec3{-2.2f, 9, -20};
}

Vec3 BalloonPosition(int area) {
    return citydata::AreaCentre(area) + Vec3{2.2f, 9.5f, -20.5f};
}

}  // namespace citytargets

namespace {

using kit::Ball;
using kit::Box;
using kit::Empty;
using kit::Shape;

// From the palette the scenes share.
using style::kBarBack;
using style::kFire;
using style::kFireCore;
using style::kSmoke;

constexpr Color kDroneBody{0.22f, 0.24f, 0.20f, 1};
constexpr Color kRotor{0.12f, 0.12f, 0.12f, 1};
constexpr Color kBalloon{0.62f, 0.62f, 0.58f, 1};
constexpr Color kBasket{0.42f, 0.30f, 0.18f, 1};
constexpr Color kBarFill{0.85f, 0.20f, 0.15f, 1};
constexpr float kBarWidth = 3.0f;
constexpr float kHoverSeconds = 3.0f;

// The target's look bobs slowly in the air; its tap box stays where it is.
void Hover(GameObject& look, float rise) {
    auto* t = look.AddComponent<Timeline>();
    t->loop = true;
    t->AddKey(&look, 0, {0, 0, 0});
    t->AddKey(&look, kHoverSeconds / 2, {0, rise, 0});
    t->AddKey(&look, kHoverSeconds, {0, 0, 0});
}

void DroneLook(GameObject& look) {
    Box(look, "Body", {0, 0, 0}, {1.6f, 0.45f, 1.6f}, kDroneBody);
    for (int i = 0; i < 4; ++i) {
        const float x = i % 2 ? 1.2f : -1.2f, z = i / 2 ? 1.2f : -1.2f;
        Box(look, "Arm" + std::to_string(i), {x / 2, 0, z / 2}, {0.2f, 0.12f, 1.7f}, kRotor,
            {0, i == 0 || i == 3 ? 45.0f : -45.0f, 0});
        Shape(look, "Rotor" + std::to_string(i), PrimitiveShape::Cylinder, {x, 0.3f, z}, {1.1f, 0.03f, 1.1f},
              kRotor);
    }
}

void BalloonLook(GameObject& look) {
    Ball(look, "Envelope", {0, 0.9f, 0}, 2.4f, kBalloon);
    Box(look, "Basket", {0, -0.9f, 0}, {0.6f, 0.45f, 0.6f}, kBasket);
    Box(look, "Rope", {0, -0.35f, 0}, {0.05f, 0.8f, 0.05f}, kRotor);
}

// The explosion: a fireball that hides itself, and debris that falls and puts itself away at the
// end of its fall.
GameObject& Blast(GameObject& parent, std::string name, Vec3 at) {
    GameObject& blast = Empty(parent, std::move(name), at);
    Ball(blast, "Fireball", {0, 0, 0}, 3.2f, kFire);
    Ball(blast, "Core", {0, 0, 0}, 1.8f, kFireCore);
    Ball(blast, "Smoke", {0, 1.4f, 0}, 2.6f, kSmoke);
    auto* ps = blast.AddComponent<ParticleSystem>();
    ps->duration = ResAnimMan::kShownFor;
    ps->burstCount = 24;
    ps->startColor = kFire;
    blast.AddComponent<ResAnimMan>();
    GameObject& debris = Empty(blast, "Debris");
    for (int i = 0; i < 3; ++i)
        Box(debris, "Piece" + std::to_string(i), {-0.6f + 0.6f * i, 0, 0.3f * i}, {0.4f, 0.2f, 0.4f}, kRotor,
            {20.0f * i, 35.0f * i, 0});
    auto* fall = debris.AddComponent<Timeline>();
    fall->AddKey(&debris, 0, {0, 0, 0});
    fall->AddKey(&debris, 0.8f, {0, -6, 0}, {90, 0, 0});
    fall->AddEndEvent(debris.AddComponent<AnimsResCode>(), "HideObj");
    blast.SetActive(false);
    return blast;
}

// A target at `at`: its look, its health bar (a drawn bar with the fill image on it), its tap box.
Enemy_Easy01& Target(GameObject& parent, TopGameMan& top, GameObject& hitSound, std::string name, Vec3 at,
                     const citytargets::TargetRow& row, bool balloon) {
    GameObject& target = Empty(parent, name, at);
    GameObject& look = Empty(target, "Look");
    if (balloon)
        BalloonLook(look);
    else
        DroneLook(look);
    Hover(look, balloon ? 0.4f : 0.7f);
    const float barY = balloon ? 2.5f : 1.4f;
    Box(target, "BarBack", {0, barY, -0.02f}, {kBarWidth + 0.2f, 0.4f, 0.1f}, kBarBack);
    GameObject& bar = Box(target, "Bar", {0, barY, -0.1f}, {kBarWidth, 0.25f, 0.1f}, kBarFill);
    bar.AddComponent<Image>()->color = kBarFill;
    auto* box = target.AddComponent<BoxCollider>();
    box->size = balloon ? Vec3{2.8f, 3.6f, 2.8f} : Vec3{3.4f, 2.2f, 3.4f};
    if (balloon) box->center = {0, 0.4f, 0};

    auto* man = target.AddComponent<Enemy_Easy01>();
    man->man = &top;
    man->reward = row.reward;
    man->blood = row.taps;
    man->tempBlood = row.taps;
    man->audio1 = &hitSound;
    man->prg = &bar;
    man->gg_expload = &Blast(parent, name + "Blast", at);
    target.SetActive(false);
    return *man;
}

}  // namespace

void BuildSkyTargets(GameObject& world, TopGameMan& top) {
    kit::EnsureClip("hit", 0.3f);
    GameObject& sky = Empty(world, "SkyTargets");
    GameObject& hitSound = Empty(sky, "HitSound");
    kit::Sound(hitSound, "hit", 0.6f);

    auto* spawner = sky.AddComponent<EnemyEasy_Man>();
    const auto pairs = citytargets::Pairs();
    for (size_t i = 0; i < pairs.size(); ++i) {
        const citytargets::PairRow& p = pairs[i];
        const std::string n = kit::TwoDigits(static_cast<int>(i));
        Enemy_Easy01& drone =
            Target(sky, top, hitSound, "Drone" + n, citytargets::DronePosition(p.area), p.drone, false);
        Enemy_Easy01& balloon =
            Target(sky, top, hitSound, "Balloon" + n, citytargets::BalloonPosition(p.area), p.balloon, true);
        spawner->gg_EnemiesT1.emplace_back(&drone.gameObject());
        spawner->gg_EnemiesT2.emplace_back(&balloon.gameObject());
    }
    // The spawner never sends pair 0: it is up from the start.
    if (!spawner->gg_EnemiesT1.empty()) {
        auto* first = sky.AddComponent<FirstLoadingInMap>();
        first->objs = {spawner->gg_EnemiesT1[0], spawner->gg_EnemiesT2[0]};
    }
}
