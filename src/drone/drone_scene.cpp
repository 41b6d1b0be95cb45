// The drone game's scene, built from the drone data table.
//
// The field is a square of grass with tanks, a few buildings and rocks, two flak zones in the
// air, a road with cars, a pursuer jeep, a billboard and a windmill. The drone starts at the
// launch point behind the tanks. The hub panel is in front at the start; from it the player flies
// the drone or rides the rail over the field, and comes back to it from either.
#include "drone/drone_scene.h"

#include <string>
#include <string_view>

#include "city/GloryManAll.h"
#include "drone/Atish.h"
#include "drone/Car.h"
#include "drone/Carswap.h"
#include "drone/Gahat.h"
#include "drone/JoystickHandle.h"
#include "drone/JoystickPlayerExample1.h"
#include "drone/Minocod.h"
#include "drone/Panelbacjt.h"
#include "drone/Panelnor.h"
#include "drone/ProgressClicker.h"
#include "drone/RailShooterController.h"
#include "drone/Swapfpv.h"
#include "drone/Tab.h"
#include "drone/Tanckscript.h"
#include "drone/TestMino33.h"
#include "drone/Uiscr.h"
#include "drone/drone_data.h"
#include "navigation/SceneIndex.h"
#include "platform/base/Log.h"
#include "platform/device/Settings.h"
#include "platform/media/Animator.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Camera.h"
#include "platform/media/ParticleSystem.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UiFactory.h"
#include "scenekit/IconLabel.h"
#include "scenekit/Icons.h"
#include "scenekit/InterstitialAd.h"
#include "scenekit/Layout.h"
#include "scenekit/Models.h"
#include "scenekit/ObjHider.h"
#include "scenekit/SceneKit.h"
#include "scenekit/SceneStyle.h"
#include "scenekit/SceneUi.h"
#include "scenekit/TextPool.h"
#include "scenekit/WorldLook.h"

using namespace sg;
namespace dd = dronedata;

