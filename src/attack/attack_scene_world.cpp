// A battle map's world: buildings of boxes with their looks and targets, jets, the player's
// missiles on their pads, the cameras, the enemy missile and the player's base, the ground and
// the walls the jets' bombs are stopped by.
#include <algorithm>
#include <string>
#include <vector>

#include "attack/AttackGameMan.h"
#include "attack/AttackMan2.h"
#include "attack/BombMan.h"
#include "attack/CameraControllers.h"
#include "attack/Divar.h"
#include "attack/EnemyMan2.h"
#include "attack/F35.h"
#include "attack/GonbadAhaninMan.h"
#include "attack/SoundManEvents.h"
#include "attack/TirMan02.h"
#include "attack/attack_data.h"
#include "attack/attack_scene_parts.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Camera.h"
#include "platform/media/MeshRenderer.h"
#include "platform/media/ParticleSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/TextMesh.h"
#include "scenekit/SceneKit.h"
#include "scenekit/SceneUi.h"

using namespace sg;
namespace data = attackdata;

namespace attackscene {

namespace {

using style::Say;

using kit::Empty;
using kit::Shape;
using kit::TwoDigits;

using kit::Ball;
using kit::Box;

// Rising smoke or flickering fire that lasts while its object is shown (a damaged or destroyed
// building): a looping stream of soft particles.
void Plume(GameObject& o, Color color, float size, bool fire) {
    // The particle system goes on the object that is passed in, so the ball that BuildingLooks
    // hands over carries its own plume and shows and hides with it.
    auto* ps = o.AddComponent<ParticleSystem>();
    ps->loop = true;
    ps->duration = 2.0f;
    ps->startColor = color;
    // Rate and lifetime together set how many particles are alive: fire settles at about 30 x 0.7
    // = 21 short-lived ones, smoke at about 14 x 2.5 = 35 slow ones. Raising either number raises
    // the drawing cost of each burning building.
    ps->rateOverTime = fire ? 30.0f : 14.0f;
    ps->startLifetime = fire ? 0.7f : 2.5f;
    ps->startSpeed = fire ? 1.2f : 0.9f;
    ps->startSize = size * (fire ? 0.45f : 0.5f);
    ps->sizeOverLifetime = fire ? 0.3f : 2.6f;
    ps->colorOverLifetime = fire ? style::kFireFade : Color{1, 1, 1, 0};
    ps->spreadAngle = fire ? 20.0f : 15.0f;
    ps->emitRadius = size * 0.25f;
    // Both pulls point upwards, so the particles keep rising; smoke also drifts along x.
    ps->gravity = fire ? Vec3{0, 1.0f, 0} : Vec3{0.25f, 0.2f, 0};
    ps->worldSpace = true;
    ps->additive = fire;
}

// A burst of fire and smoke: a particle system with a few shapes, so it reads even where
// particles are not drawn. Shown to play; it plays again each time it is shown.
GameObject& Burst(GameObject& parent, std::string name, Vec3 position, float size, bool shown) {
    // Every shape is scaled from size, so one number fits the burst to its place: size 3 gives a
    // fireball of 3 centred 1.2 up, a core of 1.65 inside it and smoke of 2.4 centred 3.3 up.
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
    // A missile points along its own +z, so the trail hangs behind it on -z. For length 4 it sits
    // at -2.4; the flame then reaches from -2.2 to -4.2 and the smoke box from -4 to -8, measured
    // from the missile's middle.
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

// Tags an object and gives it a box centred on its origin that reports contacts without blocking
// movement. Only the targets made in Building pass true for rays; the other boxes are left out of
// raycasts, so they cannot stand between a ray and a target.
void Trigger(GameObject& obj, std::string tag, Vec3 size, bool rays) {
    obj.tag = std::move(tag);
    auto* box = obj.AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = size;
    box->ignoreRaycast = !rays;
}

// A target's three looks and its two hit effects, as its EnemyMan2 links them.
struct TargetLooks {
    // Both kinds of target fill this by position, in this order, so a member that is moved or
    // inserted must be matched in BuildingLooks and in the flying branch of Building.
    GameObject* intact = nullptr;
    GameObject* damaged = nullptr;
    GameObject* destroyed = nullptr;
    GameObject* heavyHit = nullptr;
    GameObject* lightHit = nullptr;
};

// The building standing (armoured ones carry plates), damaged and destroyed, and its hit effects.
TargetLooks BuildingLooks(GameObject& look, float w, float d, float h, bool armoured, bool resource) {
    // The origin is at the foot of the building, so each body is raised by half its height. This
    // look is the only one left active; the other two are hidden once built, so a target starts
    // out standing.
    GameObject& intact = Empty(look, "Intact");
    Box(intact, "Body", {0, h / 2, 0}, {w, h, d}, resource ? Color{0.70f, 0.62f, 0.42f, 1} : kConcrete);
    Box(intact, "Roof", {0, h + 0.2f, 0}, {w * 1.05f, 0.4f, d * 1.05f}, Color{0.40f, 0.38f, 0.36f, 1});
    // k - 1 runs over -1, 0 and 1, which spreads the windows evenly about the middle: for w = 10
    // they stand at x = -3, 0 and 3. The face at -d/2 is the front, and the windows project 0.1
    // from it.
    for (int k = 0; k < 3; ++k)
        Box(intact, "Window" + std::to_string(k), {(k - 1) * w * 0.3f, h * 0.6f, -d / 2 - 0.05f},
            {w * 0.18f, h * 0.15f, 0.1f}, style::kWindow);
    if (armoured) {
        // The plates reach from the ground to 0.9 of the height and stand further out than the
        // windows, so on an armoured building they cover them.
        Box(intact, "Plates", {0, h * 0.45f, -d / 2 - 0.2f}, {w * 1.1f, h * 0.9f, 0.3f}, kArmour);
        Box(intact, "Dome", {0, h + 0.8f, 0}, {w * 0.6f, 1.2f, d * 0.6f}, kArmour);
    }
    if (resource)
        Shape(intact, "Tank", PrimitiveShape::Cylinder, {w * 0.3f, h + 1.4f, 0}, {1.4f, 1.0f, 1.4f}, kGold);

    // The damaged body keeps 0.8 of the height and still rests on the ground, since its centre is
    // at 0.4: a building 10 high becomes 8 high.
    GameObject& damaged = Empty(look, "Damaged");
    Box(damaged, "Body", {0, h * 0.4f, 0}, {w, h * 0.8f, d}, Color{0.50f, 0.47f, 0.43f, 1});
    Box(damaged, "Hole", {w * 0.2f, h * 0.6f, -d / 2 - 0.05f}, {w * 0.4f, h * 0.3f, 0.1f}, kScorch);
    Plume(Ball(damaged, "Smoke", {0, h + 1.0f, 0}, 2.2f, kSmoke), kSmoke, 2.2f, false);
    damaged.SetActive(false);

    // The rubble takes its width and depth from the building but not its height, so a tower and a
    // low house collapse to the same level.
    GameObject& destroyed = Empty(look, "Destroyed");
    Box(destroyed, "Rubble", {0, 0.6f, 0}, {w * 1.1f, 1.2f, d * 1.1f}, kRuin, {0, 12, 4});
    Box(destroyed, "Wall", {-w * 0.3f, 1.6f, 0}, {0.4f, 3.0f, d * 0.7f}, kScorch, {0, 0, 14});
    Plume(Ball(destroyed, "Fire", {w * 0.2f, 1.2f, 0}, 1.6f, kFire), kFire, 1.6f, true);
    Plume(Ball(destroyed, "Smoke", {0, 3.5f, 0}, 3.0f, kSmoke), kSmoke, 3.0f, false);
    destroyed.SetActive(false);

    // The larger of width and height sets the bursts, so that a low, wide building is covered too:
    // w = 8 and h = 10 give 9 for the heavy hit and 5 for the light one.
    GameObject& heavy = Burst(look, "HeavyHit", {0, h / 2, 0}, std::max(w, h) * 0.9f, false);
    GameObject& light = Burst(look, "LightHit", {0, h / 2, 0}, std::max(w, h) * 0.5f, false);
    return {&intact, &damaged, &destroyed, &heavy, &light};
}

// A building of the map: its look, plinth, money gift, marker, smoke and target.
GameObject& Building(GameObject& parent, MapParts& m, int index, Vec3 at, float w, float d, float h,
                     int state, bool resource, bool flying) {
    // For a building on the ground, the position is its foot; for a jet it is the middle of the
    // fuselage. That is why the target below is raised by h / 2 only when not flying.
    GameObject& b = Empty(parent, "Building" + TwoDigits(index), at);
    GameObject& look = Empty(b, "Look");
    TargetLooks looks;
    if (flying) {
        GameObject& intact = Empty(look, "Intact");
        // The jet is built along x with its nose on the +x side, which is the direction World
        // relies on when it turns a jet round. Here w is the length and d the wing span.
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
        // A negative state selects the armoured look, and the same number is passed on to
        // enemyState below.
        looks = BuildingLooks(look, w, d, h, state < 0, resource);
    }
    if (flying)
        Empty(b, "Plinth");  // a jet stands on nothing; the building keeps the same parts
    else
        Box(b, "Plinth", {0, 0.05f, 0}, {w + 1.5f, 0.1f, d + 1.5f}, Color{0.35f, 0.33f, 0.30f, 1});
    // Every building gets a prize, whether it is a resource or not, and it stays hidden here; the
    // coin hangs 1.4 below the number.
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
    // Centred at h / 2 with height h, the box runs exactly from the ground to the top of the body.
    // Jets use the fixed aim box instead, the same one World puts on the jet itself.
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
    // Both lists grow together, so an index means the same building in each; keep the two calls
    // paired.
    m.man->buildings.push_back(&b);
    m.man->targets.push_back(enemy);
    return b;
}

}  // namespace

// Needs m.man to be set already, since buildings, missiles and cameras are all registered with it.
// It fills m.cam in turn, for use further down and by the sections built later.
void World(GameObject& root, MapParts& m, const data::MapRow& row) {
    GameObject& buildings = Empty(root, "Buildings");
    // One count runs through ground buildings and then jets, so names stay unique: after five
    // buildings the first jet gets index 5.
    int index = 0;
    for (const auto& t : row.targets)
        Building(buildings, m, index++, {t.x, 0, t.z}, t.width, t.depth, t.height, t.state, t.resource,
                 false);
    // Kept in the order of row.jets, because the bombs are built in a later loop and are linked
    // back to their jets by index.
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
        // Type 2 stands on the launch point itself and the others are spaced along x from there:
        // type 0 is two spacings to the negative side.
        const Vec3 pad = data::kLaunchPad + Vec3{(t - 2) * data::kPadSpacing, 0, 0};
        Box(missiles, "Pad" + TwoDigits(t), pad - Vec3{0, 1.8f, 0}, {2.5f, 0.4f, 2.5f},
            Color{0.3f, 0.3f, 0.3f, 1});
        GameObject& missile = Empty(missiles, "Missile" + TwoDigits(t), pad);
        // A cylinder stands upright and is 2 units tall, so it is scaled by half the length and
        // tipped 90 degrees about x to lie along z. The nose and warhead at length / 2 then meet
        // its front end.
        Shape(missile, "Body", PrimitiveShape::Cylinder, {}, {0.5f, mr.length / 2, 0.5f}, mr.color,
              {90, 0, 0});
        Ball(missile, "Nose", {0, 0, mr.length / 2}, 0.55f, mr.warhead == data::kHeavy ? kEnemyRed : kFlash);
        Trail(missile, mr.length, kFire);
        // The trigger sits on a child at the tip, so that contact is made by the nose and not by
        // the middle of the body. BombMan is given the whole missile as its parent object.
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
        // Added in type order, so the position in this list is the missile type.
        m.man->Missles.push_back(&missile);
    }

