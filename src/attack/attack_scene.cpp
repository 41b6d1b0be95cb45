// The attack scene, built from the attack's data table. Every battle map is a hidden container
// with its own world (buildings of boxes, missiles, the enemy missile, jets and walls), its four
// cameras and its own canvas (the mission menu, the timing bar, the outcome panels and the map's
// message popup). The campaign list, the store and the loading panel live on the scene's canvas
// above them. The UI is laid out for 1280x720 left to right and mirrors for right-to-left.
#include "attack/attack_scene.h"

#include <string>
#include <vector>

#include "attack/AttackGameMan.h"
#include "attack/AttackMan2.h"
#include "attack/BombMan.h"
#include "attack/CameraControllers.h"
#include "attack/CityAttackMan.h"
#include "attack/Divar.h"
#include "attack/EnemyMan2.h"
#include "attack/F35.h"
#include "attack/FollowMouse3D.h"
#include "attack/GonbadAhaninMan.h"
#include "attack/HoverOverTarget.h"
#include "attack/ManOfAllGamePlay.h"
#include "attack/PointerManAtt01.h"
#include "attack/SoundManEvents.h"
#include "attack/StoreForAttackMan.h"
#include "attack/TirMan02.h"
#include "attack/UIDragHandler.h"
#include "attack/attack_data.h"
#include "attack/buyAnimation.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Camera.h"
#include "platform/media/MeshRenderer.h"
#include "platform/media/ParticleSystem.h"
#include "platform/media/Timeline.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollContent.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMesh.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UiFactory.h"
#include "scenekit/Layout.h"
#include "scenekit/SceneKit.h"
#include "scenekit/SceneStyle.h"
#include "scenekit/SceneUi.h"
#include "scenekit/SettingsPanel.h"
#include "scenekit/TextPool.h"
#include "scenekit/TranslateMan.h"

using namespace sg;
namespace data = attackdata;
namespace words = attackdata::text;