namespace {

constexpr Vec2 kBottomLeft{0, 0};
constexpr Vec2 kBottomRight{1, 0};
constexpr Vec2 kTopLeft{0, 1};
constexpr Vec2 kTop{0.5f, 1};
constexpr Color kFire{1.0f, 0.55f, 0.10f, 1};
constexpr Color kSmoke{0.25f, 0.25f, 0.25f, 0.8f};
constexpr Color kWreck{0.18f, 0.16f, 0.14f, 1};
constexpr Color kTankGreen{0.30f, 0.36f, 0.22f, 1};
constexpr Color kGreenWindow{0.30f, 0.75f, 0.35f, 1};

using style::Say;

// Everything the builder's sections hand on to one another.
struct DroneParts {
    // The pointers start null and are filled in as the sections run, so a section may read only
    // what an earlier step has set. BuildCameras sets ride and overview, BuildField sets launch,
    // and the panel builders read them; this is what fixes the order of calls in BuildDroneScene.
    Scene* scene = nullptr;
    GameObject* canvas = nullptr;
    GameObject* launch = nullptr;
    GameObject* overview = nullptr;
    Tab* tab = nullptr;
    Swapfpv* swap = nullptr;
    Panelbacjt* panels = nullptr;
    RailShooterController* ride = nullptr;
    GameObject* flight = nullptr;  // the flight's panels together
    GameObject* flightPanel = nullptr;
    GameObject* crashPanel = nullptr;
    GameObject* loading = nullptr;
    GameObject* health = nullptr;
    // Boxes of centre, size and yaw, gathered while the field is built and given to the NavMesh in
    // one go at the end. A solid thing added to the field without an entry here has a collider but
    // is unknown to the pursuer's path finding.
    std::vector<NavMesh::Box> ground, obstacles;
};

// A cube that blocks: its box collider is not made a trigger, unlike those of the zones, the wall
// and the mine. Yaw turns it about the vertical axis, and an empty tag leaves the object's tag as
// kit::Shape set it.
GameObject& Solid(GameObject& parent, std::string name, Vec3 at, Vec3 size, Color color, float yaw = 0,
                  std::string tag = {}) {
    GameObject& o = kit::Shape(parent, std::move(name), PrimitiveShape::Cube, at, size, color, {0, yaw, 0});
    if (!tag.empty()) o.tag = std::move(tag);
    o.AddComponent<BoxCollider>();
    return o;
}

// A coloured sphere with a particle system of the same colour, used for both explosions and smoke.
// It is built inactive, so nothing shows until the script that is handed the object turns it on.
GameObject& Blast(GameObject& parent, std::string name, Vec3 at, float size, Color color) {
    GameObject& b =
        kit::Shape(parent, std::move(name), PrimitiveShape::Sphere, at, {size, size, size}, color);
    auto* fx = b.AddComponent<ParticleSystem>();
    fx->startColor = color;
    b.SetActive(false);
    return b;
}

// The rail ride's viewpoint comes first among the cameras, so that it is the one in view while
// the ride is open; the field's overview camera comes next, before any drone.
void BuildCameras(DroneParts& p) {
    Scene& s = *p.scene;
    GameObject& rig = s.CreateObject("RailRig");
    rig.localPosition = dd::kRailStart;
    GameObject& cam = kit::Empty(rig, "Camera");
    kit::CameraOn(cam, dd::kSky);
    auto* ride = rig.AddComponent<RailShooterController>();
    ride->moveSpeed = dd::kRailMoveSpeed;
    ride->rotateSpeed = dd::kRailRotateSpeed;
    GameObject& stops = s.CreateObject("RailStops");
    // The stops are added in table order, and their place in waypoints is that same order, so
    // rearranging the data table rearranges the ride. Each target post is a child of its stop and
    // moves with it.
    for (size_t i = 0; i < dd::RailStops().size(); ++i) {
        GameObject& stop =
            kit::Empty(stops, "Stop" + kit::TwoDigits(static_cast<int>(i)), dd::RailStops()[i]);
        ride->waypoints.push_back(&stop);
        // A target post ahead of each stop for the task to be about.
        kit::Shape(stop, "Target", PrimitiveShape::Cylinder, {0, -1.5f, 6}, {0.8f, 1.5f, 0.8f}, kFire);
    }
    // The rig stays off until the ride is opened; left on, its camera would be the one in view
    // from the start, being the first. Whoever opens the ride has to turn the rig on as well as
    // the rail panel.
    rig.SetActive(false);
    p.ride = ride;

    GameObject& overview = kit::AddCamera(s, "Dorbin2", dd::kSky);
    overview.localPosition = dd::kOverviewCamera;
    overview.localRotation = Quat::Euler(dd::kOverviewPitch, 0, 0);
    // Off at the start too. BuildFlightPanels later hands this camera to Panelbacjt as Dorbin2.
    overview.SetActive(false);
    p.overview = &overview;
}

void BuildTank(GameObject& field, int i, Vec3 at) {
    GameObject& tank = kit::Empty(field, "Tank" + kit::TwoDigits(i), at);
    tank.tag = dd::kTagTank;
    auto* box = tank.AddComponent<BoxCollider>();
    box->size = {3, 1.6f, 4.5f};
    auto* t = tank.AddComponent<Tanckscript>();
    // The tank's object stands at the middle of its box; the model stands on the ground under it.
    const Vec3 ground{0, -at.y, 0};
    GameObject& intact = kit::Empty(tank, "Tank1");
    kit::Tank(kit::Empty(intact, "Model", ground), kTankGreen);
    // The wreck: the burnt hull with its turret blown askew, burning.
    GameObject& wreck = kit::Empty(tank, "Tank2");
    GameObject& burnt = kit::Empty(wreck, "Model", ground);
    kit::Tank(burnt, kWreck);
    if (GameObject* turret = burnt.FindChild("Turret")) {
        turret->localPosition += Vec3{0.4f, 0.3f, -0.6f};
        turret->SetLocalEulerAngles({12, 35, 18});
    }
    kit::Fire(kit::Empty(wreck, "Atish", ground + Vec3{0, 1.1f, 0}), 1.6f);
    wreck.SetActive(false);
    t->Tank1 = &intact;
    t->Tank2 = &wreck;
    t->Bom = &Blast(tank, "Bom", {0, 1.2f, 0}, 3.5f, kFire);
    t->Bom1 = &Blast(tank, "Bom1", {0, 2.4f, 0}, 2.5f, kSmoke);
}

sg::Template CarTemplate(Color color) {
    return [color](GameObject& car) {
        car.tag = dd::kTagQuarry;
        car.localScale = dd::kCarSize;
        // The parts are in the car's unit box (its scale is its size); it drives along -x.
        kit::Shape(car, "Body", PrimitiveShape::Cube, {0, -0.15f, 0}, {1, 0.5f, 1}, color);
        kit::Shape(car, "Cabin", PrimitiveShape::Cube, {0.05f, 0.3f, 0}, {0.5f, 0.42f, 0.88f},
                   Color{color.r * 0.85f, color.g * 0.85f, color.b * 0.85f, 1});
        kit::Shape(car, "Windscreen", PrimitiveShape::Cube, {-0.21f, 0.3f, 0}, {0.02f, 0.32f, 0.8f},
                   style::kWindow);
        for (int k = 0; k < 4; ++k)
            kit::Shape(car, "Wheel" + std::to_string(k), PrimitiveShape::Cylinder,
                       {k % 2 ? 0.32f : -0.32f, -0.4f, k / 2 ? 0.5f : -0.5f}, {0.26f, 0.04f, 0.45f},
                       Color{0.1f, 0.1f, 0.1f, 1}, {90, 0, 0});
        car.AddComponent<BoxCollider>()->isTrigger = true;
        auto* c = car.AddComponent<Car>();
        c->Speed = dd::kCarSpeed;
        c->lifetime = dd::kCarLifetime;
        c->Anfjar = &Blast(car, "Anfjar", {0, 0.8f, 0}, 1.2f, kFire);
    };
}

void BuildField(DroneParts& p) {
    Scene& s = *p.scene;
    GameObject& field = s.CreateObject("Field");
    GameObject& ground = Solid(field, "Ground", {0, -dd::kGroundSize.y / 2, 0}, dd::kGroundSize,
                               dd::kGroundColour, 0, dd::kTagGround);
    p.ground.push_back({ground.Position(), dd::kGroundSize, 0});
    for (size_t i = 0; i < dd::Tanks().size(); ++i) {
        BuildTank(field, static_cast<int>(i), dd::Tanks()[i]);
        p.obstacles.push_back({dd::Tanks()[i], {3, 1.6f, 4.5f}, 0});
    }
    for (const dd::Piece& o : dd::Obstacles()) {
        GameObject& piece = Solid(field, o.name, o.position, o.size, o.color, o.yaw);
        // The buildings get a roof, a door and windows, made in their unit box (the scale is the
        // size); the rocks stay rocks.
        if (std::string_view(o.name).rfind("Rock", 0) != 0) {
            kit::Gable(piece, "Roof", {0, 0.5f, 0}, 1.06f, 1.1f, Color{0.42f, 0.30f, 0.22f, 1});
            kit::Shape(piece, "Door", PrimitiveShape::Cube, {0, -0.3f, -0.5f}, {0.14f, 0.4f, 0.02f},
                       Color{0.25f, 0.18f, 0.12f, 1});
            kit::Windows(piece, "Window", kit::Wall::Front, {0, 0.12f, -0.5f}, 0.8f, 0.3f, 3, 1,
                         style::kWindow, 0.5f);
        }
        p.obstacles.push_back({o.position, o.size, o.yaw});
    }
    for (const dd::Piece& z : dd::DamageZones()) {
        GameObject& zone = kit::Shape(field, z.name, PrimitiveShape::Cube, z.position, z.size, z.color);
        zone.tag = dd::kTagDamage;
        zone.AddComponent<BoxCollider>()->isTrigger = true;
    }

    // The road: a strip of tarmac, the spawner at its east end, a wall across both lanes at the
    // west end and a mine on the second lane.
    kit::Shape(field, "Road", PrimitiveShape::Cube, {0, 0.02f, 21}, {90, 0.04f, 8}, {0.22f, 0.22f, 0.24f, 1});
    GameObject& spawner = kit::Empty(field, "Carswap", dd::kSpawner);
    auto* cars = spawner.AddComponent<Carswap>();
    cars->Car1 = CarTemplate(dd::kCar1Colour);
    cars->Car2 = CarTemplate(dd::kCar2Colour);
    cars->car1Position = dd::kCar1At;
    cars->car2Position = dd::kSpawner + dd::kCar2Local;
    cars->gap = dd::kCarSpawnGap;
    GameObject& wall =
        kit::Shape(field, "Wall", PrimitiveShape::Cube, dd::kWallAt, dd::kWallSize, {0.5f, 0.45f, 0.4f, 1});
    wall.tag = dd::kTagWall;
    wall.AddComponent<BoxCollider>()->isTrigger = true;
    GameObject& mine = kit::Shape(field, "Mine", PrimitiveShape::Cylinder, dd::kMineAt, dd::kMineSize,
                                  {0.6f, 0.1f, 0.1f, 1});
    mine.tag = dd::kTagBomb;
    mine.AddComponent<BoxCollider>()->isTrigger = true;

    // The pursuer: a jeep that chases the cars it sees.
    GameObject& jeep = kit::Empty(field, "Atish", dd::kPursuerAt);
    const Color khaki{0.55f, 0.5f, 0.3f, 1};
    kit::Shape(jeep, "Body", PrimitiveShape::Cube, {0, 0.5f, 0}, {1.4f, 0.6f, 2.4f}, khaki);
    kit::Shape(jeep, "Bonnet", PrimitiveShape::Wedge, {0, 0.95f, 0.7f}, {1.3f, 0.3f, 0.9f}, khaki,
               {0, 180, 0});
    kit::Shape(jeep, "Windscreen", PrimitiveShape::Cube, {0, 1.1f, 0.2f}, {1.2f, 0.45f, 0.05f},
               style::kWindow);
    kit::Shape(jeep, "Gun", PrimitiveShape::Cylinder, {0, 1.3f, -0.5f}, {0.1f, 0.5f, 0.1f}, kWreck,
               {80, 0, 0});
    for (int k = 0; k < 4; ++k)
        kit::Shape(jeep, "Wheel" + std::to_string(k), PrimitiveShape::Cylinder,
                   {k % 2 ? 0.7f : -0.7f, 0.3f, k / 2 ? 0.8f : -0.8f}, {0.55f, 0.1f, 0.55f}, kWreck,
                   {0, 0, 90});
    auto* agent = jeep.AddComponent<NavMeshAgent>();
    agent->speed = dd::kPursuerSpeed;
    auto* pursuer = jeep.AddComponent<Atish>();
    pursuer->agent = agent;
    pursuer->detectRange = dd::kDetectRange;
    pursuer->attackDistance = dd::kAttackDistance;
    pursuer->updateRate = dd::kPursuerRethink;

    // The billboard: a bomb from the drone breaks it for good.
    GameObject& board = kit::Empty(field, "Billboard", dd::kBillboardAt);
    kit::Shape(board, "Post", PrimitiveShape::Cube, {0, -1.5f, 0}, {0.3f, 3, 0.3f}, {0.4f, 0.4f, 0.4f, 1});
    auto* panel = board.AddComponent<Panelnor>();
    board.AddComponent<BoxCollider>()->isTrigger = true;
    board.GetComponent<BoxCollider>()->size = {5, 3, 1};
    panel->Normal = &kit::Shape(board, "Normal", PrimitiveShape::Cube, {0, 0.5f, 0}, {5, 2.5f, 0.2f},
                                {0.85f, 0.8f, 0.6f, 1});
    panel->Kharab = &kit::Shape(board, "Kharab", PrimitiveShape::Cube, {0, 0.2f, 0}, {4.6f, 2, 0.2f},
                                {0.3f, 0.25f, 0.2f, 1}, {0, 0, 12});

    // The windmill on its animation, and the screen kept landscape.
    GameObject& mill = kit::Empty(field, "Windmill", dd::kWindmillAt);
    kit::Shape(mill, "Tower", PrimitiveShape::Cylinder, {0, 3, 0}, {1.2f, 3, 1.2f}, {0.8f, 0.8f, 0.75f, 1});
    kit::Shape(mill, "Cap", PrimitiveShape::Cone, {0, 6.4f, 0}, {1.4f, 0.8f, 1.4f}, {0.45f, 0.3f, 0.22f, 1});
    GameObject& rotor = kit::Empty(mill, "Rotor", {0, 5.6f, -0.75f});
    for (int b = 0; b < 2; ++b)
        kit::Shape(rotor, "Blade" + std::to_string(b), PrimitiveShape::Cube, {}, {0.3f, 5.0f, 0.05f},
                   {0.92f, 0.9f, 0.85f, 1}, {0, 0, 45.0f + 90.0f * b});
    auto* anim = mill.AddComponent<Animator>();
    anim->states = {"animMino4", "AnimMino3"};
    auto* mino = mill.AddComponent<Minocod>();
    mino->animator = anim;
    mino->Minonumber = 2;
    s.CreateObject("Gahat").AddComponent<Gahat>()->Number = 0;

    GameObject& launch = kit::Empty(field, "LaunchPoint", dd::kLaunchPoint);
    p.launch = &launch;
}

// The drone as the launcher makes it: a small body with the camera at its nose, the crash
// effect and the motor. Its health bar is the flight panel's.
sg::Template DroneTemplate(ObjectRef healthBar) {
    return [healthBar](GameObject& d) {
        d.tag = dd::kTagDrone;
        auto* body = d.AddComponent<Rigidbody>();
        // The drone hangs where it is unless flown: no gravity, and no spin from contacts.
        body->useGravity = false;
        body->freezeRotation = true;
        d.AddComponent<SphereCollider>()->radius = dd::kDroneRadius;
        kit::Quadcopter(kit::Empty(d, "Model", {0, 0, -0.1f}), {0.2f, 0.2f, 0.22f, 1});
        GameObject& cam = kit::Empty(d, "Camera", {0, 0.05f, 0.3f});
        kit::CameraOn(cam, dd::kSky).fieldOfView = 70;
        auto* drone = d.AddComponent<JoystickPlayerExample1>();
        drone->Player = &d;
        drone->rb = body;
        drone->Dorbin1 = &cam;
        drone->Kilme = &Blast(d, "Kilme", {}, 1.6f, kFire);
        auto& motor = kit::Sound(d, "motor", 0.6f);
        motor.loop = true;
        motor.Play();
        drone->Sott = &motor;
        if (healthBar) {
            auto* bar = healthBar->GetComponent<Slider>();
            if (bar) bar->SetValue(bar->maxValue);
            drone->Jan = bar;
        }
    };
}

void BuildFlightPanels(DroneParts& p, const kit::Layout& u) {
    GameObject& canvas = *p.canvas;
    GameObject& flight = ui::Fill(canvas, "Flight");
    p.flight = &flight;

    // The flight panel: the stick on the left, the health and the stock at the top, the bomb
    // buttons and the way back on the right (swipes on the right half steer).
    GameObject& fp = ui::Fill(flight, "FlightPanel");
    p.flightPanel = &fp;
    // Thumb-sized: the stick a palm wide, clear of the settings corner, the bomb bay's buttons
    // larger than any other press of the game.
    const float width = sg::Canvas::Size().x;
    constexpr float kTap = 84, kEdge = 16;
    Image& stick =
        ui::Picture(fp, dd::kJoystickName, {200, 200}, {260, 260}, {1, 1, 1, 0.18f}, "circle", kBottomLeft);
    auto* joy = stick.gameObject().AddComponent<Joystick>();
    joy->handleRange = 95;
    Image& knob = ui::Picture(stick.gameObject(), "Handle", {0, 0}, {110, 110}, {1, 1, 1, 0.55f}, "circle");
    knob.gameObject().AddComponent<JoystickHandle>()->stick = joy;
    kit::PassPresses(knob.gameObject());

    // The top row: the way back from the reading start, the health beside it, the stock at the end.
    const float half = width / 2;
    GameObject& top = ui::Box(fp, "Top", {0, -kEdge - kTap / 2}, {width - 2 * kEdge, 70}, kTop);
    u.Caption(top, "HealthLabel", Say(dd::text::kHealth), {u.X(-half + 190 + 70), 0}, {140, 50}, 24,
              style::kText, u.Lead());
    // The health is a bar that empties toward the start of the line. Its slider holds the value
    // the drone lowers as it is hit, and is neither drawn nor pressed (a knob would say it can be
    // dragged): its fill shows the value.
    GameObject& bar =
        ui::Picture(top, "Jan", {u.X(-half + 340 + 120), 0}, {240, 26}, {0, 0, 0, 0.5f}, "rounded")
            .gameObject();
    Image& healthFill = kit::FillBar(bar, "Fill", {0, 0}, {232, 18}, style::kBattleGreen);
    auto* slider = bar.AddComponent<Slider>();
    slider->interactable = false;
    slider->onValueChanged.push_back({&healthFill, "SetFillAmount", {}});
    slider->SetValue(1);
    slider->SetEnabled(false);
    kit::PassPresses(bar);  // a readout: a swipe that begins on it still steers
    p.health = &bar;
    u.Caption(top, "StockLabel", Say(dd::text::kDronesLeft), {u.X(half - kEdge - 100 - 10 - 90), 0},
              {180, 50}, 24, style::kText, u.Lead());
    Text& stock = u.Caption(top, "Stock", "", {u.X(half - kEdge - 50), 0}, {100, 50}, 30, style::kHint);
    // The stick stays on the left and the bomb bay on the right in every language: swipes steer
    // on the right half of the screen.
    u.Press(fp, "Bomb", Say(dd::text::kDropBomb), {-130, 270}, {200, 140}, style::kAccent, 30, p.swap,
            "Upshlic", {}, kBottomRight);
    fp.FindChild("Bomb")->AddComponent<Uiscr>()->canvas = &canvas;
    u.Press(fp, "Reload", Say(dd::text::kReload), {-130, 130}, {200, 96}, style::kSecondary, 26, p.swap,
            "Relodclic", {}, kBottomRight);
    kit::IconBefore(u.Press(fp, "Back", Say(dd::text::kBackToHub), u.P(kEdge + 80, -kEdge - kTap / 2),
                            {160, kTap}, style::kSecondary, 24, p.tab, "BackToHub", {}, u.Side(kTopLeft)),
                    icons::Back(u.rtl), u);

    // The crash panel: the next drone, the hub, the menu.
    GameObject* card = nullptr;
    GameObject& crash = kit::Popup(flight, "CrashPanel", {620, 380}, card);
    u.Caption(*card, "Title", Say(dd::text::kCrashed), {0, 120}, {560, 70}, 44, style::kAccent);
    u.Press(*card, "Next", Say(dd::text::kNextDrone), {0, -20}, {300, 90}, style::kAccent, 30, p.swap,
            "Swap");
    kit::IconBefore(u.Press(*card, "Back", Say(dd::text::kBackToHub), {u.X(-150), -125}, {240, 84},
                            style::kSecondary, 24, p.tab, "BackToHub"),
                    icons::Back(u.rtl), u);
    auto* loader = crash.AddComponent<TestMino33>();
    kit::IconBefore(u.Press(*card, "Menu", Say(dd::text::kToMenu), {u.X(150), -125}, {240, 84},
                            style::kSecondary, 24, loader, "Tst", {std::to_string(MenuScene)}),
                    icons::Back(u.rtl), u);
    p.crashPanel = &crash;

    // The launch countdown over a new flight; it takes no presses.
    GameObject& loading = ui::Box(flight, "Panelloding", {0, 140}, {400, 150});
    u.Caption(loading, "Title", Say(dd::text::kLaunching), {0, 44}, {400, 52}, 30, style::kText);
    Text& count = u.Caption(loading, "Count", "", {0, -24}, {400, 80}, 48, style::kHint);
    kit::PassPresses(loading);
    loading.SetActive(false);
    p.loading = &loading;

    Swapfpv& sw = *p.swap;
    sw.txt_number = &stock.gameObject();
    sw.Panelbakt1 = &crash;
    sw.Panelfpv = &fp;
    sw.Panelloding = &loading;
    sw.Lodingtext = &count.gameObject();
    sw.launchPoint = p.launch;
    sw.panels = p.panels;
    sw.Fpv = DroneTemplate(&bar);
    p.panels->Dorbin2 = p.overview;
    p.panels->Panelbakht2 = &crash;
    p.panels->Panelbord2 = &fp;
    crash.SetActive(false);
    flight.SetActive(false);
}

void BuildRailPanel(DroneParts& p, const kit::Layout& u) {
    GameObject& rail = ui::Fill(*p.canvas, "RailPanel");
    const float width = sg::Canvas::Size().x;
    u.Caption(rail, "About", Say(dd::text::kRailAbout), {0, -58}, {std::min(900.0f, width - 2 * 200), 80}, 24,
              style::kText, TextAnchor::MiddleCenter, kTop);
    kit::IconBefore(u.Press(rail, "Back", Say(dd::text::kBackToHub), u.P(96, -58), {160, 84},
                            style::kSecondary, 24, p.tab, "BackToHub", {}, u.Side(kTopLeft)),
                    icons::Back(u.rtl), u);

    GameObject& task = ui::Box(rail, "Task", {0, 120}, {700, 170}, {0.5f, 0});
    auto* clicker = task.AddComponent<ProgressClicker>();
    Image& track = ui::Picture(task, "Track", {0, 40}, {600, 36}, {0, 0, 0, 0.55f});
    const float w = 600;
    ui::Picture(track.gameObject(), "Window",
                {(dd::kClickerWindowFrom + dd::kClickerWindowTo) / 2 * w - w / 2, 0},
                {(dd::kClickerWindowTo - dd::kClickerWindowFrom) * w, 36},
                {kGreenWindow.r, kGreenWindow.g, kGreenWindow.b, 0.7f});
    Image& fill = kit::FillBar(track.gameObject(), "Marker", {0, 0}, {600, 12}, style::kHint);
    kit::PassPresses(track.gameObject());
    u.Press(task, "Fire", Say(dd::text::kFire), {0, -50}, {260, 96}, style::kAccent, 34, clicker, "Fire");
    clicker->ride = p.ride;
    clicker->gg_fill = &fill.gameObject();
    clicker->sweep = dd::kClickerSweep;
    clicker->windowFrom = dd::kClickerWindowFrom;
    clicker->windowTo = dd::kClickerWindowTo;
    clicker->timeOut = dd::kClickerTimeOut;
    task.SetActive(false);

    auto card = [&](std::string name, const dd::Words& words, Color color) -> GameObject& {
        Image& c = ui::Picture(rail, std::move(name), {0, 60}, {360, 90}, color, "rounded");
        u.Caption(c.gameObject(), "Text", Say(words), {0, 0}, {340, 80}, 36, style::kDarkText);
        kit::PassPresses(c.gameObject());
        c.gameObject().AddComponent<ObjHider>()->delay = static_cast<int>(dd::kResultShownFor);
        c.gameObject().SetActive(false);
        return c.gameObject();
    };
    p.ride->gg_obj_en_progress = &task;
    p.ride->gg_obj_winTask = &card("Hit", dd::text::kHit, kGreenWindow);
    p.ride->gg_obj_LostTask = &card("Miss", dd::text::kMiss, {0.85f, 0.35f, 0.3f, 1});

    GameObject* over = nullptr;
    GameObject& end = kit::Popup(rail, "RideOver", {520, 320}, over);
    u.Caption(*over, "Title", Say(dd::text::kRideOver), {0, 80}, {480, 70}, 40, style::kAccent);
    u.Press(*over, "Again", Say(dd::text::kRailRide), {0, -10}, {280, 84}, style::kAccent, 28, p.ride,
            "Begin");
    kit::IconBefore(u.Press(*over, "Back", Say(dd::text::kBackToHub), {0, -106}, {280, 84}, style::kSecondary,
                            24, p.tab, "BackToHub"),
                    icons::Back(u.rtl), u);
    p.ride->gg_obj_rideOver = &end;
    rail.SetActive(false);
    p.tab->gg_rail = &rail;
    p.tab->railRide = p.ride;
}

void BuildHub(DroneParts& p, const kit::Layout& u) {
    Tab& tab = *p.tab;
    GameObject& hub = ui::Backdrop(*p.canvas, "Hub", {0.08f, 0.10f, 0.09f, 0.82f}).gameObject();
    tab.gg_hub = &hub;
    u.Caption(hub, "Title", Say(dd::text::kHubTitle), {0, -90}, {800, 104}, style::kTitleSize, style::kAccent,
              TextAnchor::MiddleCenter, kTop);
    u.Caption(hub, "About", Say(dd::text::kHubAbout), {0, -170}, {900, 50}, style::kBodySize, style::kText,
              TextAnchor::MiddleCenter, kTop);
    kit::IconBefore(u.Press(hub, "Fly", Say(dd::text::kFly), u.P(-180, 40), {320, 120}, style::kAccent, 40,
                            &tab, "Flyfpv"),
                    icons::kDrone, u);
    u.Press(hub, "Rail", Say(dd::text::kRailRide), u.P(180, 40), {320, 120}, style::kAccent, 36, &tab,
            "Railride");
    u.Press(hub, "Advert", Say(dd::text::kWatchAdvert), u.P(-330, -120), {280, 84}, style::kSecondary, 24,
            &tab, "Onpanel");
    u.Press(hub, "WordGame", Say(dd::text::kToWordGame), u.P(-10, -120), {280, 84}, style::kSecondary, 24,
            &tab, "Togime");
    kit::IconBefore(u.Press(hub, "Sookht", Say(dd::text::kToHub), u.P(310, -120), {300, 84},
                            style::kSecondary, 24, &tab, "Shop"),
                    icons::kDefence, u);
    kit::IconBefore(u.Press(hub, "Menu", style::Text(TextPool::kTextBackToMenu), {0, 62}, {340, 84},
                            style::kSecondary, 26, &tab, "Retrn", {}, {0.5f, 0}),
                    icons::Back(u.rtl), u);

    // The advert offer and the daily limit.
    GameObject* card = nullptr;
    GameObject& offer = kit::Popup(*p.canvas, "Panelto", {620, 340}, card);
    u.Caption(*card, "Title", Say(dd::text::kWatchAdvert), {0, 110}, {560, 66}, 40, style::kAccent);
    u.Caption(*card, "About", Say(dd::text::kOfferAbout), {0, 30}, {560, 80}, style::kBodySize, style::kText);
    u.Press(*card, "Watch", Say(dd::text::kWatch), {u.X(-130), -100}, {220, 84}, style::kAccent, 28, &tab,
            "Ads");
    u.Press(*card, "NotNow", Say(dd::text::kNotNow), {u.X(130), -100}, {220, 84}, style::kSecondary, 24, &tab,
            "Ofmino");
    tab.Panelto = &offer;
    GameObject& limit = kit::Popup(*p.canvas, "PanelOk", {620, 260}, card);
    u.Caption(*card, "Text", Say(dd::text::kLimitReached), {0, 40}, {560, 100}, style::kBodySize,
              style::kText);
    u.Press(*card, "Ok", Say(dd::text::kOk), {0, -70}, {200, 84}, style::kAccent, 26, &tab, "Okof");
    tab.PanelOk = &limit;

    // The glory panel that the advert's reward opens.
    GameObject& glory = kit::Popup(*p.canvas, "GloryPanel", {560, 320}, card);
    auto* gm = glory.AddComponent<GloryManAll>();
    u.Caption(*card, "Title", Say(dd::text::kGlory), {0, 108}, {500, 66}, 40, style::kAccent);
    gm->txt_glory_number = &u.Caption(*card, "Number", "", {0, 28}, {500, 84}, 52, style::kHint).gameObject();
    GameObject& waiting =
        u.Caption(*card, "Waiting", Say(dd::text::kNeedGlory), {0, -40}, {500, 50}, 22, style::kText)
            .gameObject();
    Button& attack = u.Press(*card, "Attack", Say(dd::text::kToAttack), {u.X(-120), -110}, {200, 84},
                             style::kAccent, 26, gm, "GoToAttack");
    kit::IconBefore(attack, icons::kAttack, u);
    kit::IconBefore(u.Press(*card, "Close", Say(dd::text::kClose), {u.X(120), -110}, {200, 84},
                            style::kSecondary, 24, gm, "HideGG"),
                    icons::kClose, u);
    gm->gg_btn_attack = &attack.gameObject();
    gm->gg_btn_waiting = &waiting;
    gm->gg_glory = &glory;
    tab.gg_Att_Panel = &glory;

    InterstitialAd& ad = kit::AddInterstitialAd(*p.canvas, Say(dd::text::kAdvert));
    tab.listener = &ad;
}

}  // namespace

