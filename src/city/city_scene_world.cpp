// The city scene's world: the buildings in their ruined and intact looks with their build
// effects, the decorations of the war and the peace looks, the event sites and objects, and the
// cameras over them. The world is made of flat-coloured boxes, spheres and cylinders; each
// building's intact look is coloured by its tier of the price curve.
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
#include "city/city_scene_parts.h"
#include "platform/media/MeshRenderer.h"
#include "platform/media/ParticleSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/CameraDragController.h"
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

// A cylinder standing on `base` (the built-in one is two units tall).
GameObject& Column(GameObject& parent, std::string name, Vec3 base, float diameter, float height,
                   Color color) {
    return Shape(parent, std::move(name), PrimitiveShape::Cylinder, {base.x, base.y + height / 2, base.z},
                 {diameter, height / 2, diameter}, color);
}

Color Darker(Color c, float f) {
    return {c.r * f, c.g * f, c.b * f, c.a};
}

// ---------------------------------------------------------------- buildings

// Child 0: what is left after the bombing, dark and broken.
// A ruin keeps a trace of its walls' colour, so the quarters still read apart in the war look.
Color RuinColor(int tier) {
    const Color walls = citydata::IntactColor(tier), ruin = citydata::kRuinColor;
    return {ruin.r * 0.8f + walls.r * 0.15f, ruin.g * 0.8f + walls.g * 0.15f, ruin.b * 0.8f + walls.b * 0.15f,
            1};
}

GameObject& BuildRuin(GameObject& root, const citydata::BuildingRow& b, int tier) {
    GameObject& ruin = Empty(root, "Ruined");
    const float h = std::max(1.0f, b.height * citydata::kRuinHeight);
    Box(ruin, "Shell", {0, h / 2, 0}, {b.width * 0.9f, h, b.depth * 0.9f}, RuinColor(tier));
    Box(ruin, "Wall", {-b.width * 0.3f, h + 0.5f, b.depth * 0.2f},
        {b.width * 0.16f, 1.0f + b.height * 0.15f, b.depth * 0.5f}, citydata::kCharredColor, {0, 0, 12});
    Box(ruin, "Beam", {0.2f, h + 0.1f, -b.depth * 0.25f}, {b.width * 0.8f, 0.15f, 0.22f},
        citydata::kCharredColor, {0, 15, -18});
    Box(ruin, "Rubble", {b.width * 0.45f, 0.3f, -b.depth * 0.45f}, {1.2f, 0.6f, 1.0f}, citydata::kRuinColor,
        {0, 30, 8});
    Box(ruin, "Rubble2", {-b.width * 0.4f, 0.25f, -b.depth * 0.5f}, {0.8f, 0.5f, 0.7f},
        citydata::kCharredColor, {10, 50, 0});
    return ruin;
}

