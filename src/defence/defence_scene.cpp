// The defence scene, built from the defence's data table. The gun stands on a rooftop at the
// origin looking north (+z) over the city; aircraft come in from the sky ahead. The UI is laid
// out for 1280x720 left to right and mirrors for right-to-left.
#include "defence/defence_scene.h"

#include <string>

#include "defence/AircraftHealthBar.h"
#include "defence/BulletMovement.h"
#include "defence/CamMoveDef.h"
#include "defence/DefenceGameMan.h"
#include "defence/EnemyBulletMovement.h"
#include "defence/EnemyHealth.h"
#include "defence/EnemyShooter.h"
#include "defence/EnemyTinyMan.h"
#include "defence/HideExplodeOfEnemy.h"
#include "defence/ManualShot.h"
#include "defence/PlayerGunController.h"
#include "defence/defence_data.h"
#include "platform/media/Animator.h"
#include "platform/media/Camera.h"
#include "platform/media/MeshRenderer.h"
#include "platform/media/ParticleSystem.h"
#include "platform/media/Timeline.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UiFactory.h"
#include "scenekit/IconLabel.h"
#include "scenekit/Icons.h"
#include "scenekit/Layout.h"
#include "scenekit/Models.h"
#include "scenekit/SceneKit.h"
#include "scenekit/SceneStyle.h"
#include "scenekit/SceneUi.h"
#include "scenekit/SettingsPanel.h"
#include "scenekit/TextPool.h"
#include "scenekit/WorldLook.h"

using namespace sg;
namespace data = defencedata;
namespace words = defencedata::text;