    GameObject& cameras = Empty(root, "Cameras");
    auto camera = [&](std::string name, Vec3 at, Vec3 euler, bool shown) -> GameObject& {
        GameObject& c = Empty(cameras, std::move(name), at);
        c.SetLocalEulerAngles(euler);
        // All four cameras share one depth, so which of them is shown decides the view. Only
        // SubCam starts active.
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
    // The controller lives on MainCam1, which is hidden at the start while the opening camera is
    // shown.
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
    // Win and loss clips are gathered for every map, not just this one, so the lists are indexed
    // by map number.
    for (int k = 0; k < data::MapCount(); ++k) {
        sounds->level_win_sounds.push_back(data::WinClip(k));
        sounds->level_lost_sounds.push_back(data::LossClip(k));
    }
    m.cam->audioMan = sounds;

    GameObject& enemy = Empty(root, "Enemy");
    // The missile starts at this same point, but the marker is a separate object, so it still
    // holds the starting place once the missile has moved.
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
    // The trigger is much wider than the body, which is 0.9 across, so a near miss still counts as
    // touching it.
    tap->radius = 2.5f;
    Shape(foe, "Body", PrimitiveShape::Cylinder, {}, {0.9f, 2.2f, 0.9f}, kEnemyRed, {90, 0, 0});
    Ball(foe, "Nose", {0, 0, 2.2f}, 1.0f, kScorch);
    Trail(foe, 4.0f, kFire);
    GameObject& flight = Empty(foe, "FlightSound");
    auto& flightSound = kit::Sound(flight, data::kEnemyFlightClip);
    flightSound.loop = true;
    // The sound starts by being shown: the object is hidden here, and activating it begins the
    // loop. GonbadAhaninMan therefore gets the object for the flight sound but the audio source
    // itself for the interception.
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
    // Centred at 0.02 and 0.04 thick, the road rests on the ground with its top just above it, so
    // the two surfaces do not flicker through each other.
    Box(ground, "Road", {0, 0.02f, 2}, {120, 0.04f, 4}, style::kRoad);
    // Heights repeat as 8, 13 and 18 about a fixed centre at y = 4, so the taller hills reach
    // below the ground and their tops stand at 8, 10.5 and 13.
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
        // The jet must meet its bomb before the wall. Starting at x = 40 with the bomb at 10, it
        // flies towards negative x and the wall stands at 4; flying the other way, the wall is at
        // bombX + 6.
        const float past = j.bombX < j.startX ? -6.0f : 6.0f;  // the wall stands beyond the bomb
        // The wall is a tower from the ground up through the jet's path.
        GameObject& divar = Empty(extras, "Divar" + TwoDigits(wall), {j.bombX + past, 0, j.z});
        const float tower = j.height + 3;
        Box(divar, "Look", {0, tower / 2, 0}, {1.2f, tower, 3}, Color{0.5f, 0.45f, 0.4f, 1});
        Trigger(divar, "Wall", {1.2f, 6, 4}, false);
        // The wall's object stands on the ground, so its box is lifted to the flight height. For a
        // jet at 20 the tower is 23 tall and the box spans 17 to 23, ending level with the top.
        divar.GetComponent<BoxCollider>()->center = {0, j.height, 0};
        divar.AddComponent<Divar>()->man = m.man;
        // Safe to index because both loops walk row.jets in the same order, one entry each;
        // skipping a jet in either loop would link bombs to the wrong jets.
        jets[wall]->gg_bomb = &bomb;
        ++wall;
    }
    GameObject& lost = Empty(extras, "LostMissile", data::kLaunchPad + Vec3{0, 6, 8});
    auto& lostSound = kit::Sound(lost, data::kMissClip);
    lostSound.playOnAwake = true;
    // Hidden separately inside an object that is hidden too, so showing the lost missile plays its
    // sound and spark, while the burst appears only once it is shown as well.
    GameObject& burst = Burst(lost, "Burst", {}, 3.0f, false);
    Ball(lost, "Spark", {}, 0.8f, kFlash);
    lost.SetActive(false);
    m.cam->lostObjEff = &lost;
    m.cam->lostObjBurst = &burst;
}

}  // namespace attackscene
