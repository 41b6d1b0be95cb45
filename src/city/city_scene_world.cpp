// The city scene's world: the buildings in their ruined and intact looks (city_models.cpp) with
// their build effects, the decorations of the war and the peace looks, the event sites and
// objects, and the cameras over them.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "city/BuildingsCollectionMan.h"
#include "city/MapMan.h"
#include "city/OnBuilding.h"
#include "city/OnBuildingMan.h"
#include "city/TopGameMan.h"
#include "city/city_data.h"
#include "city/city_models.h"
#include "city/city_scene_parts.h"
#include "platform/media/MeshRenderer.h"
#include "platform/media/ParticleSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/CameraDragController.h"
#include "scenekit/Models.h"
#include "scenekit/ObjHider.h"
#include "scenekit/SceneKit.h"
#include "scenekit/SceneUi.h"

using namespace sg;

namespace cityscene {

namespace {

using kit::Empty;
using kit::PassPresses;
using kit::Shape;
using kit::TwoDigits;

using kit::Ball;
using kit::Box;

using kit::Column;

Color Darker(Color c, float f) {
    return {c.r * f, c.g * f, c.b * f, c.a};
}

// ---------------------------------------------------------------- buildings

// The dust and sparks of a build or an upgrade. Hidden; showing it plays the burst and its hider
// puts it away once the burst is over (the hider counts whole seconds).
GameObject& BuildEffect(GameObject& root, const citydata::BuildingRow& b) {
    GameObject& fx = Empty(root, "BuildEffect");
    const Color dust{0.92f, 0.88f, 0.78f, 0.6f};
    for (int i = 0; i < 4; ++i) {
        const float sx = (i % 2 ? 1.0f : -1.0f) * b.width * 0.55f,
                    sz = (i / 2 ? 1.0f : -1.0f) * b.depth * 0.55f;
        Ball(fx, "Dust" + std::to_string(i), {sx, 0.6f, sz}, 1.6f, dust);
    }
    Ball(fx, "Spark0", {0, b.height + 1.0f, 0}, 0.6f, kFireCore);
    Ball(fx, "Spark1", {b.width * 0.3f, b.height + 1.6f, 0}, 0.4f, kFireCore);
    auto* burst = fx.AddComponent<ParticleSystem>();
    burst->duration = 1.5f;
    burst->playOnAwake = true;
    fx.AddComponent<ObjHider>()->delay = 2;
    fx.SetActive(false);
    return fx;
}

BuildingParts BuildBuilding(GameObject& cityPart, int i) {
    const citydata::BuildingRow& b = citydata::Buildings()[i];
    const int rank = citydata::Rank(i);
    GameObject& root = Empty(cityPart, "Building" + TwoDigits(i), {b.x, 0, b.z});
    // Child 0: what is left after the bombing; child 1: the building standing.
    GameObject& ruin = citymodels::BuildRuin(root, b, citydata::Tier(rank), i);
    GameObject& intact = citymodels::BuildIntact(root, b, citydata::Tier(rank));
    GameObject& effect = BuildEffect(root, b);

    auto* man = root.AddComponent<OnBuildingMan>();
    man->warVersion = &ruin;
    man->idleVersion = &intact;
    man->buildEffect = &effect;
    man->BuildingId = i;
    man->name = Say(citydata::InfoOf(b.kind).name);
    man->building_level = 0;
    man->firstCost_toCreate = citydata::BaseCost(rank);
    man->firstCityLevel_toCreate = citydata::RequiredCityLevel(rank);
    man->incomePerMin = static_cast<float>(citydata::IncomePerMinute(rank));
    man->MoneyReward_forUp = static_cast<float>(citydata::MoneyReward(rank));
    man->EXPReward_forUp = static_cast<float>(citydata::ExpReward(rank));

    // The tappable box covers the intact body, so the ruin is tapped in the same place. Its object
    // sits near the roof: that point shows over the lower row in front, which is where a tap
    // aimed at the object lands.
    GameObject& tapObj = Empty(root, "Tap", {0, b.height * 0.85f, 0});
    auto* box = tapObj.AddComponent<BoxCollider>();
    box->size = {b.width, b.height, b.depth};
    box->center = {0, -b.height * 0.35f, 0};
    auto* tap = tapObj.AddComponent<OnBuilding>();
    tap->MainParent = man;
    return {man, tap};
}

// ---------------------------------------------------------------- decorations

void Smoke(GameObject& o) {
    kit::SmokeColumn(o, 2.2f, Darker(kSmoke, 0.9f));
}

void Rubble(GameObject& o) {
    Box(o, "Stone0", {0, 0.3f, 0}, {1.0f, 0.6f, 0.8f}, citydata::kRuinColor, {0, 20, 10});
    Box(o, "Stone1", {0.7f, 0.2f, 0.5f}, {0.6f, 0.4f, 0.6f}, citydata::kCharredColor, {15, 60, 0});
    Box(o, "Stone2", {-0.6f, 0.25f, 0.4f}, {0.7f, 0.5f, 0.5f}, citydata::kRuinColor, {0, -35, -12});
    Box(o, "Plank", {0.1f, 0.55f, -0.4f}, {1.6f, 0.12f, 0.25f}, kBark, {0, 40, 15});
}

// A burnt-out car, still burning.
void WreckedCar(GameObject& o) {
    Box(o, "Body", {0, 0.45f, 0}, {1.1f, 0.7f, 2.2f}, {0.35f, 0.12f, 0.10f, 1}, {0, 25, 8});
    Box(o, "Cabin", {0.05f, 1.0f, -0.1f}, {0.9f, 0.5f, 1.1f}, citydata::kCharredColor, {0, 25, 8});
    for (int k = 0; k < 4; ++k)
        Shape(o, "Wheel" + std::to_string(k), PrimitiveShape::Cylinder,
              {(k % 2 ? 0.5f : -0.5f), 0.2f, (k / 2 ? 0.7f : -0.7f)}, {0.4f, 0.08f, 0.4f},
              citydata::kCharredColor, {0, 25, 90});
    GameObject& fire = Empty(o, "Atish", {0, 0.9f, 0});
    kit::Fire(fire, 0.9f);
}

void Crater(GameObject& o) {
    Shape(o, "Pit", PrimitiveShape::Cylinder, {0, 0.03f, 0}, {6.0f, 0.03f, 6.0f}, citydata::kCharredColor);
    GameObject& rubble = Empty(o, "Rubble", {2.2f, 0, 1.0f});
    Rubble(rubble);
    GameObject& smoke = Empty(o, "Smoke", {-0.8f, 0, 0.5f});
    Smoke(smoke);
}

void Tree(GameObject& o) {
    Column(o, "Trunk", {0, 0, 0}, 0.3f, 1.6f, kBark);
    Ball(o, "Crown", {0, 2.2f, 0}, 1.9f, kLeaves);
}

void Fountain(GameObject& o, float size) {
    Column(o, "Basin", {0, 0, 0}, 2.4f * size, 0.5f, kStone);
    Column(o, "Water", {0, 0.5f, 0}, 2.0f * size, 0.06f, kWater);
    Column(o, "Spout", {0, 0.5f, 0}, 0.3f * size, 0.9f * size, kStone);
    Ball(o, "Jet", {0, 0.5f + 1.1f * size, 0}, 0.6f * size, {0.6f, 0.8f, 1.0f, 0.8f});
}

void Flag(GameObject& o, Color cloth, float height = 4.0f) {
    Column(o, "Pole", {0, 0, 0}, 0.12f, height, kStone);
    Box(o, "Cloth", {0.7f, height - 0.5f, 0}, {1.4f, 0.9f, 0.06f}, cloth);
}

// An anti-aircraft gun behind sandbags.
void Gun(GameObject& o) {
    Column(o, "Base", {0, 0, 0}, 3.0f, 0.6f, kOlive);
    Box(o, "Turret", {0, 1.1f, 0}, {1.6f, 1.0f, 1.6f}, kOlive);
    Shape(o, "BarrelL", PrimitiveShape::Cylinder, {-0.35f, 2.0f, 0.6f}, {0.25f, 1.1f, 0.25f},
          citydata::kCharredColor, {60, 0, 0});
    Shape(o, "BarrelR", PrimitiveShape::Cylinder, {0.35f, 2.0f, 0.6f}, {0.25f, 1.1f, 0.25f},
          citydata::kCharredColor, {60, 0, 0});
    for (int i = 0; i < 6; ++i) {
        const float a = (i * 60.0f + 30.0f) * kDeg2Rad;
        Box(o, "Sandbag" + std::to_string(i), {3.0f * std::sin(a), 0.35f, 3.0f * std::cos(a)},
            {1.6f, 0.7f, 0.8f}, kSand, {0, i * 60.0f + 30.0f, 0});
    }
}

// ---------------------------------------------------------------- the world

World BuildWorld(Scene& scene) {
    World w;
    GameObject& all = scene.CreateObject("City");
    w.allScene = &all;

    Shape(all, "Ground", PrimitiveShape::Plane, {0, 0, -5}, {16, 1, 12}, citydata::kGroundColor);
    Shape(all, "Sea", PrimitiveShape::Plane, {0, 0.02f, 62}, {16, 1, 4}, citydata::kSeaColor);
    Box(all, "Quay", {-30, 0.3f, 39}, {62, 0.6f, 2}, kStone);
    GameObject& ship = Empty(all, "Ship", {-30, 0, 50});
    Box(ship, "Hull", {0, 0.5f, 0}, {10, 1.6f, 3.2f}, {0.45f, 0.18f, 0.14f, 1});
    Box(ship, "Cabin", {-2.5f, 2.2f, 0}, {3, 2, 2.4f}, {0.92f, 0.92f, 0.88f, 1});
    Column(ship, "Funnel", {-2.5f, 3.2f, 0}, 0.8f, 1.6f, citydata::kCharredColor);
    GameObject& roads = Empty(all, "Roads");
    Box(roads, "South", {0, 0.03f, -12.5f}, {124, 0.05f, 2.4f}, citydata::kRoadColor);
    Box(roads, "North", {0, 0.03f, 12.5f}, {124, 0.05f, 2.4f}, citydata::kRoadColor);
    Box(roads, "West", {-21, 0.03f, -1}, {2.4f, 0.05f, 78}, citydata::kRoadColor);
    Box(roads, "East", {21, 0.03f, -1}, {2.4f, 0.05f, 78}, citydata::kRoadColor);

    GameObject& part = Empty(all, "CityPart1");
    w.cityPart = &part;
    for (int i = 0; i < citydata::kBuildingCount; ++i) w.buildings.push_back(BuildBuilding(part, i));

    // The decorations of the two looks share their spots.
    GameObject& war = Empty(all, "WarItems");
    GameObject& idle = Empty(all, "IdleItems");
    const auto spots = citydata::DecorSpots();
    for (size_t i = 0; i < spots.size(); ++i) {
        const citydata::DecorSpot& s = spots[i];
        const std::string n = TwoDigits(static_cast<int>(i));
        GameObject& wo = Empty(war, n, s.position);
        switch (s.war) {
            case citydata::WarDecor::Smoke:
                wo.name = "Smoke" + n;
                Smoke(wo);
                break;
            case citydata::WarDecor::Rubble:
                wo.name = "Rubble" + n;
                Rubble(wo);
                break;
            case citydata::WarDecor::WreckedCar:
                wo.name = "WreckedCar" + n;
                WreckedCar(wo);
                break;
            case citydata::WarDecor::Crater:
                wo.name = "Crater" + n;
                Crater(wo);
                break;
        }
        w.warItems.emplace_back(&wo);
        GameObject& io = Empty(idle, n, s.position);
        switch (s.idle) {
            case citydata::IdleDecor::Tree:
                io.name = "Tree" + n;
                Tree(io);
                break;
            case citydata::IdleDecor::Fountain:
                io.name = "Fountain" + n;
                Fountain(io, s.war == citydata::WarDecor::Crater ? 1.8f : 1.0f);
                break;
            case citydata::IdleDecor::Flag:
                io.name = "Flag" + n;
                Flag(io, style::kAccent);
                break;
        }
        w.idleItems.emplace_back(&io);
    }

    // Site i stands at building i; its camera point is where the rig goes to show it.
    GameObject& sites = Empty(all, "EventPos");
    for (int i = 0; i < citydata::kBuildingCount; ++i) {
        GameObject& site = Empty(sites, "Site" + TwoDigits(i), citydata::BuildingPosition(i));
        GameObject& point = Empty(site, "CameraPoint", citydata::kCameraPointOffset);
        w.sites.emplace_back(&site);
        w.sitePoints.emplace_back(&point);
    }
    GameObject& markers = Empty(all, "AreaMarkers");
    for (int a = 0; a < citydata::kAreaCount; ++a)
        w.markers.emplace_back(&Empty(markers, "Area" + std::to_string(a), citydata::AreaMarker(a)));

    // Event objects by kind; each is placed where its event happens and hidden until then.
    GameObject& events = Empty(all, "EventObjects");
    GameObject& one = Empty(events, "Explosion");
    Ball(one, "Fireball", {0, 2.5f, 0}, 4.5f, kFire);
    Ball(one, "Core", {0, 2.5f, 0}, 2.6f, kFireCore);
    Ball(one, "Smoke", {0, 6, 0}, 5, kSmoke);
    one.AddComponent<ParticleSystem>()->duration = 1.7f;
    // The city-wide blast is placed at its area marker, where the camera stands; its fire sits
    // on the ground that the camera looks at from there.
    GameObject& blast = Empty(events, "Blast");
    const Vec3 g =
        citydata::AreaCentre(citydata::kOpeningBlastArea) - citydata::AreaMarker(citydata::kOpeningBlastArea);
    Ball(blast, "Fireball", g + Vec3{0, 6, 0}, 24, kFire);
    Ball(blast, "Core", g + Vec3{0, 5, 0}, 14, kFireCore);
    Shape(blast, "Mushroom", PrimitiveShape::Sphere, g + Vec3{0, 20, 0}, {30, 10, 30}, kSmoke);
    blast.AddComponent<ParticleSystem>()->duration = 3.0f;
    w.eventObjects = {&one, &blast};
    for (int k = 2; k <= 5; ++k) w.eventObjects.emplace_back(&Empty(events, "RaidGroup" + std::to_string(k)));
    const citydata::BuildingRow& hall = citydata::Buildings()[citydata::kTownHall];
    // On the town hall's front corner, standing from the ground, so that it stands over the
    // ruin as well as over the rebuilt hall.
    GameObject& flag =
        Empty(events, "PlayableFlag", {hall.x + hall.width / 2 + 0.3f, 0, hall.z - hall.depth / 2 - 0.3f});
    Flag(flag, {0.2f, 0.62f, 0.32f, 1}, hall.height + 4);
    w.eventObjects.emplace_back(&flag);
    for (const ObjectRef& e : w.eventObjects) e->SetActive(false);

    // The way into the tunnel game, on the west edge of the city.
    GameObject& tunnel = Empty(all, "Tunnel", {-60, 0, -4});
    Box(tunnel, "PillarL", {-2, 2, 0}, {1, 4, 2}, kStone);
    Box(tunnel, "PillarR", {2, 2, 0}, {1, 4, 2}, kStone);
    Box(tunnel, "Lintel", {0, 4.5f, 0}, {5, 1, 2}, kStone);
    Box(tunnel, "Dark", {0, 2, 0.3f}, {3, 4, 0.2f}, Color::Black());
    tunnel.SetActive(false);
    w.tunnel = &tunnel;

    // The guns of defence mode on the main square, and the gun shown during a raid.
    GameObject& defence = Empty(all, "AirDefence", {0, 0, -2});
    Gun(defence);
    defence.SetActive(false);
    w.defenceObjects = &defence;
    GameObject& raidGun = Empty(all, "RaidGun", {0, 0, -2});
    Gun(raidGun);
    raidGun.SetActive(false);
    w.raidGun = &raidGun;
    return w;
}

}  // namespace

// The world, the camera rig with the map manager on it, the intro and defence cameras, the
// area buttons' sound and the city's two managers.
void BuildWorldAndCameras(Scene& scene, CityParts& p) {
    p.world = BuildWorld(scene);

    GameObject& rig = scene.CreateObject("CameraRig");
    p.rig = &rig;
    rig.localPosition = citydata::RigStart();
    rig.localRotation = Quat::Euler(citydata::kRigPitch, 0, 0);
    p.map = rig.AddComponent<MapMan>();
    auto* drag = rig.AddComponent<CameraDragController>();
    const citydata::DragBounds bounds = citydata::RigDragBounds();
    drag->minX = bounds.minX;
    drag->maxX = bounds.maxX;
    drag->minZ = bounds.minZ;
    drag->maxZ = bounds.maxZ;
    kit::Sound(rig);
    GameObject& mainCam = rig.AddChild("MainCamera");
    kit::CameraOn(mainCam, kSky);
    mainCam.SetActive(false);
    p.mainCam = &mainCam;

    // The intro and defence views are cameras of their own; whichever is shown is the main one.
    GameObject& intro = kit::AddCamera(scene, "IntroCamera", kSky);
    intro.localPosition = citydata::IntroCameraPosition();
    intro.localRotation = Quat::Euler(citydata::kIntroCameraPitch, 0, 0);
    intro.SetActive(false);
    p.intro = &intro;
    GameObject& defenceCam = kit::AddCamera(scene, "DefenceCamera", {0.36f, 0.40f, 0.52f, 1});
    defenceCam.localPosition = citydata::DefenceCameraPosition();
    defenceCam.localRotation = Quat::Euler(citydata::kDefenceCameraPitch, 0, 0);
    defenceCam.SetActive(false);
    p.defenceCam = &defenceCam;

    GameObject& buttonSound = scene.CreateObject("AreaButtonSound");
    kit::Sound(buttonSound, citydata::kButtonClip);
    p.buttonSound = &buttonSound;

    p.top = scene.CreateObject("TopGameMan").AddComponent<TopGameMan>();
    p.collector = scene.CreateObject("BuildingsCollectionMan").AddComponent<BuildingsCollectionMan>();
}

}  // namespace cityscene