void BuildDroneScene(Scene& scene) {
    DroneParts p;
    p.scene = &scene;
    kit::EnsureClip("motor", dd::kMotorClipSeconds);
    const kit::Layout u;
    BuildCameras(p);
    BuildField(p);
    kit::WorldLook(scene, kit::Look::Drone);

    GameObject& canvas = ui::Canvas(scene, "Canvas");
    p.canvas = &canvas;
    GameObject& game = scene.CreateObject("DroneGame");
    p.tab = game.AddComponent<Tab>();
    p.swap = game.AddComponent<Swapfpv>();
    p.panels = game.AddComponent<Panelbacjt>();
    BuildFlightPanels(p, u);
    BuildRailPanel(p, u);
    BuildHub(p, u);
    p.tab->gg_flight = p.flight;
    p.tab->gg_loading = &kit::LoadingPanel(canvas);

    // The first drone stands at the launch point, behind the hub.
    GameObject* first = scene.Instantiate(p.swap->Fpv, dd::kLaunchPoint, {}, nullptr, "Fpv");
    p.swap->joystickPlayerExample1 = first->GetComponent<JoystickPlayerExample1>();

    scene.System<NavMesh>().Build(p.ground, p.obstacles);

    // Where the scene opens: the hub, or straight into the flight or the ride.
    const std::string start = Settings::Get("drone_start");
    if (start == "flight") {
        p.tab->gg_hub->SetActive(false);
        p.flight->SetActive(true);
    } else if (start == "rail") {
        p.tab->gg_hub->SetActive(false);
        p.tab->gg_rail->SetActive(true);
        p.ride->gameObject().SetActive(true);
        p.ride->Begin();
    } else if (start != "hub") {
        sg::Log::Write("settings: drone_start " + start + " is not hub, flight or rail; opening the hub");
    }
}