namespace {

constexpr Color kSky{0.52f, 0.64f, 0.78f, 1};
constexpr Color kConcrete{0.62f, 0.60f, 0.56f, 1};
constexpr Color kArmour{0.30f, 0.34f, 0.30f, 1};
constexpr Color kRuin{0.26f, 0.24f, 0.22f, 1};
constexpr Color kScorch{0.14f, 0.12f, 0.11f, 1};
constexpr Color kFire{1.0f, 0.50f, 0.12f, 0.9f};
constexpr Color kFlash{1.0f, 0.88f, 0.45f, 1};
constexpr Color kSmoke{0.32f, 0.32f, 0.33f, 0.8f};
constexpr Color kGold{0.95f, 0.80f, 0.25f, 1};
constexpr Color kEnemyRed{0.75f, 0.15f, 0.12f, 1};
constexpr Color kJetGrey{0.45f, 0.48f, 0.52f, 1};
constexpr Color kGreen{0.30f, 0.80f, 0.35f, 1};
constexpr Color kBarBack{0.10f, 0.11f, 0.10f, 0.9f};
constexpr Color kCard{0.12f, 0.15f, 0.13f, 0.95f};
constexpr Color kCover{0.05f, 0.06f, 0.05f, 0.92f};
constexpr Color kGroupBack{0.20f, 0.30f, 0.24f, 1};
constexpr Color kHighlight{0.98f, 0.78f, 0.25f, 1};

// The band between the missile menu (170 reference pixels tall) and the field's nearest
// buildings, where the map's messages and its hint stand: the middle of it, from the bottom.
constexpr float kMapPopupY = 217;
// The store's message: between the tops of the cards (565 from the bottom) and the title (648).
constexpr float kStorePopupY = 606;
constexpr float kStorePopupHeight = 72;

using style::Say;

using kit::Empty;
using kit::Shape;
using kit::TwoDigits;

using kit::Ball;
using kit::Box;

// Rising smoke or flickering fire that lasts while its object is shown (a damaged or destroyed
// building): a looping stream of soft particles.
void Plume(GameObject& o, Color color, float size, bool fire) {
    auto* ps = o.AddComponent<ParticleSystem>();
    ps->loop = true;
    ps->duration = 2.0f;
    ps->startColor = color;
    ps->rateOverTime = fire ? 30.0f : 14.0f;
    ps->startLifetime = fire ? 0.7f : 2.5f;
    ps->startSpeed = fire ? 1.2f : 0.9f;
    ps->startSize = size * (fire ? 0.45f : 0.5f);
    ps->sizeOverLifetime = fire ? 0.3f : 2.6f;
    ps->colorOverLifetime = fire ? Color{1.0f, 0.6f, 0.3f, 0} : Color{1, 1, 1, 0};
    ps->spreadAngle = fire ? 20.0f : 15.0f;
    ps->emitRadius = size * 0.25f;
    ps->gravity = fire ? Vec3{0, 1.0f, 0} : Vec3{0.25f, 0.2f, 0};
    ps->worldSpace = true;
    ps->additive = fire;
}

// A burst of fire and smoke: a particle system with a few shapes, so it reads even where
// particles are not drawn. Shown to play; it plays again each time it is shown.
GameObject& Burst(GameObject& parent, std::string name, Vec3 position, float size, bool shown) {
    GameObject& fx = Empty(parent, std::move(name), position);
    auto* ps = fx.AddComponent<ParticleSystem>();
    ps->duration = 1.5f;
    ps->startColor = kFire;
    ps->burstCount = 48;
    ps->startLifetime = 1.1f;
    ps->startSpeed = size * 2.2f;
    ps->startSize = size * 0.35f;
    ps->sizeOverLifetime = 2.2f;
    ps->colorOverLifetime = {0.6f, 0.5f, 0.5f, 0};
    ps->spreadAngle = 80.0f;
    ps->gravity = {0, -2.0f, 0};
    ps->worldSpace = true;
    ps->additive = true;
    Ball(fx, "Fireball", {0, size * 0.4f, 0}, size, kFire);
    Ball(fx, "Core", {0, size * 0.4f, 0}, size * 0.55f, kFlash);
    Ball(fx, "Smoke", {size * 0.2f, size * 1.1f, 0}, size * 0.8f, kSmoke);
    fx.SetActive(shown);
    return fx;
}

// A trail behind a missile: a looping particle stream and a stretched flame.
void Trail(GameObject& missile, float length, Color flame) {
    GameObject& trail = Empty(missile, "Trail", {0, 0, -length * 0.6f});
    auto* ps = trail.AddComponent<ParticleSystem>();
    ps->loop = true;
    ps->startColor = kSmoke;
    // A stream left behind in the world, so the missile draws its path across the sky.
    ps->rateOverTime = 70.0f;
    ps->startLifetime = 0.9f;
    ps->startSpeed = 0.4f;
    ps->direction = {0, 0, -1};
    ps->spreadAngle = 12.0f;
    ps->startSize = 0.45f;
    ps->sizeOverLifetime = 3.0f;
    ps->colorOverLifetime = {1, 1, 1, 0};
    ps->worldSpace = true;
    Box(trail, "Flame", {0, 0, -length * 0.2f}, {0.35f, 0.35f, length * 0.5f}, flame);
    Box(trail, "Smoke", {0, 0, -length * 0.9f}, {0.5f, 0.5f, length}, kSmoke);
}

void Trigger(GameObject& obj, std::string tag, Vec3 size, bool rays) {
    obj.tag = std::move(tag);
    auto* box = obj.AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = size;
    box->ignoreRaycast = !rays;
}

// ---------------------------------------------------------------- clips

void RegisterClips() {
    kit::EnsureClip(data::kPurchaseClip, 0.4f);
    kit::EnsureClip(data::kLockClip, 0.3f);
    kit::EnsureClip(data::kLaunchClip, 1.2f);
    kit::EnsureClip(data::kEnemyFlightClip, 2.0f);
    kit::EnsureClip(data::kInterceptClip, 1.0f);
    kit::EnsureClip(data::kMissClip, 1.0f);
    for (const auto& c : data::SuccessClips()) kit::EnsureClip(c, 1.5f);
    for (const auto& c : data::FailClips()) kit::EnsureClip(c, 1.5f);
    for (int m = 0; m < data::MapCount(); ++m) {
        kit::EnsureClip(data::WinClip(m), 3.0f);
        kit::EnsureClip(data::LossClip(m), 3.0f);
    }
}

// ---------------------------------------------------------------- buildings

struct MapParts {
    GameObject* root = nullptr;
    AttackGameMan* man = nullptr;
    CameraControllers* cam = nullptr;
    GameObject* canvas = nullptr;
};

// A target's three looks and its two hit effects, as its EnemyMan2 links them.
struct TargetLooks {
    GameObject* intact = nullptr;
    GameObject* damaged = nullptr;
    GameObject* destroyed = nullptr;
    GameObject* heavyHit = nullptr;
    GameObject* lightHit = nullptr;
};

// The building standing (armoured ones carry plates), damaged and destroyed, and its hit effects.
TargetLooks BuildingLooks(GameObject& look, float w, float d, float h, bool armoured, bool resource) {
    GameObject& intact = Empty(look, "Intact");
    Box(intact, "Body", {0, h / 2, 0}, {w, h, d}, resource ? Color{0.70f, 0.62f, 0.42f, 1} : kConcrete);
    Box(intact, "Roof", {0, h + 0.2f, 0}, {w * 1.05f, 0.4f, d * 1.05f}, Color{0.40f, 0.38f, 0.36f, 1});
    for (int k = 0; k < 3; ++k)
        Box(intact, "Window" + std::to_string(k), {(k - 1) * w * 0.3f, h * 0.6f, -d / 2 - 0.05f},
            {w * 0.18f, h * 0.15f, 0.1f}, Color{0.20f, 0.26f, 0.32f, 1});
    if (armoured) {
        Box(intact, "Plates", {0, h * 0.45f, -d / 2 - 0.2f}, {w * 1.1f, h * 0.9f, 0.3f}, kArmour);
        Box(intact, "Dome", {0, h + 0.8f, 0}, {w * 0.6f, 1.2f, d * 0.6f}, kArmour);
    }
    if (resource)
        Shape(intact, "Tank", PrimitiveShape::Cylinder, {w * 0.3f, h + 1.4f, 0}, {1.4f, 1.0f, 1.4f}, kGold);

    GameObject& damaged = Empty(look, "Damaged");
    Box(damaged, "Body", {0, h * 0.4f, 0}, {w, h * 0.8f, d}, Color{0.50f, 0.47f, 0.43f, 1});
    Box(damaged, "Hole", {w * 0.2f, h * 0.6f, -d / 2 - 0.05f}, {w * 0.4f, h * 0.3f, 0.1f}, kScorch);
    Plume(Ball(damaged, "Smoke", {0, h + 1.0f, 0}, 2.2f, kSmoke), kSmoke, 2.2f, false);
    damaged.SetActive(false);

    GameObject& destroyed = Empty(look, "Destroyed");
    Box(destroyed, "Rubble", {0, 0.6f, 0}, {w * 1.1f, 1.2f, d * 1.1f}, kRuin, {0, 12, 4});
    Box(destroyed, "Wall", {-w * 0.3f, 1.6f, 0}, {0.4f, 3.0f, d * 0.7f}, kScorch, {0, 0, 14});
    Plume(Ball(destroyed, "Fire", {w * 0.2f, 1.2f, 0}, 1.6f, kFire), kFire, 1.6f, true);
    Plume(Ball(destroyed, "Smoke", {0, 3.5f, 0}, 3.0f, kSmoke), kSmoke, 3.0f, false);
    destroyed.SetActive(false);

    GameObject& heavy = Burst(look, "HeavyHit", {0, h / 2, 0}, std::max(w, h) * 0.9f, false);
    GameObject& light = Burst(look, "LightHit", {0, h / 2, 0}, std::max(w, h) * 0.5f, false);
    return {&intact, &damaged, &destroyed, &heavy, &light};
}

// A building of the map: its look, plinth, money gift, marker, smoke and target.
GameObject& Building(GameObject& parent, MapParts& m, int index, Vec3 at, float w, float d, float h,
                     int state, bool resource, bool flying) {
    GameObject& b = Empty(parent, "Building" + TwoDigits(index), at);
    GameObject& look = Empty(b, "Look");
    TargetLooks looks;
    if (flying) {
        GameObject& intact = Empty(look, "Intact");
        Box(intact, "Fuselage", {0, 0, 0}, {w, 1.6f, 1.8f}, kJetGrey);
        Box(intact, "Nose", {w * 0.55f, -0.1f, 0}, {w * 0.12f, 1.0f, 1.2f}, kEnemyRed);
        Box(intact, "Wings", {-0.3f, 0, 0}, {w * 0.35f, 0.25f, d}, kJetGrey);
        Box(intact, "Tail", {-w * 0.42f, 1.1f, 0}, {1.2f, 2.0f, 0.3f}, kEnemyRed);
        GameObject& damaged = Empty(look, "Damaged");
        Box(damaged, "Fuselage", {0, 0, 0}, {w, 1.6f, 1.8f}, kScorch);
        Ball(damaged, "Smoke", {-w * 0.4f, 0.6f, 0}, 1.8f, kSmoke);
        damaged.SetActive(false);
        GameObject& destroyed = Empty(look, "Destroyed");
        Ball(destroyed, "Fireball", {0, 0, 0}, 3.0f, kFire);
        destroyed.SetActive(false);
        GameObject& heavy = Burst(look, "HeavyHit", {}, 3.0f, false);
        GameObject& light = Burst(look, "LightHit", {}, 1.8f, false);
        looks = {&intact, &damaged, &destroyed, &heavy, &light};
    } else {
        looks = BuildingLooks(look, w, d, h, state < 0, resource);
    }
    if (flying)
        Empty(b, "Plinth");  // a jet stands on nothing; the building keeps the same parts
    else
        Box(b, "Plinth", {0, 0.05f, 0}, {w + 1.5f, 0.1f, d + 1.5f}, Color{0.35f, 0.33f, 0.30f, 1});
    GameObject& prize = Empty(b, "Prize", {0, h + 3.0f, 0});
    GameObject& number = Empty(prize, "Number");
    auto* tm = number.AddComponent<TextMesh>();
    tm->color = kGold;
    tm->characterSize = 2.0f;
    Ball(prize, "Coin", {0, -1.4f, 0}, 1.0f, kGold);
    prize.SetActive(false);
    Ball(b, "Marker", {0, h + 2.0f, 0}, 0.6f, resource ? kGold : kEnemyRed);
    GameObject& smoke = Empty(b, "Smoke", {0, h, 0});
    smoke.SetActive(false);

    // The target: its trigger covers the body, and the missile flies to its middle.
    GameObject& target = Empty(b, "Target", {0, flying ? 0 : h / 2, 0});
    Trigger(target, "Enemy01", flying ? data::kJetAimBox : Vec3{w, h, d}, true);
    auto* enemy = target.AddComponent<EnemyMan2>();
    enemy->manmanman = m.man;
    enemy->enemyState = state;
    enemy->gg_Parent = &look;
    enemy->looks = {looks.intact, looks.damaged, looks.destroyed};
    enemy->heavyHit = looks.heavyHit;
    enemy->lightHit = looks.lightHit;
    enemy->gg_resourcePrize = &prize;
    enemy->gg_resourceNumber = &number;
    enemy->isResBuilding = resource;
    m.man->buildings.push_back(&b);
    m.man->targets.push_back(enemy);
    return b;
}

// ---------------------------------------------------------------- the map's world

void World(GameObject& root, MapParts& m, const data::MapRow& row) {
    GameObject& buildings = Empty(root, "Buildings");
    int index = 0;
    for (const auto& t : row.targets)
        Building(buildings, m, index++, {t.x, 0, t.z}, t.width, t.depth, t.height, t.state, t.resource,
                 false);
    std::vector<F35*> jets;
    for (const auto& j : row.jets) {
        GameObject& jet = Building(buildings, m, index++, {j.startX, j.height, j.z}, data::kJetLength,
                                   data::kJetSpan, 2, 0, false, true);
        // A jet flies along its own x axis: one whose bomb lies to the left is turned round.
        if (j.bombX < j.startX) jet.SetLocalEulerAngles({0, 180, 0});
        // The same box as the jet's target, so that the missile that hits the target (and stops
        // there) touches the jet too and stops it.
        Trigger(jet, "EnemyJet", data::kJetAimBox, false);
        auto* f35 = jet.AddComponent<F35>();
        f35->GaameObject = &jet;
        f35->Speed = j.speed;
        f35->man = m.man;
        jets.push_back(f35);
    }

    GameObject& missiles = Empty(root, "Missiles");
    auto rows = data::Missiles();
    for (int t = 0; t < data::kMissileTypes; ++t) {
        const auto& mr = rows[t];
        const Vec3 pad = data::kLaunchPad + Vec3{(t - 2) * data::kPadSpacing, 0, 0};
        Box(missiles, "Pad" + TwoDigits(t), pad - Vec3{0, 1.8f, 0}, {2.5f, 0.4f, 2.5f},
            Color{0.3f, 0.3f, 0.3f, 1});
        GameObject& missile = Empty(missiles, "Missile" + TwoDigits(t), pad);
        Shape(missile, "Body", PrimitiveShape::Cylinder, {}, {0.5f, mr.length / 2, 0.5f}, mr.color,
              {90, 0, 0});
        Ball(missile, "Nose", {0, 0, mr.length / 2}, 0.55f, mr.warhead == data::kHeavy ? kEnemyRed : kFlash);
        Trail(missile, mr.length, kFire);
        GameObject& head = Empty(missile, "Warhead", {0, 0, mr.length / 2});
        head.tag = "Tir01";
        auto* sphere = head.AddComponent<SphereCollider>();
        sphere->isTrigger = true;
        sphere->radius = 0.6f;
        sphere->ignoreRaycast = true;
        auto* bomb = head.AddComponent<BombMan>();
        bomb->warheadType = mr.warhead;
        bomb->gg_Parent = &missile;
        auto* mover = missile.AddComponent<TirMan02>();
        mover->speed = mr.speed;
        kit::Sound(missile, data::kLaunchClip);
        missile.SetActive(false);
        m.man->Missles.push_back(&missile);
    }

    GameObject& cameras = Empty(root, "Cameras");
    auto camera = [&](std::string name, Vec3 at, Vec3 euler, bool shown) -> GameObject& {
        GameObject& c = Empty(cameras, std::move(name), at);
        c.SetLocalEulerAngles(euler);
        kit::CameraOn(c, kSky).depth = 1;
        c.SetActive(shown);
        return c;
    };
    GameObject& sub = camera("SubCam", data::kOpeningCamera, data::kOpeningCameraEuler, true);
    GameObject& main1 = camera("MainCam1", data::kBattleCamera, data::kBattleCameraEuler, false);
    GameObject& main2 = camera("MainCam2", data::kWinCamera, data::kWinCameraEuler, false);
    GameObject& main3 = camera("MainCam3", data::kLossCamera, data::kLossCameraEuler, false);
    auto* opening = cameras.AddComponent<AttackMan2>();
    opening->MainCam = &main1;
    opening->SubCam = &sub;
    m.cam = main1.AddComponent<CameraControllers>();
    m.cam->zoomSpeed = data::kZoomSpeed;
    m.man->MainCam1 = &main1;
    m.man->MainCam2 = &main2;
    m.man->MainCam3 = &main3;
    m.man->cam_man = m.cam;

    GameObject& soundsObj = Empty(cameras, "EventSounds");
    auto* sounds = soundsObj.AddComponent<SoundManEvents>();
    sounds->event_audio = &kit::Sound(soundsObj);
    sounds->fire_missle_success_sounds = data::SuccessClips();
    sounds->fire_missle_lost_sounds = data::FailClips();
    for (int k = 0; k < data::MapCount(); ++k) {
        sounds->level_win_sounds.push_back(data::WinClip(k));
        sounds->level_lost_sounds.push_back(data::LossClip(k));
    }
    m.cam->audioMan = sounds;

    GameObject& enemy = Empty(root, "Enemy");
    GameObject& launch = Empty(enemy, "LaunchPoint", row.enemyStart);
    GameObject& base = Empty(enemy, "PlayerTarget", data::kPlayerBase);
    Trigger(base, "PlayerTarget", {8, 4, 4}, false);
    GameObject& impact = Burst(base, "Explosion", {}, 6.0f, false);
    Box(base, "Bunker", {0, -0.2f, 0}, {8, 1.6f, 3}, Color{0.36f, 0.40f, 0.30f, 1});
    Shape(base, "Radar", PrimitiveShape::Cylinder, {3, 1.2f, 0}, {0.6f, 1.0f, 0.6f},
          Color{0.5f, 0.5f, 0.5f, 1});
    GameObject& foe = Empty(enemy, "EnemyMissile", row.enemyStart);
    foe.tag = "EnemyMissile";
    auto* tap = foe.AddComponent<SphereCollider>();
    tap->isTrigger = true;
    tap->radius = 2.5f;
    Shape(foe, "Body", PrimitiveShape::Cylinder, {}, {0.9f, 2.2f, 0.9f}, kEnemyRed, {90, 0, 0});
    Ball(foe, "Nose", {0, 0, 2.2f}, 1.0f, kScorch);
    Trail(foe, 4.0f, kFire);
    GameObject& flight = Empty(foe, "FlightSound");
    auto& flightSound = kit::Sound(flight, data::kEnemyFlightClip);
    flightSound.loop = true;
    flightSound.playOnAwake = true;
    flight.SetActive(false);
    auto* gonbad = foe.AddComponent<GonbadAhaninMan>();
    gonbad->FirstPos = &launch;
    gonbad->timer = row.enemyTimer;
    gonbad->speed = row.enemySpeed;
    gonbad->gg_audio = &flight;
    gonbad->explosion = &impact;
    gonbad->exp_audio = &kit::Sound(foe, data::kInterceptClip);
    gonbad->man = m.man;

    GameObject& ground = Empty(root, "Ground");
    Shape(ground, "Field", PrimitiveShape::Plane, {0, 0, 10}, {16, 1, 12}, row.ground);
    Box(ground, "Road", {0, 0.02f, 2}, {120, 0.04f, 4}, Color{0.22f, 0.22f, 0.23f, 1});
    for (int k = 0; k < 6; ++k)
        Box(ground, "Hill" + TwoDigits(k), {-70.0f + k * 28, 4, 75}, {26, 8 + (k % 3) * 5.0f, 12},
            Color{row.ground.r * 0.8f, row.ground.g * 0.8f, row.ground.b * 0.8f, 1});

    GameObject& extras = Empty(root, "Extras");
    int wall = 0;
    for (const auto& j : row.jets) {
        // The triggers sit on unscaled objects, so their sizes are world sizes: each only as tall
        // and deep as its own jet's path, so that no other jet's path touches it.
        GameObject& bomb = Empty(extras, "Bomb" + TwoDigits(wall), {j.bombX, j.height, j.z});
        Ball(bomb, "Look", {}, 1.6f, kEnemyRed);
        Trigger(bomb, "Bom", {2.5f, 3, 3}, false);
        const float past = j.bombX < j.startX ? -6.0f : 6.0f;  // the wall stands beyond the bomb
        // The wall is a tower from the ground up through the jet's path.
        GameObject& divar = Empty(extras, "Divar" + TwoDigits(wall), {j.bombX + past, 0, j.z});
        const float tower = j.height + 3;
        Box(divar, "Look", {0, tower / 2, 0}, {1.2f, tower, 3}, Color{0.5f, 0.45f, 0.4f, 1});
        Trigger(divar, "Wall", {1.2f, 6, 4}, false);
        divar.GetComponent<BoxCollider>()->center = {0, j.height, 0};
        divar.AddComponent<Divar>()->man = m.man;
        jets[wall]->gg_bomb = &bomb;
        ++wall;
    }
    GameObject& lost = Empty(extras, "LostMissile", data::kLaunchPad + Vec3{0, 6, 8});
    auto& lostSound = kit::Sound(lost, data::kMissClip);
    lostSound.playOnAwake = true;
    GameObject& burst = Burst(lost, "Burst", {}, 3.0f, false);
    Ball(lost, "Spark", {}, 0.8f, kFlash);
    lost.SetActive(false);
    m.cam->lostObjEff = &lost;
    m.cam->lostObjBurst = &burst;
}

// ---------------------------------------------------------------- the map's canvas

GameObject& Banner(GameObject& canvas, std::string name, const data::Words& text, Color color) {
    Image& img = ui::Picture(canvas, std::move(name), {0, 120}, {420, 90}, color, "rounded");
    ui::Label(img.gameObject(), "Text", Say(text), {0, 0}, {400, 80}, 44, style::kText, style::RightToLeft());
    kit::PassPresses(img.gameObject());
    img.gameObject().SetActive(false);
    return img.gameObject();
}

GameObject& OutcomePanel(GameObject& canvas, MapParts& m, std::string name, const data::Words& title,
                         bool win) {
    const kit::Layout L;
    GameObject* card = nullptr;
    GameObject& panel = kit::Popup(canvas, std::move(name), {620, 380}, card);
    L.Caption(*card, "Title", Say(title), {0, 120}, {560, 80}, 54, win ? kHighlight : style::kText);
    if (win) {
        L.Caption(*card, "PrizeCaption", Say(words::kPrize), L.P(-120, 20), {220, 60}, style::kBodySize,
                  style::kText);
        Text& money = L.Caption(*card, "Money", style::Digits(0), L.P(100, 20), {220, 60}, 40, kGold);
        m.man->txt_Money = &money.gameObject();
    }
    L.Press(*card, "Back", Say(words::kBackToList), {0, -120}, {360, 76}, style::kAccent, style::kButtonSize,
            m.man, "GoToMenu");
    return panel;
}

// The aim pointer: a marker that floats under the finger, with no collider, so the aim ray
// passes it by.
void PointerTemplate(GameObject& p) {
    Ball(p, "Ring", {}, 1.6f, Color{1.0f, 0.3f, 0.2f, 0.8f});
    Ball(p, "Dot", {}, 0.6f, kFlash);
    auto* hover = p.AddComponent<HoverOverTarget>();
    hover->requiredHoldTime = data::kHoldToLock;
    hover->soundClip = data::kLockClip;
    hover->audioSource = &kit::Sound(p);
    p.AddComponent<FollowMouse3D>()->distanceFromCamera = data::kPointerDistance;
}

void TimingBar(GameObject& canvas, MapParts& m) {
    const float w = data::kBarWidth;
    Image& bar = ui::Picture(canvas, "TimingBar", {0, 240}, {w + 20, 46}, kBarBack, "rounded");
    const float g0 = w * (data::kGreenFrom / data::kBarSeconds),
                g1 = w * (data::kGreenTo / data::kBarSeconds);
    ui::Picture(bar.gameObject(), "Green", {-w / 2 + (g0 + g1) / 2, 0}, {g1 - g0, 34}, kGreen);
    Image& marker = ui::Picture(bar.gameObject(), "Marker", {-w / 2, 0}, {10, 44}, style::kText);
    auto* pointer = marker.gameObject().AddComponent<PointerManAtt01>();
    pointer->travelFrom = -w / 2;
    pointer->travelTo = w / 2;
    auto* timeline = bar.gameObject().AddComponent<Timeline>();
    timeline->duration = data::kBarSeconds;
    timeline->AddEvent(data::kGreenFrom, pointer, "GreenEnter");
    timeline->AddEvent(data::kGreenTo, pointer, "GreenExit");
    timeline->AddEndEvent(pointer, "EndTimer");
    kit::PassPresses(bar.gameObject());
    bar.gameObject().SetActive(false);
    m.cam->gg_Prog = &bar.gameObject();
}

void MissionMenu(GameObject& canvas, MapParts& m) {
    const kit::Layout L;
    Image& menu =
        ui::Picture(canvas, "Menu", {0, 0}, {1280, 170}, Color{0.05f, 0.06f, 0.05f, 0.75f}, {}, {0.5f, 0});
    menu.gameObject().GetComponent<UIRect>()->pivot = {0.5f, 0};
    kit::StretchWide(menu.gameObject());
    auto rows = data::Missiles();
    for (int t = 0; t < data::kMissileTypes; ++t) {
        Image& frame = ui::Picture(menu.gameObject(), "Type" + TwoDigits(t), L.P(-440 + t * 170, 0),
                                   {156, 140}, kHighlight, "rounded");
        GameObject& button = frame.gameObject();
        ui::Picture(button, "Face", {0, 0}, {144, 128}, kCard, "rounded");
        L.Caption(button, "Name", Say(rows[t].name), {0, 34}, {140, 40}, 24, style::kText);
        L.Caption(button, "Kind", rows[t].warhead == data::kHeavy ? "■■" : "■", {0, 0}, {140, 30}, 20,
                  rows[t].color);
        Text& count = L.Caption(button, "Count", style::Digits(0), {0, -36}, {140, 44}, 34, kGold);
        auto* press = button.AddComponent<Button>();
        press->AddOnClick(m.man, "SelectMissle", {std::to_string(t)});
        auto* drag = button.AddComponent<UIDragHandler>();
        drag->pointerTemplate = PointerTemplate;
        drag->cam = m.cam;
        drag->man = m.man;
        drag->missleId = t;
        m.man->MissleNumber_txt.push_back(&count.gameObject());
        m.man->MissleNumber.push_back(0);
        m.man->MissleNumber_using.push_back(0);
    }
    L.Press(menu.gameObject(), "Help", Say(words::kHelp), L.P(560, 35), {120, 60}, style::kSecondary, 24,
            m.man, "ShowHelp");
    menu.gameObject().SetActive(false);
    m.man->gg_menu = &menu.gameObject();
}

void MapCanvas(GameObject& root, MapParts& m, const data::MapRow& row, int map) {
    const kit::Layout L;
    GameObject& canvas = root.AddChild("Canvas");
    canvas.AddComponent<UIRect>();
    canvas.AddComponent<Canvas>()->sortingOrder = 2;
    m.canvas = &canvas;
    // The map's message popup. It sits just above the missile menu, under the field,
    // so that a message covers neither the missile buttons nor a target, and presses go through
    // it: a warning never stands between the player and the missile it calls for.
    GameObject& popup = kit::MessagePopup(canvas);
    popup.GetComponent<UIRect>()->anchoredPosition = {0, kMapPopupY};
    kit::PassPresses(popup);
    m.man->MassageManGp = &popup;

    // Top: the map's name, the targets destroyed and the interceptors.
    Image& top = ui::Picture(canvas, "Progress", {0, -10}, {760, 110}, Color{0.05f, 0.06f, 0.05f, 0.75f},
                             "rounded", {0.5f, 1});
    top.gameObject().GetComponent<UIRect>()->pivot = {0.5f, 1};
    L.Caption(top.gameObject(), "Name", Say(row.name) + " (" + style::Digits(map + 1) + ")", L.P(-200, 28),
              {340, 44}, 28, style::kText, L.Lead());
    L.Caption(top.gameObject(), "DestroyedCaption", Say(words::kDestroyed), L.P(-280, -22), {140, 40}, 22,
              style::kText);
    Text& destroyed =
        L.Caption(top.gameObject(), "Destroyed", style::Digits(0), L.P(-190, -22), {60, 40}, 30, kGold);
    L.Caption(top.gameObject(), "Slash", "/", L.P(-150, -22), {30, 40}, 30, style::kText);
    Text& all =
        L.Caption(top.gameObject(), "All", style::Digits(0), L.P(-115, -22), {60, 40}, 30, style::kText);
    ui::Picture(top.gameObject(), "BarBack", L.P(40, -22), {220, 22}, kBarBack);
    Image& fill = kit::FillBar(top.gameObject(), "Bar", L.P(40, -22), {216, 18}, kGreen);
    L.Caption(top.gameObject(), "InterceptorCaption", Say(words::kInterceptors), L.P(220, 28), {200, 40}, 22,
              style::kText);
    Text& def =
        L.Caption(top.gameObject(), "Interceptors", style::Digits(0), L.P(220, -22), {80, 40}, 34, kGold);
    kit::PassPresses(top.gameObject());
    m.man->txt_destroied = &destroyed.gameObject();
    m.man->txt_all_buildings = &all.gameObject();
    m.man->img_prg_win = &fill.gameObject();

    MissionMenu(canvas, m);
    TimingBar(canvas, m);
    m.cam->gg_succ = &Banner(canvas, "Success", words::kHit, Color{0.15f, 0.45f, 0.20f, 0.9f});
    m.cam->gg_loos = &Banner(canvas, "Missed", words::kMissed, Color{0.55f, 0.15f, 0.12f, 0.9f});

    Image& hint =
        ui::Picture(canvas, "Helper", {0, kMapPopupY}, {560, 60}, Color{0, 0, 0, 0.6f}, "rounded", {0.5f, 0});
    L.Caption(hint.gameObject(), "Text", Say(words::kHint), {0, 0}, {540, 56}, 26, style::kHint);
    kit::PassPresses(hint.gameObject());
    hint.gameObject().SetActive(false);
    m.man->Helper = &hint.gameObject();

    GameObject* card = nullptr;
    GameObject& help = kit::Popup(canvas, "Helpers", {720, 360}, card);
    L.Caption(*card, "Title", Say(words::kHelp), {0, 130}, {600, 60}, 40, style::kText);
    L.Caption(*card, "Body", Say(words::kHelpBody), {0, 10}, {640, 180}, 26, style::kText);
    L.Press(*card, "Close", Say(words::kClose), {0, -130}, {220, 64}, style::kAccent, style::kButtonSize,
            m.man, "HideHelp");
    m.man->gg_helpers = &help;

    m.man->winPanel = &OutcomePanel(canvas, m, "WinPanel", words::kWon, true);
    m.man->lostPanel = &OutcomePanel(canvas, m, "LostPanel", words::kLost, false);

    // The enemy missile's interceptor count is on the top bar.
    if (auto* gonbad = root.GetComponentInChildren<GonbadAhaninMan>(true))
        gonbad->txt_def_missle = &def.gameObject();
}

// One battle map in its hidden container, at the scene's root or under `parent`. A campaign
// map comes with its free missiles; an operation's missiles are the ones its task gives.
MapParts BattleMap(Scene& scene, GameObject* parent, int map, bool campaign) {
    const data::MapRow& row = data::Maps()[map];
    GameObject& container = scene.CreateObject(AttackMapName(map), parent);
    MapParts m;
    GameObject& root = container.AddChild("Root");
    m.root = &root;
    m.man = root.AddComponent<AttackGameMan>();
    World(root, m, row);
    MapCanvas(root, m, row, map);
    if (campaign && !m.man->MissleNumber.empty()) m.man->MissleNumber[0] = row.freeMissiles;
    container.SetActive(false);
    return m;
}

// ---------------------------------------------------------------- the campaign list

struct ListParts {
    ManOfAllGamePlay* all = nullptr;
    StoreForAttackMan* store = nullptr;
    CityAttackMan* groups = nullptr;
};

void PositionList(GameObject& canvas, ListParts& p) {
    const kit::Layout L;
    Image& poses = ui::Backdrop(canvas, "Positions", Color{0.10f, 0.14f, 0.12f, 1});
    p.store->gg_poses = &poses.gameObject();
    L.Caption(poses.gameObject(), "Title", Say(words::kOperationsMap), {0, -40}, {700, 70}, 48, style::kText,
              sg::TextAnchor::MiddleCenter, {0.5f, 1});

    GameObject& view = ui::Box(poses.gameObject(), "List", L.P(90, -30), {880, 560});
    view.AddComponent<ScrollContent>();
    GameObject& content = ui::Box(view, "Content", {0, 0}, {880, 7000}, {0.5f, 1});
    content.GetComponent<UIRect>()->pivot = {0.5f, 1};
    p.groups->scrollItems = &content;
    float top = 0;
    std::vector<GameObject*> groupObjects;
    for (int g = 0; g < data::kGroups; ++g) {
        const float h = data::kGroupHeights[g];
        Image& back = ui::Picture(content, "Group" + TwoDigits(g), {0, -top}, {860, h - 20}, kGroupBack,
                                  "panel", {0.5f, 1});
        back.gameObject().GetComponent<UIRect>()->pivot = {0.5f, 1};
        L.Caption(back.gameObject(), "Name", Say(words::kGroup) + " " + style::Digits(g + 1), {0, -40},
                  {600, 60}, 36, style::kText, sg::TextAnchor::MiddleCenter, {0.5f, 1});
        GameObject& group = ui::Box(back.gameObject(), "Positions", {0, 0}, {860, h - 20}, {0.5f, 1});
        group.GetComponent<UIRect>()->pivot = {0.5f, 1};
        group.SetActive(g == 0);
        groupObjects.push_back(&group);
        p.groups->gg_cityItem.push_back(&group);
        top += h;
    }
    for (int level : data::kGroupThresholds) p.groups->levelIdReset.push_back(level);
    p.groups->color = data::kPassedGroup;

    std::vector<int> inGroup(data::kGroups, 0);
    for (int map = 0; map < data::MapCount(); ++map) {
        const int g = data::GroupOf(map);
        const int k = inGroup[g]++;
        GameObject& group = *groupObjects[g];
        const Vec2 at = L.P(k % 2 == 0 ? -200.0f : 200.0f, -150.0f - k * 190.0f);
        Button& item = L.Press(
            group, "Item" + TwoDigits(map),
            Say(words::kPosition) + " " + style::Digits(map + 1) + ": " + Say(data::Maps()[map].name), at,
            {400, 150}, style::kSecondary, 26, p.store, "OpenPos", {std::to_string(map)}, {0.5f, 1});
        GameObject& o = item.gameObject();
        L.Caption(o, "Number", style::Digits(map + 1), L.P(-170, 50), {50, 40}, 30, kGold);
        Ball(o, "Pin", {}, 0.1f, kEnemyRed).SetActive(false);  // the world pin belongs to the region map
        Image& done = ui::Picture(o, "Done", L.P(160, 50), {110, 36}, kGreen, "rounded");
        L.Caption(done.gameObject(), "Text", Say(words::kPlayed), {0, 0}, {100, 34}, 22, style::kDarkText);
        done.gameObject().SetActive(false);
        GameObject& progress = ui::Box(o, "Progress", {0, -45}, {380, 50});
        Text& targets =
            L.Caption(progress, "Targets", style::Digits(0), L.P(-150, 0), {50, 40}, 26, style::kText);
        L.Caption(progress, "Slash", "/", L.P(-115, 0), {20, 40}, 26, style::kText);
        Text& destroyed =
            L.Caption(progress, "Destroyed", style::Digits(0), L.P(-85, 0), {50, 40}, 26, kGold);
        ui::Picture(progress, "BarBack", L.P(60, 0), {200, 18}, kBarBack);
        GameObject& barHolder = ui::Box(progress, "Bar", L.P(60, 0), {200, 18});
        Image& fill = kit::FillBar(barHolder, "Fill", {0, 0}, {196, 14}, kGreen);
        kit::PassPresses(progress);
        progress.SetActive(false);
        p.all->mapsListItem.push_back(&o);
        p.all->mapsListParts.push_back({&done.gameObject(), &progress, &targets.gameObject(),
                                        &destroyed.gameObject(), &fill.gameObject()});
    }

    // The list's menu: back to the main menu, the story, and the maps.
    Image& side = ui::Picture(poses.gameObject(), "Menu", L.P(-530, -30), {200, 520}, kCard, "panel");
    GameObject& menu = side.gameObject();
    p.all->Manmenu = &menu;
    L.Press(menu, "MainMenu", Say(words::kMenu), {0, 190}, {170, 64}, style::kAccent, 24, p.all, "GoToMenu");
    L.Press(menu, "Story", Say(words::kWordGame), {0, 105}, {170, 64}, style::kSecondary, 24, p.all,
            "GoToQaza");
    L.Press(menu, "RegionMap", Say(words::kRegionMap), {0, 20}, {170, 64}, style::kSecondary, 22, p.all,
            "ShowMap");
    L.Press(menu, "CountryMap", Say(words::kCountryMap), {0, -65}, {170, 64}, style::kSecondary, 22, p.all,
            "ShowMapOfIran");
    L.Press(menu, "OlderGame", Say(words::kOlderGame), {0, -150}, {170, 64}, style::kSecondary, 22, p.all,
            "OpenUrlOldGame");

    GameObject* card = nullptr;
    GameObject& region = kit::Popup(canvas, "RegionMap", {900, 560}, card);
    for (int map = 0; map < data::MapCount(); ++map) {
        Image& dot =
            ui::Picture(*card, "Pin" + TwoDigits(map), L.P(-340 + map * 95.0f, -120 + (map % 3) * 110.0f),
                        {30, 30}, kEnemyRed, "rounded");
        L.Caption(dot.gameObject(), "Name", Say(data::Maps()[map].name), {0, -32}, {160, 30}, 18,
                  style::kText);
    }
    L.Press(*card, "Close", Say(words::kClose), {0, -240}, {200, 60}, style::kAccent, 24, p.all, "HideMap");
    p.all->MapGg = &region;
    p.all->gg_map = &region;
    GameObject& country = kit::Popup(canvas, "CountryMap", {900, 560}, card);
    Image& land = ui::Picture(*card, "Land", {0, 20}, {700, 420}, Color{0.45f, 0.52f, 0.35f, 1}, "rounded");
    L.Caption(land.gameObject(), "Name", Say(words::kCountryMap), {0, 0}, {600, 60}, 36, style::kText);
    L.Press(*card, "Close", Say(words::kClose), {0, -240}, {200, 60}, style::kAccent, 24, p.all,
            "HideMapOfIran");
    p.all->MapOfIran = &country;
}

void Store(GameObject& canvas, ListParts& p, TranslateMan* tm) {
    const kit::Layout L;
    StoreForAttackMan* s = p.store;
    Image& panel = ui::Backdrop(canvas, "Store", Color{0.09f, 0.11f, 0.10f, 1});
    GameObject& store = panel.gameObject();
    s->gg_store = &store;
    Text& title = L.Caption(store, "Title", "", {0, -40}, {600, 64}, 44, style::kText,
                            sg::TextAnchor::MiddleCenter, {0.5f, 1});
    tm->allTexts.push_back(&title.gameObject());  // label 0: missiles
    L.Caption(store, "GloryCaption", style::Text(TextPool::kLabelGlory), L.P(-560, -40), {120, 40}, 24,
              style::kText, sg::TextAnchor::MiddleCenter, {0.5f, 1});
    Text& glory = L.Caption(store, "Glory", style::Digits(0), L.P(-460, -40), {100, 40}, 30, kGold,
                            sg::TextAnchor::MiddleCenter, {0.5f, 1});
    L.Caption(store, "MoneyCaption", style::Text(TextPool::kLabelMoney), L.P(360, -40), {120, 40}, 24,
              style::kText, sg::TextAnchor::MiddleCenter, {0.5f, 1});
    Text& money = L.Caption(store, "Money", style::Digits(0), L.P(480, -40), {140, 40}, 30, kGold,
                            sg::TextAnchor::MiddleCenter, {0.5f, 1});
    s->text_glory = &glory.gameObject();
    s->text_money = &money.gameObject();

    auto rows = data::Missiles();
    for (int t = 0; t < data::kMissileTypes; ++t) {
        Image& cardImg =
            ui::Picture(store, "Card" + TwoDigits(t), L.P(-480 + t * 200.0f, 40), {186, 330}, kCard, "panel");
        GameObject& card = cardImg.gameObject();
        L.Caption(card, "Name", Say(rows[t].name), {0, 130}, {170, 44}, 28, style::kText);
        Shape(card, "Icon", PrimitiveShape::Quad, {}, {0.01f, 0.01f, 0.01f}, rows[t].color).SetActive(false);
        ui::Picture(card, "Picture", {0, 60}, {40, 100}, rows[t].color, "rounded");
        L.Caption(card, "Kind", rows[t].warhead == data::kHeavy ? "■■" : "■", {0, 0}, {170, 30}, 22,
                  rows[t].color);
        L.Caption(card, "Price", style::Digits(rows[t].gloryPrice) + " " + style::Text(TextPool::kLabelGlory),
                  {0, -35}, {170, 36}, 22, kGold);
        L.Press(card, "Buy", Say(words::kBuy), {0, -85}, {150, 54}, style::kAccent, 24, s, "BuyMissle",
                {std::to_string(t)});
        Image& item = ui::Picture(card, "Item", {0, -140}, {150, 40}, Color{0.1f, 0.3f, 0.15f, 1}, "rounded");
        ui::Picture(item.gameObject(), "Icon", L.P(-55, 0), {20, 30}, rows[t].color);
        L.Caption(item.gameObject(), "Caption", "×", L.P(-20, 0), {30, 36}, 24, style::kText);
        Text& count =
            L.Caption(item.gameObject(), "Count", style::Digits(0), L.P(30, 0), {70, 36}, 28, kGold);
        kit::PassPresses(item.gameObject());
        item.gameObject().SetActive(false);
        s->MissleItems.push_back(&item.gameObject());
        s->MissleCounts.push_back(&count.gameObject());
        s->costs.push_back(rows[t].gloryPrice);

        // The launch line covers its missile until it is bought.
        Image& cover = ui::Picture(card, "Line", {0, 0}, {186, 330}, kCover, "panel");
        L.Caption(cover.gameObject(), "Title", Say(words::kLine) + " " + style::Digits(t + 1), {0, 60},
                  {170, 80}, 26, style::kText);
        L.Caption(cover.gameObject(), "Price",
                  style::Digits(data::kLinePrices[t]) + " " + style::Text(TextPool::kLabelMoney), {0, 0},
                  {170, 40}, 22, kGold);
        L.Press(cover.gameObject(), "Buy", Say(words::kBuy), {0, -70}, {150, 54}, style::kSecondary, 24, s,
                "BuyCreateLine", {std::to_string(t)});
        s->CreateLineObjItems.push_back(&cover.gameObject());
        s->CreateLineCosts.push_back(data::kLinePrices[t]);
    }

    Image& defCard = ui::Picture(store, "Interceptors", L.P(-300, -230), {520, 110}, kCard, "panel");
    L.Caption(defCard.gameObject(), "Title", Say(words::kInterceptors), L.P(-170, 20), {170, 40}, 26,
              style::kText);
    L.Caption(defCard.gameObject(), "Price",
              style::Digits(data::kInterceptorPrice) + " " + style::Text(TextPool::kLabelGlory),
              L.P(-170, -25), {170, 36}, 22, kGold);
    Text& defCount =
        L.Caption(defCard.gameObject(), "Count", style::Digits(0), L.P(0, 0), {80, 50}, 34, kGold);
    s->txt_def_number = &defCount.gameObject();
    Image& battery = ui::Picture(defCard.gameObject(), "Battery", L.P(70, 0), {50, 50}, kGreen, "rounded");
    battery.gameObject().SetActive(false);
    s->SayadOb = &battery.gameObject();
    L.Press(defCard.gameObject(), "Buy", Say(words::kBuy), L.P(180, 0), {140, 60}, style::kAccent, 24, s,
            "Padafnd");

    L.Press(store, "Back", Say(words::kBack), L.P(-540, 40), {150, 56}, style::kSecondary, style::kButtonSize,
            s, "BackFromStore", {}, {0.5f, 0});
    Button& start =
        L.Press(store, "Start", "", L.P(480, -230), {260, 84}, style::kAccent, 36, s, "ShowGamePlay");
    tm->allTexts.push_back(&kit::LabelOf(start).gameObject());  // label 1: launch
    start.gameObject().SetActive(false);
    s->gg_btn_attack = &start.gameObject();

    Image& hint = ui::Picture(store, "Hint", L.P(200, -160), {420, 50}, Color{0, 0, 0, 0.6f}, "rounded");
    L.Caption(hint.gameObject(), "Text", Say(words::kStoreHint), {0, 0}, {400, 46}, 22, style::kHint);
    kit::PassPresses(hint.gameObject());
    s->Helpers.push_back(&hint.gameObject());

    // The purchase flash, made last so that it draws above every card; the store lays it over
    // the card of what was bought, and it hides itself when its clip ends.
    Image& flash = ui::Picture(store, "BuyFlash", {0, 0}, {186, 330}, Color{1, 0.9f, 0.5f, 0.35f}, "rounded");
    auto* anim = flash.gameObject().AddComponent<buyAnimation>();
    auto* clip = flash.gameObject().AddComponent<Timeline>();
    clip->duration = 0.5f;
    clip->AddEndEvent(anim, "deActive");
    kit::PassPresses(flash.gameObject());
    flash.gameObject().SetActive(false);
    s->gg_buyFlash = &flash.gameObject();

    // The purchase sound plays as the store hides for the mission, so it sits on the managers.
    s->audio = &kit::Sound(s->gameObject(), data::kPurchaseClip);
    store.SetActive(false);
}

}  // namespace