// The building standing, in the colours of its tier, with its kind's silhouette.
GameObject& BuildIntact(GameObject& root, const citydata::BuildingRow& b, int tier) {
    GameObject& intact = Empty(root, "Intact");
    const Color walls = citydata::IntactColor(tier), roof = citydata::RoofColor(tier);
    const float w = b.width, d = b.depth, h = b.height;
    const float small = std::min(w, d);
    switch (citydata::InfoOf(b.kind).silhouette) {
        case citydata::Silhouette::Round:
            Column(intact, "Stem", {0, 0, 0}, small * 0.35f, h * 0.7f, walls);
            Column(intact, "Body", {0, h * 0.7f, 0}, small, h * 0.3f, walls);
            Ball(intact, "Roof", {0, h, 0}, small * 0.9f, roof);
            return intact;
        case citydata::Silhouette::Stands:
            Box(intact, "Body", {0, h * 0.3f, 0}, {w, h * 0.6f, d}, walls);
            Box(intact, "Pitch", {0, h * 0.61f, 0}, {w * 0.7f, 0.05f, d * 0.65f}, kLeaves);
            Box(intact, "Roof", {0, h * 0.85f, d * 0.42f}, {w, 0.2f, d * 0.2f}, roof);
            Column(intact, "Light", {w * 0.45f, h * 0.6f, d * 0.45f}, 0.2f, h * 0.8f, kStone);
            return intact;
        case citydata::Silhouette::Tower:
            Box(intact, "Body", {0, h * 0.45f, 0}, {w, h * 0.9f, d}, walls);
            Box(intact, "Top", {0, h * 0.95f, 0}, {w * 0.7f, h * 0.1f, d * 0.7f}, roof);
            Box(intact, "Windows", {0, h * 0.45f, -d * 0.5f - 0.02f}, {w * 0.7f, h * 0.8f, 0.05f},
                citydata::kWindowColor);
            return intact;
        default:
            break;
    }
    Box(intact, "Body", {0, h / 2, 0}, {w, h, d}, walls);
    Box(intact, "Roof", {0, h + 0.15f, 0}, {w + 0.3f, 0.3f, d + 0.3f}, roof);
    Box(intact, "Windows", {0, h * 0.55f, -d * 0.5f - 0.02f}, {w * 0.7f, h * 0.35f, 0.05f},
        citydata::kWindowColor);
    switch (citydata::InfoOf(b.kind).silhouette) {
        case citydata::Silhouette::Dome:
            Ball(intact, "Dome", {0, h + 0.3f, 0}, small * 0.7f, roof);
            break;
        case citydata::Silhouette::Minaret:
            Ball(intact, "Dome", {0, h + 0.3f, 0}, small * 0.75f, {0.25f, 0.55f, 0.62f, 1});
            Column(intact, "Minaret", {w * 0.5f, 0, d * 0.5f}, 0.6f, h * 1.9f, walls);
            Ball(intact, "MinaretTop", {w * 0.5f, h * 1.9f, d * 0.5f}, 0.8f, {0.25f, 0.55f, 0.62f, 1});
            break;
        case citydata::Silhouette::Chimney:
            Column(intact, "Chimney", {w * 0.3f, h, d * 0.25f}, 0.7f, h * 0.8f, Darker(walls, 0.7f));
            break;
        case citydata::Silhouette::Mast:
            Column(intact, "Mast", {0, h + 0.3f, 0}, 0.2f, h * 0.9f, kStone);
            Ball(intact, "Light", {0, h * 1.9f + 0.3f, 0}, 0.4f, kAlarm);
            break;
        default:
            break;
    }
    return intact;
}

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
    GameObject& ruin = BuildRuin(root, b, citydata::Tier(rank));
    GameObject& intact = BuildIntact(root, b, citydata::Tier(rank));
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
    Ball(o, "Puff0", {0, 1.5f, 0}, 1.6f, Darker(kSmoke, 0.8f));
    Ball(o, "Puff1", {0.4f, 3.2f, 0.2f}, 2.2f, kSmoke);
    Ball(o, "Puff2", {0.9f, 5.2f, 0.3f}, 2.8f, {0.42f, 0.42f, 0.43f, 0.7f});
}

void Rubble(GameObject& o) {
    Box(o, "Stone0", {0, 0.3f, 0}, {1.0f, 0.6f, 0.8f}, citydata::kRuinColor, {0, 20, 10});
    Box(o, "Stone1", {0.7f, 0.2f, 0.5f}, {0.6f, 0.4f, 0.6f}, citydata::kCharredColor, {15, 60, 0});
    Box(o, "Stone2", {-0.6f, 0.25f, 0.4f}, {0.7f, 0.5f, 0.5f}, citydata::kRuinColor, {0, -35, -12});
    Box(o, "Plank", {0.1f, 0.55f, -0.4f}, {1.6f, 0.12f, 0.25f}, kBark, {0, 40, 15});
}

void WreckedCar(GameObject& o) {
    Box(o, "Body", {0, 0.45f, 0}, {1.1f, 0.7f, 2.2f}, {0.35f, 0.12f, 0.10f, 1}, {0, 25, 8});
    Box(o, "Cabin", {0.05f, 1.0f, -0.1f}, {0.9f, 0.5f, 1.1f}, citydata::kCharredColor, {0, 25, 8});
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