namespace {

// From the palette the scenes share.
using style::kFire;
using style::kFlash;
using style::kSmoke;

constexpr Color kSky{0.58f, 0.66f, 0.78f, 1};
constexpr Color kGround{0.36f, 0.34f, 0.30f, 1};
constexpr Color kHouse{0.62f, 0.58f, 0.52f, 1};
constexpr Color kSteel{0.28f, 0.31f, 0.30f, 1};
constexpr Color kEnemyBullet{1.0f, 0.25f, 0.15f, 1};
constexpr Color kBarBack = style::kBattleBarBack;
constexpr Color kGreen = style::kBattleGreen;
// Indexed by look number, like the styles in the wave table; the stationary jets borrow the last
// colour.
constexpr Color kLooks[data::kLookCount] = {
    {0.40f, 0.44f, 0.48f, 1}, {0.52f, 0.46f, 0.36f, 1}, {0.25f, 0.28f, 0.34f, 1}};

using style::Say;

using kit::Empty;
using kit::Shape;

// The position is the middle of the box and the size its full edges: the ground, 1 high at y -0.5,
// has its top at 0.
GameObject& Box(GameObject& parent, std::string name, Vec3 position, Vec3 size, Color color,
                Vec3 euler = {}) {
    return Shape(parent, std::move(name), PrimitiveShape::Cube, position, size, color, euler);
}

// A burst of fire: a particle system with a fireball, played each time it is shown.
GameObject& Burst(GameObject& parent, std::string name, float size, int count, float seconds) {
    GameObject& fx = Empty(parent, std::move(name));
    auto* ps = fx.AddComponent<ParticleSystem>();
    ps->duration = seconds;
    ps->startColor = kFire;
    ps->burstCount = count;
    // Shorter than the effect itself: in a 1.4 s explosion a particle born at the start is gone
    // after 1.12 s, before the object is hidden.
    ps->startLifetime = seconds * 0.8f;
    // Speed and particle size grow with the burst: size 3 throws particles of 1.2 at 7.5 units a
    // second, size 0.6 throws particles of 0.24 at 1.5.
    ps->startSpeed = size * 2.5f;
    ps->startSize = size * 0.4f;
    ps->sizeOverLifetime = 2.0f;
    ps->colorOverLifetime = {0.5f, 0.4f, 0.4f, 0};
    ps->spreadAngle = 90.0f;
    // Particles stay where they were thrown instead of being dragged along by a moving aircraft or
    // bullet.
    ps->worldSpace = true;
    ps->additive = true;
    Shape(fx, "Fireball", PrimitiveShape::Sphere, {}, {size, size, size}, kFire);
    Shape(fx, "Core", PrimitiveShape::Sphere, {}, {size * 0.5f, size * 0.5f, size * 0.5f}, kFlash);
    // Built hidden, so nothing goes off when the owner is created; the effect waits until it is
    // switched on.
    fx.SetActive(false);
    return fx;
}

// An explosion that hides itself when its clip ends.
GameObject& Explosion(GameObject& parent, float size) {
    GameObject& fx = Burst(parent, "Explosion", size, 60, 1.4f);
    Shape(fx, "Smoke", PrimitiveShape::Sphere, {0, size * 0.6f, 0}, {size, size, size}, kSmoke);
    auto* hider = fx.AddComponent<HideExplodeOfEnemy>();
    auto* clip = fx.AddComponent<Timeline>();
    clip->duration = 1.4f;
    clip->AddEndEvent(hider, "HideMe");
    return fx;
}

// A jet pointing along +z, about 4 units long at scale 1, with the enemy's red on its fin.
void JetBody(GameObject& look, float scale, Color color) {
    kit::Jet(look, 4.4f * scale, color, Color{0.72f, 0.16f, 0.12f, 1});
}

// The aircraft's bullet: a glowing round with a short trail; the gun can shoot it down.
void EnemyBullet(GameObject& root) {
    // ManualShot accepts a target by its tag, and this is one of the three it knows; under another
    // tag its shots would pass the round by.
    root.tag = "E_Tir";
    auto* sphere = root.AddComponent<SphereCollider>();
    sphere->isTrigger = true;
    // The collider is 1.2 across while the round is drawn at 0.5, which makes a small, fast target
    // easier to hit.
    sphere->radius = 0.6f;
    root.AddComponent<EnemyBulletMovement>()->rotateSpeed = data::kBulletRotateSpeed;
    Shape(root, "Round", PrimitiveShape::Sphere, {}, {0.5f, 0.5f, 0.5f}, kEnemyBullet);
    auto* ps = root.AddComponent<ParticleSystem>();
    ps->loop = true;
    // At 40 particles a second living 0.4 s each, about 16 are alive at a time; that sets the
    // trail's density.
    ps->rateOverTime = 40.0f;
    ps->startLifetime = 0.4f;
    ps->startSpeed = 0.2f;
    ps->startSize = 0.35f;
    ps->startColor = kEnemyBullet;
    ps->colorOverLifetime = {1, 0.6f, 0.3f, 0};
    // Leaves the particles behind the round; in local space they would travel with it and there
    // would be no trail.
    ps->worldSpace = true;
    ps->additive = true;
}

// An aircraft of the wave: three looks (the wave shows one), the hit effect and the explosion.
void Aircraft(GameObject& root) {
    root.tag = "Enemy";
    auto* box = root.AddComponent<BoxCollider>();
    box->size = {5.0f, 2.0f, 5.0f};  // a little larger than the jet, so the crosshair finds it
    auto* body = root.AddComponent<Rigidbody>();
    body->isKinematic = true;
    root.AddComponent<Animator>()->SetEnabled(false);
    auto* path = root.AddComponent<Timeline>();
    path->playOnAwake = false;
    path->SetEnabled(false);
    auto* plane = root.AddComponent<EnemyHealth>();
    plane->bullet = EnemyBullet;
    root.AddComponent<AircraftHealthBar>();
    for (int l = 0; l < data::kLookCount; ++l) {
        GameObject& look = Empty(root, "Look" + std::to_string(l));
        JetBody(look, 1.0f + 0.1f * l, kLooks[l]);
        look.SetActive(false);
        plane->looks.emplace_back(&look);
    }
    plane->hitEffect = &Burst(root, "Hit", 0.8f, 16, 0.4f);
    plane->explosion = &Explosion(root, 3.0f);
}

// A decoy: two small looks, a flown path, no collider (the aim ray passes through it).
void Decoy(GameObject& root) {
    root.AddComponent<Animator>()->SetEnabled(false);
    auto* path = root.AddComponent<Timeline>();
    path->playOnAwake = false;
    path->SetEnabled(false);
    auto* decoy = root.AddComponent<EnemyTinyMan>();
    for (int l = 0; l < 2; ++l) {
        GameObject& look = Empty(root, "Look" + std::to_string(l));
        JetBody(look, 0.45f, l == 0 ? Color{0.5f, 0.5f, 0.55f, 1} : Color{0.35f, 0.38f, 0.42f, 1});
        look.SetActive(false);
        decoy->looks.emplace_back(&look);
    }
}

// A bullet of the gun for a tool level: a tracer whose colour tells the tool, with a small burst.
// The aim ray passes through it.
Template PlayerBullet(int tool) {
    return [tool](GameObject& root) {
        GameObject& burst = Burst(root, "Explosion", 0.6f, 12, 0.3f);
        auto* capsule = root.AddComponent<CapsuleCollider>();
        capsule->isTrigger = true;
        capsule->ignoreRaycast = true;
        capsule->radius = 0.15f;
        capsule->height = 0.8f;
        auto* mesh = root.AddComponent<MeshRenderer>();
        mesh->shape = PrimitiveShape::Capsule;
        mesh->color = data::ToolColor(tool);
        root.localScale = {0.15f, 0.15f, 0.6f};
        auto* mover = root.AddComponent<BulletMovement>();
        mover->blood_mines = data::kToolDamage[tool];
        mover->rotateSpeed = data::kBulletRotateSpeed;
        mover->burst = &burst;
    };
}

// A shot of the manual gun for a tool level: the same tracer, flown straight on a rigid body.
Template ManualBullet(int tool) {
    return [tool](GameObject& root) {
        GameObject& burst = Burst(root, "Explosion", 0.6f, 12, 0.3f);
        auto* capsule = root.AddComponent<CapsuleCollider>();
        capsule->isTrigger = true;
        capsule->ignoreRaycast = true;
        capsule->radius = 0.3f;
        capsule->height = 1.2f;
        auto* body = root.AddComponent<Rigidbody>();
        body->useGravity = false;
        auto* mesh = root.AddComponent<MeshRenderer>();
        mesh->shape = PrimitiveShape::Capsule;
        mesh->color = data::ToolColor(tool);
        root.localScale = {0.15f, 0.15f, 0.6f};
        auto* shot = root.AddComponent<ManualShot>();
        shot->blood_mines = data::kToolDamage[tool];
        shot->burst = &burst;
    };
}

// The city the gun guards: a rooftop under the gun and a skyline of houses with their windows
// and roofs ahead, a mosque's dome and minaret among them.
void City(GameObject& root) {
    GameObject& world = Empty(root, "World");
    Box(world, "Ground", {0, -0.5f, 60}, {400, 1, 300}, kGround);
    Box(world, "Roof", {0, 0.4f, 0}, {8, 0.8f, 8}, kHouse);
    constexpr Color kTiles{0.55f, 0.33f, 0.24f, 1}, kTurquoise{0.25f, 0.55f, 0.65f, 1};
    for (int i = 0; i < 14; ++i) {
        const float x = -70.0f + i * 11.0f, h = 4.0f + (i * 7 % 5) * 3.0f, z = 90.0f + (i % 3) * 12.0f;
        GameObject& house = Empty(world, "House" + kit::TwoDigits(i), {x, 0, z});
        kit::WindowPattern(Box(house, "Body", {0, h / 2, 0}, {8, h, 8}, kHouse), 2.6f, style::kWindow);
        if (i % 2)
            kit::Gable(house, "Gable", {0, h, 0}, 8.4f, 8.4f, kTiles);
        else
            Box(house, "Parapet", {0, h + 0.2f, 0}, {8.2f, 0.4f, 8.2f}, Color{0.52f, 0.48f, 0.42f, 1});
    }
    GameObject& mosque = Empty(world, "Mosque", {20, 0, 120});
    kit::WindowPattern(Box(mosque, "Body", {0, 4, 0}, {16, 8, 16}, kHouse), 4.0f, style::kWindow);
    kit::Dome(mosque, "Dome", {0, 8, 0}, 13, kTurquoise, kHouse);
    kit::Column(mosque, "Minaret", {9, 0, -8}, 1.6f, 24, kHouse);
    kit::Column(mosque, "Balcony", {9, 19, -8}, 2.4f, 0.6f, kTurquoise);
    Shape(mosque, "MinaretTop", PrimitiveShape::Cone, {9, 25, -8}, {1.8f, 2.0f, 1.8f}, kTurquoise);
}

// What the builders hand to one another. Gun fills in the gun, shooter, camera and manual gun, and
// BuildDefencePlay sets the manager; Jets, Waves and Ui then use these pointers without a null
// check. The scene's objects own the components, so nothing here is to be deleted.
struct Parts {
    DefenceGameMan* man = nullptr;
    PlayerGunController* gun = nullptr;
    EnemyShooter* shooter = nullptr;
    GameObject* camera = nullptr;
    CamMoveDef* manual = nullptr;
};

void Gun(GameObject& root, Parts& p, bool isSookht) {
    GameObject& gun = Empty(root, "Gun");
    gun.tag = "Player";
    gun.localPosition = data::kGunPosition;
    gun.SetLocalEulerAngles({data::kStartPitch, 0, 0});
    p.gun = gun.AddComponent<PlayerGunController>();
    p.gun->health = data::kGunHealth;
    p.gun->sensitivity = data::kSensitivity;
    p.gun->smoothSpeed = data::kSmoothSpeed;
    p.gun->minRotation = {data::kMinYaw, data::kMinPitch};
    p.gun->maxRotation = {data::kMaxYaw, data::kMaxPitch};
    Box(gun, "Breech", {0, 0, 0}, {1.0f, 0.8f, 1.4f}, kSteel);
    Box(gun, "BarrelLeft", {-0.25f, 0.1f, 1.6f}, {0.14f, 0.14f, 2.4f}, kSteel);
    Box(gun, "BarrelRight", {0.25f, 0.1f, 1.6f}, {0.14f, 0.14f, 2.4f}, kSteel);
    GameObject& fire = Empty(gun, "Fire", {0, 0.5f, 0});
    auto* ps = fire.AddComponent<ParticleSystem>();
    ps->loop = true;
    ps->rateOverTime = 30.0f;
    ps->startLifetime = 0.7f;
    ps->startSpeed = 1.2f;
    ps->startSize = 0.5f;
    ps->startColor = kFire;
    ps->colorOverLifetime = style::kFireFade;
    ps->gravity = {0, 1.0f, 0};
    ps->worldSpace = true;
    ps->additive = true;
    fire.SetActive(false);
    p.gun->gg_eff_fire = &fire;

    GameObject& camObj = Empty(gun, "GunCamera", data::kCameraOffset);
    Camera& cam = kit::CameraOn(camObj, kSky);
    cam.fieldOfView = data::kRestFov;
    cam.depth = isSookht ? data::kHubCameraDepth : 0;  // over the hub's own camera while shown
    p.shooter = camObj.AddComponent<EnemyShooter>();
    p.camera = &camObj;
    p.shooter->cam = &cam;
    p.shooter->shootDistance = data::kShootDistance;
    p.shooter->fireCooldown = data::kFireCooldown;
    p.shooter->bulletSpeed = data::kBulletSpeed;
    for (int t = 0; t < data::kToolCount; ++t) p.shooter->gg_bullets.push_back(PlayerBullet(t));
    p.shooter->sp1 = "rounded:rest";
    p.manual = gun.AddComponent<CamMoveDef>();
    p.manual->rotationSpeed = data::kManualTurnSpeed;
    p.manual->bulletSpeed = data::kManualBulletSpeed;
    p.manual->firePoint = &camObj;  // the shots leave along the crosshair
    p.manual->SetEnabled(false);
    p.shooter->sp2 = "rounded:firing";
}

// The stationary jets, hidden until a wave shows them.
void Jets(GameObject& root, Parts& p) {
    GameObject& jets = Empty(root, "Jets");
    int j = 0;
    for (Vec3 at : data::JetPoints()) {
        GameObject& jet = Empty(jets, "Jet" + std::to_string(j++), at);
        jet.tag = "Enemy";
        jet.AddComponent<BoxCollider>()->size = {5.0f, 2.0f, 5.0f};
        jet.AddComponent<Rigidbody>()->isKinematic = true;
        auto* plane = jet.AddComponent<EnemyHealth>();
        plane->typeJet = 1;
        plane->player = &p.gun->gameObject();
        plane->SetBlood(data::kJetHealth);
        plane->bullet = EnemyBullet;
        plane->EnemyBulletSpeed = data::kJetBulletSpeed;
        jet.AddComponent<AircraftHealthBar>()->viewer = p.camera;
        GameObject& look = Empty(jet, "Look");
        JetBody(look, 1.2f, kLooks[2]);
        jet.LookAt(data::kGunPosition);
        plane->looks.emplace_back(&look);
        plane->hitEffect = &Burst(jet, "Hit", 0.8f, 16, 0.4f);
        plane->explosion = &Explosion(jet, 3.0f);
        jet.SetActive(false);
        p.man->gg_jets.push_back(&jet);
    }
}

void Waves(Parts& p, bool isSookht) {
    // Both functions return spans over static tables, so the rows stay valid throughout the loop.
    // Rows are added in table order, because a wave is chosen by its place: the player's level in
    // the city, the map number in the hub.
    for (const auto& row : isSookht ? data::HubWaves() : data::CityWaves()) {
        EnemyWave w;
        w.aircraft = Aircraft;
        w.count = row.count;
        w.health = row.health;
        w.speed = row.speed;
        // The cast relies on kStraight to kDefensive, 0 to 4, matching the order of EnemyType's
        // values; reordering either one changes how aircraft behave without a compile error.
        for (int t : row.types) w.enemyTypes.push_back(static_cast<EnemyType>(t));
        // Entry i belongs to the same aircraft as entry i of the types, so the two lists must keep
        // equal lengths.
        w.intEnemyStyles = row.styles;
        w.shootCooldown = row.shootCooldown;
        w.attackDistance = row.attackDistance;
        w.zigzagDistance = row.zigzagDistance;
        w.zigzagSpeed = row.zigzagSpeed;
        w.EnemyBulletSpeed = row.bulletSpeed;
        w.jetShowNumber = row.jetShowNumber;
        p.man->waveTemplates.push_back(std::move(w));
    }
    for (Vec3 at : data::SpawnPoints()) p.man->spawnPoints.push_back(at);
    p.man->gg_jets_tiny.push_back(Decoy);
    p.man->timeBetweenWaves = data::kTimeBetweenWaves;
}

GameObject& Panel(GameObject& canvas, const kit::Layout& L, std::string name, const data::Words& title,
                  const data::Words& button, Component* target, std::string op, Color titleColor) {
    GameObject* card = nullptr;
    GameObject& panel = kit::Popup(canvas, std::move(name), {620, 320}, card);
    L.Caption(*card, "Title", Say(title), {0, 60}, {560, 80}, 40, titleColor);
    kit::IconBefore(
        L.Press(*card, "Exit", Say(button), {0, -85}, {300, 84}, style::kAccent, 28, target, std::move(op)),
        icons::Back(L.rtl), L);
    return panel;
}

void Ui(GameObject& root, Parts& p, bool isSookht) {
    const kit::Layout L;
    GameObject& canvas = root.AddChild("Canvas");
    canvas.AddComponent<UIRect>();
    canvas.AddComponent<Canvas>()->sortingOrder = isSookht ? data::kHubCanvasOrder : data::kCityCanvasOrder;

    // The readouts along the top, each from its edge, the way out and the manual gun at the end
    // where lines end; every press a finger's size.
    constexpr float kTap = 84, kEdge = 16;
    const float width = Canvas::Size().x;
    Image& top = ui::Picture(canvas, "KillsBar", L.P(kEdge + 150, -kEdge - 35), {300, 70}, kBarBack,
                             "rounded", L.Side({0, 1}));
    L.Caption(top.gameObject(), "Caption", Say(words::kKills), L.P(-80, 0), {120, 50}, 26, style::kText);
    Text& kills =
        L.Caption(top.gameObject(), "Kills", style::Digits("0 / 0"), L.P(60, 0), {160, 54}, 32, style::kText);
    p.gun->txt_kills = &kills.gameObject();

    // The health bar in the middle of the top row, or under it where the row has no room.
    const bool roomy = width >= 1200;
    const float healthW = roomy ? 360 : 300;
    const float healthY = roomy ? 360 - kEdge - 35 : 360 - kEdge - kTap - 64 - 22;  // under the manual mark
    Image& healthBack = ui::Picture(canvas, "HealthBar", {0, healthY}, {healthW, 44}, kBarBack, "rounded");
    Image& fill = kit::FillBar(healthBack.gameObject(), "Fill", {0, 0}, {healthW - 10, 34}, kGreen);
    fill.SetFillAmount(1.0f);
    L.Caption(healthBack.gameObject(), "Caption", Say(words::kHealth), {0, 0}, {healthW - 20, 38}, 22,
              style::kText);
    p.gun->img_health = &fill.gameObject();
    // The readouts take no presses: a drag that begins over them turns the gun.
    kit::PassPresses(top.gameObject());
    kit::PassPresses(healthBack.gameObject());

    Image& cross = ui::Picture(canvas, "Crosshair", {0, 0}, {40, 40}, Color{1, 1, 1, 0.55f}, "rounded:rest");
    ui::Picture(cross.gameObject(), "Dot", {0, 0}, {8, 8}, Color{1, 0.2f, 0.2f, 1}, "rounded");
    kit::PassPresses(cross.gameObject());
    p.shooter->gg_pointer = &cross.gameObject();

    // A mission that can be neither won nor lost (an aircraft parked on the gun, or too few
    // kills left to make) still has a way out: leaving the battle counts as its loss, which the
    // player is told and asked about first.
    constexpr float kButtonW = 200, kGap = 12;
    kit::IconBefore(L.Press(canvas, "Quit", Say(words::kQuit), L.P(-kEdge - kButtonW / 2, -kEdge - kTap / 2),
                            {kButtonW, kTap}, style::kSecondary, 24, p.man, "AskToLeave", {}, L.Side({1, 1})),
                    icons::Back(L.rtl), L);

    const float manualX = -kEdge - kButtonW - kGap - kButtonW / 2;
    L.Press(canvas, "ManualGun", Say(words::kManualGun), L.P(manualX, -kEdge - kTap / 2), {kButtonW, kTap},
            style::kSecondary, 24, p.man, "ToggleManualGun", {}, L.Side({1, 1}));
    Text& mark =
        L.Caption(canvas, "ManualMark", Say(words::kManualOn), L.P(manualX, -kEdge - kTap - 8 - 20),
                  {kButtonW + 40, 40}, 22, style::kText, sg::TextAnchor::MiddleCenter, L.Side({1, 1}));
    kit::PassPresses(mark.gameObject());  // every tap fires, over the mark too
    mark.gameObject().SetActive(false);
    p.man->gg_manualMark = &mark.gameObject();

    GameObject* card = nullptr;
    GameObject& help = kit::Popup(canvas, "Help", {700, 320}, card);
    L.Caption(*card, "Title", Say(words::kHelpTitle), {0, 100}, {600, 64}, 38, style::kText);
    L.Caption(*card, "Text", Say(words::kHelp), {0, 10}, {640, 110}, 24, style::kText);
    kit::IconBefore(L.Press(*card, "Hide", Say(words::kHideHelp), {0, -108}, {220, kTap}, style::kAccent, 26,
                            p.man, "HideHelp"),
                    icons::kClose, L);
    help.SetActive(true);
    p.man->gg_Help = &help;

    p.gun->gg_win = &Panel(canvas, L, "Win", words::kWinTitle,
                           isSookht ? words::kWinExitHub : words::kWinExit, p.man, "GoMainMenuWin", kGreen);
    p.gun->gg_loose = &Panel(canvas, L, "Loss", words::kLossTitle, words::kLossExit, p.man, "GoMainMenuLoose",
                             Color{0.95f, 0.35f, 0.3f, 1});
    p.man->gg_noWave = &Panel(canvas, L, "NoWave", words::kNoWave, words::kNoWaveExit, p.man,
                              "LeaveWithoutWave", style::kText);
    Text& back =
        L.Caption(*p.man->gg_noWave->FindChild("Card"), "GloryBack", "", {0, -10}, {580, 40}, 22, kGreen);
    back.gameObject().SetActive(false);
    p.man->txt_gloryBack = &back.gameObject();
    p.man->loadingGGG = &kit::LoadingPanel(canvas);
}

}  // namespace