const char* AttackMapName(int map) {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (int i = 0; i < 64; ++i) n.push_back("Map" + TwoDigits(i));
        return n;
    }();
    return map >= 0 && map < 64 ? names[map].c_str() : "";
}

ManOfAllGamePlay& BuildAttackPlay(Scene& scene, GameObject* parent, const char* mode) {
    RegisterClips();
    const bool campaign = std::string(mode) == ManOfAllGamePlay::kCampaign;
    // The maps come first, so that a map's active camera is the scene's main camera once the map
    // is shown; a camera the caller adds later serves its own screens.
    std::vector<MapParts> maps;
    for (int map = 0; map < data::MapCount(); ++map) maps.push_back(BattleMap(scene, parent, map, campaign));

    GameObject& managers = scene.CreateObject("ManOfAllGamePlay");
    auto* all = managers.AddComponent<ManOfAllGamePlay>();
    all->type = mode;
    auto* store = managers.AddComponent<StoreForAttackMan>();
    all->storeMan = store;
    store->gpAllMan = all;
    for (auto& m : maps) {
        all->maps.push_back(m.root);
        m.man->manStore = store;
    }
    return *all;
}

void BuildAttackScene(Scene& scene) {
    TranslateMan* tm = kit::AddTextManager(scene, TextPool::kAttackStoreTexts);
    ManOfAllGamePlay& all = BuildAttackPlay(scene, nullptr, ManOfAllGamePlay::kCampaign);
    kit::AddCamera(scene, "ListCamera", Color{0.10f, 0.14f, 0.12f, 1});

    ListParts p;
    p.all = &all;
    p.store = all.storeMan.Get();
    p.groups = all.gameObject().AddComponent<CityAttackMan>();
    p.store->translateMan = tm;

    GameObject& canvas = ui::Canvas(scene, "Canvas", 10);
    PositionList(canvas, p);
    Store(canvas, p, tm);
    // The store's message stands in the band between the cards and the title, where it covers
    // no button: a refusal never hides the button that was refused, or the one to press next.
    GameObject& storePopup = kit::MessagePopup(canvas);
    storePopup.GetComponent<UIRect>()->anchoredPosition = {0, kStorePopupY};
    storePopup.GetComponent<UIRect>()->sizeDelta.y = kStorePopupHeight;
    kit::PassPresses(storePopup);
    p.store->MassageMan = &storePopup;
    GameObject& loading = kit::LoadingPanel(canvas);
    p.all->Loading = &loading;
    for (auto& root : p.all->maps)
        if (auto* man = root ? root->GetComponent<AttackGameMan>() : nullptr) man->Loading = &loading;
    kit::AddSettingsPanel(scene, p.all, "GoToMenu");  // Esc with nothing open goes to the menu
}