// Builds a whole battle under one root, standing alone in the city or under a parent in the hub.
// The flag isSookht selects the hub's waves, canvas order, camera depth and exit wording. The
// order matters: Gun comes before the manager, which is given its parts, and Jets, Waves and Ui
// come after the manager because they write into it.
GameObject& BuildDefencePlay(Scene& scene, GameObject* parent, bool isSookht) {
    GameObject& root = scene.CreateObject("DefencePlay", parent);
    City(root);
    Parts p;
    Gun(root, p, isSookht);
    GameObject& managers = Empty(root, "DefenceGameMan");
    p.man = managers.AddComponent<DefenceGameMan>();
    p.man->IsSookht = isSookht ? 1 : 0;
    p.man->controller = p.gun;
    p.man->playRoot = &root;
    p.man->viewer = p.camera;
    p.man->manualGun = p.manual;
    p.man->shooter = p.shooter;
    // Indexed by tool level like the shooter's gg_bullets, so one tool number serves both guns.
    for (int t = 0; t < data::kToolCount; ++t) p.man->manualBullets.push_back(ManualBullet(t));
    Jets(root, p);
    Waves(p, isSookht);
    Ui(root, p, isSookht);
    return root;
}

void BuildDefenceScene(Scene& scene) {
    DefenceGameMan& man = *BuildDefencePlay(scene, nullptr, false).GetComponentInChildren<DefenceGameMan>();
    kit::WorldLook(scene, kit::Look::Defence);
    // Back with nothing open asks whether to leave the battle (its loss).
    kit::AddSettingsPanel(scene, &man, "AskToLeave");
}
