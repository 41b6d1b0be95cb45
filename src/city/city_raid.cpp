// The city raid, built from primitives: each raid group is a flight of small aircraft over the
// ground below the raid's camera point, looked at from straight above. The city gun fires from
// the camera along its view, so the crosshair in the middle of the screen is where a shot goes;
// the player pans the view to put an aircraft under it.
#include "city/city_raid.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "city/AfterShootEnemyWar.h"
#include "city/BuildingsCollectionMan.h"
#include "city/DroneMan.h"
#include "city/Enemy.h"
#include "city/EventHelper.h"
#include "city/EventMan.h"
#include "city/MapMan.h"
#include "city/RaidStarter.h"
#include "city/TirMan.h"
#include "city/TopGameMan.h"
#include "city/city_data.h"
#include "platform/base/Log.h"
#include "platform/input/Input.h"
#include "platform/media/Camera.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UiFactory.h"
#include "scenekit/Layout.h"
#include "scenekit/SceneKit.h"
#include "scenekit/SceneStyle.h"
#include "scenekit/SceneUi.h"
#include "scenekit/TextPool.h"

using namespace sg;
using style::Say;
using style::Words;

namespace {

// Every raid band's enemies fit each group it draws from (the first group with its extra ones
// past the first band): a raid never asks for more enemies than its group flies.
constexpr bool BandsFitTheGroups() {
    for (size_t k = 0; k < citydata::kRaidBands.size(); ++k) {
        const citydata::RaidBand& band = citydata::kRaidBands[k];
        for (int g = band.lowGroup; g <= band.highGroup; ++g) {
            if (g < citydata::kEventFirstRaid || g - citydata::kEventFirstRaid >= 4) return false;
            const int extra = g == citydata::kEventFirstRaid && k > 0 ? citydata::kFirstRaidExtraEnemies : 0;
            if (band.enemies + extra > kRaidGroupEnemies[g - citydata::kEventFirstRaid]) return false;
        }
    }
    return true;
}
static_assert(BandsFitTheGroups());

namespace pool = TextPool;

const Words kRaidTitle{"حملهٔ هوایی! پهپادها را سرنگون کنید", "Air raid! Shoot the drones down",
                       "غارة جوية! أسقط الطائرات المسيّرة"};
const Words kRaidHow{"صفحه را بکشید تا هدف زیر نشانه برود، سپس شلیک کنید",
                     "Drag the view to put a drone under the sight, then fire",
                     "اسحب المنظر لتضع الطائرة تحت المنظار ثم أطلق"};
const Words kKills{"سرنگون شده", "Shot down", "أُسقطت"};
const Words kTimeLeft{"زمان", "Time", "الوقت"};
const Words kFire{"شلیک", "Fire", "أطلق"};
const Words kWonTitle{"شهر را نجات دادید!", "You saved the city!", "لقد أنقذت المدينة!"};
const Words kWonText{"همهٔ پهپادها سرنگون شدند. پاداش: ۱ طلا", "Every drone is down. Reward: 1 gold",
                     "سقطت كل الطائرات. المكافأة: ١ ذهب"};
const Words kLostTitle{"وقت تمام شد", "Time is up", "انتهى الوقت"};
const Words kLostText{"پهپادها به شهر رسیدند و یک ساختمان ویران شد",
                      "The drones got through and a building fell", "وصلت الطائرات إلى المدينة وتهدّم مبنى"};

// From the palette the scenes share.
using style::kBarBack;

constexpr Color kHealth{0.85f, 0.22f, 0.18f, 1};
constexpr Color kCardBack{0.16f, 0.20f, 0.18f, 0.95f};
constexpr Color kWreck{0.18f, 0.17f, 0.16f, 1};
constexpr Color kFlame = style::kFire;
constexpr Color kShot = style::kFireCore;
// The result panel's dimmer is light, so the site and a demolition show through it; its card
// sits low, below the site in the middle of the view.
constexpr Color kResultDimmer{0, 0, 0, 0.45f};
constexpr Vec2 kResultCardSize{640, 250};
constexpr float kResultCardY = -195;

// The look of each group's aircraft: body colour and size.
struct GroupLook {
    Color body;
    float size;
};
constexpr GroupLook kLooks[4] = {{{0.35f, 0.36f, 0.38f, 1}, 0.8f},
                                 {{0.42f, 0.38f, 0.28f, 1}, 1.0f},
                                 {{0.25f, 0.30f, 0.22f, 1}, 1.2f},
                                 {{0.30f, 0.28f, 0.40f, 1}, 1.4f}};

constexpr float kShellHalf = 30.0f;    // the shell's reach from the group's middle
constexpr float kShellHeight = 40.0f;  // its walls' height
// The projectile's resting place, on the sight's line just ahead of the camera: a shot lands
// where the sight shows.
constexpr Vec3 kShotRest{0, 0, 1.5f};

// The model: a small drone with wings, and the hit box the gun's shots meet.
Enemy& BuildModel(GameObject& unit, const GroupLook& look) {
    GameObject& model = kit::Empty(unit, "Model");
    const float s = look.size;
    kit::Box(model, "Body", {0, 0, 0}, {0.5f * s, 0.35f * s, 1.6f * s}, look.body);
    kit::Box(model, "Wings", {0, 0.05f * s, 0.1f * s}, {2.2f * s, 0.08f * s, 0.5f * s}, look.body);
    kit::Box(model, "Tail", {0, 0.2f * s, -0.7f * s}, {0.8f * s, 0.06f * s, 0.3f * s}, look.body);
    kit::Ball(model, "Eye", {0, 0, 0.8f * s}, 0.3f * s, {0.9f, 0.2f, 0.15f, 1});
    model.tag = "enemy";
    auto* box = model.AddComponent<BoxCollider>();
    box->size = {2.2f * s, 0.8f * s, 1.8f * s};  // a little more than the drone, to be fair to the player
    return *model.AddComponent<Enemy>();
}

// The destroyed look: a burning wreck that clears itself away with its unit.
GameObject& BuildWreck(GameObject& unit, const GroupLook& look) {
    GameObject& wreck = kit::Empty(unit, "Wreck");
    kit::Box(wreck, "Hull", {0, -0.2f, 0}, {0.5f * look.size, 0.3f * look.size, 1.2f * look.size}, kWreck,
             {25, 10, 30});
    kit::Ball(wreck, "Flame", {0, 0, 0}, 1.3f * look.size, kFlame);
    wreck.AddComponent<AfterShootEnemyWar>();
    wreck.SetActive(false);
    return wreck;
}

// A box of the shell: a trigger that stops a shot which met no enemy.
void ShellWall(GameObject& shell, std::string name, Vec3 pos, Vec3 size) {
    GameObject& wall = kit::Empty(shell, std::move(name), pos);
    wall.tag = "nothit";
    auto* box = wall.AddComponent<BoxCollider>();
    box->size = size;
    box->isTrigger = true;
    box->ignoreRaycast = true;
}

void BuildShell(GameObject& group) {
    GameObject& shell = kit::Empty(group, "Shell");
    const float h = kShellHalf, top = kShellHeight;
    ShellWall(shell, "Floor", {0, 0.3f, 0}, {2 * h, 0.6f, 2 * h});
    ShellWall(shell, "North", {0, top / 2, h}, {2 * h, top, 1});
    ShellWall(shell, "South", {0, top / 2, -h}, {2 * h, top, 1});
    ShellWall(shell, "East", {h, top / 2, 0}, {1, top, 2 * h});
    ShellWall(shell, "West", {-h, top / 2, 0}, {1, top, 2 * h});
}

// A group's raid panel at the top of the screen: title, kills, countdown and a health bar per
// enemy.
GameObject& BuildHud(GameObject& canvas, const kit::Layout& u, int kind, int enemies, EventMan& raid,
                     std::vector<GameObject*>& fills) {
    Image& hud = ui::Picture(canvas, "RaidHud" + std::to_string(kind), {0, -80}, {760, 140}, kCardBack,
                             "rounded", {0.5f, 1});
    GameObject& h = hud.gameObject();
    u.Caption(h, "Title", Say(kRaidTitle), {0, 46}, {740, 44}, 24, style::kAccent);
    u.Caption(h, "KillsCaption", Say(kKills), {u.X(-300), 8}, {140, 40}, 22, style::kText, u.Lead());
    raid.txt_EnemyCount =
        &u.Caption(h, "Kills", "", {u.X(-190), 8}, {100, 40}, 22, style::kText).gameObject();
    u.Caption(h, "TimeCaption", Say(kTimeLeft), {u.X(140), 8}, {120, 40}, 22, style::kText, u.Lead());
    raid.txt_EventTime = &u.Caption(h, "Time", "", {u.X(260), 8}, {120, 40}, 22, style::kHint).gameObject();
    const float step = 76;
    for (int i = 0; i < enemies; ++i) {
        const float x = u.X((i - (enemies - 1) / 2.0f) * step);
        GameObject& slot = ui::Box(h, "Bar" + std::to_string(i), {x, -40}, {68, 16});
        ui::Picture(slot, "Back", {0, 0}, {68, 16}, kBarBack, "bar");
        fills.push_back(&kit::FillBar(slot, "Fill", {0, 0}, {68, 16}, kHealth).gameObject());
        slot.SetActive(false);
    }
    u.Caption(h, "How", Say(kRaidHow), {0, -92}, {740, 40}, 22, style::kHint);
    kit::PassPresses(h);
    h.SetActive(false);
    return h;
}

// A result panel: a dimmer over the whole city (its buttons are not live behind it) with the
// card in the lower part of the screen, so that the site, and a lost raid's demolition, stay in
// view through the lighter dimmer. The card's button is named "Close". The result is the raid's
// outcome: only that button goes on from it.
GameObject& ResultPanel(GameObject& canvas, const kit::Layout& u, std::string name, const Words& title,
                        const Words& text, int buttonText, Component* target, std::string op) {
    GameObject* card = nullptr;
    GameObject& panel = kit::Popup(canvas, std::move(name), kResultCardSize, card);
    panel.GetComponent<Image>()->color = kResultDimmer;
    card->GetComponent<UIRect>()->anchoredPosition = {0, kResultCardY};
    u.Caption(*card, "Title", Say(title), {0, 90}, {600, 62}, 34, style::kAccent);
    u.Caption(*card, "Text", Say(text), {0, 28}, {600, 60}, style::kBodySize, style::kText);
    u.Press(*card, "Close", style::Text(buttonText), {0, -70}, {240, style::kCardTap}, style::kAccent, 26,
            target, std::move(op));
    return panel;
}

}  // namespace

// Rings around the middle of the view, within its sight.
Vec3 RaidEnemySpot(int i) {
    if (i <= 0) return {0, kRaidFlyHeight, 0};
    const int ring = i <= 4 ? 1 : 2;
    const float radius = ring == 1 ? 2.6f : 4.6f;
    const float angle = (i * 83.0f + ring * 20.0f) * kDeg2Rad;
    return {radius * std::cos(angle) * 1.3f, kRaidFlyHeight + (i % 3) * kRaidLayerStep,
            radius * std::sin(angle) * 0.7f};
}

float FollowFingerSpeed(float fieldOfView, float depth) {
    // The screen's height in reference pixels shows 2 depth tan(fov / 2) of the ground.
    return 2.0f * depth * std::tan(fieldOfView * 0.5f * kDeg2Rad) / Input::kReferenceHeight;
}

void BuildCityRaid(const CityRaidParts& parts) {
    if (!parts.scene || !parts.canvas || !parts.map || !parts.camera || parts.groups.size() != 4) {
        Log::Write("city raid: its parts are missing; the city has no raid");
        return;
    }
    const kit::Layout u;
    Scene& scene = *parts.scene;
    GameObject& canvas = *parts.canvas;
    GameObject& camera = *parts.camera;
    MapMan& map = *parts.map;

    // The pointer hangs in front of the camera, over the middle of the view.
    GameObject& pointer = kit::Empty(camera, "RaidPointer", {0, -1.5f, 6});
    kit::Box(pointer, "Shaft", {0, 0, 0}, {0.12f, 0.06f, 0.9f}, style::kHint);
    kit::Box(pointer, "Head", {0, 0, 0.5f}, {0.35f, 0.06f, 0.25f}, style::kHint, {0, 45, 0});
    auto* helper = pointer.AddComponent<EventHelper>();
    pointer.SetActive(false);

    // The projectile, at rest by the camera.
    GameObject& shot = kit::Empty(camera, "RaidShot", kShotRest);
    kit::Ball(shot, "Glow", {0, 0, 0}, 0.5f, kShot);
    auto* shotBox = shot.AddComponent<SphereCollider>();
    shotBox->radius = 0.35f;
    shotBox->isTrigger = true;
    shotBox->ignoreRaycast = true;
    auto* tir = shot.AddComponent<TirMan>();
    tir->cam = &camera;
    tir->FirstPos = kShotRest;
    tir->drone_hit = 5;
    tir->speed = 60;
    shot.SetActive(false);

    // The fire button and the sight in the middle of the screen.
    GameObject& controls = ui::Fill(canvas, "RaidControls");
    Text& sight = u.Caption(controls, "Sight", "+", {0, 0}, {80, 116}, 64, style::kHint);
    kit::PassPresses(sight.gameObject());
    auto* drone = controls.AddComponent<DroneMan>();
    // Under the thumb where lines end, over the settings button's corner.
    Button& fire = u.Press(controls, "Fire", Say(kFire), u.P(-98, 159), {180, 110}, style::kAlarm, 34, drone,
                           "ShootFromDrone", {}, u.Side({1, 0}));
    drone->btn_shoot = &fire.gameObject();
    drone->gg_tir = &shot;
    tir->btn_shoot = &fire.gameObject();
    controls.SetActive(false);

    // The result panels; either group's buttons do the same, so the first group answers them.
    auto* first = parts.groups[0] ? parts.groups[0]->AddComponent<EventMan>() : nullptr;
    GameObject& win = ResultPanel(canvas, u, "RaidWon", kWonTitle, kWonText, pool::kLabelCollect, first,
                                  "AfterWinDefenceEvent");
    GameObject& lost = ResultPanel(canvas, u, "RaidLost", kLostTitle, kLostText, pool::kLabelClose, first,
                                   "AfterLostDefenceEvent");

    for (int g = 0; g < 4; ++g) {
        GameObject* group = parts.groups[g];
        if (!group) {
            Log::Write("city raid: no object for raid group " + std::to_string(g + 2));
            continue;
        }
        auto* raid = g == 0 && first ? first : group->AddComponent<EventMan>();
        raid->helper = helper;
        raid->AirType = 1;
        raid->man_map = &map;
        raid->win_panel = &win;
        raid->lost_panel = &lost;
        const int enemies = kRaidGroupEnemies[g];
        std::vector<GameObject*> fills;
        raid->hud = &BuildHud(canvas, u, g + 2, enemies, *raid, fills);
        // Slot (cleared away after the kill) > carrier (shown with the enemy) > unit > model, wreck.
        for (int i = 0; i < enemies; ++i) {
            const std::string n = kit::TwoDigits(i);
            GameObject& slot = kit::Empty(*group, "Slot" + n, RaidEnemySpot(i));
            GameObject& carrier = kit::Empty(slot, "Carrier");
            carrier.localRotation = Quat::Euler(0, i * 47.0f, 0);
            GameObject& unit = kit::Empty(carrier, "Enemy");
            Enemy& enemy = BuildModel(unit, kLooks[g]);
            enemy.unit = &unit;
            enemy.wreck = &BuildWreck(unit, kLooks[g]);
            enemy.img_prog = fills[i];
            enemy.man = raid;
            unit.SetActive(false);
            carrier.SetActive(false);
            raid->Enemies.emplace_back(&unit);
            raid->EnemyModels.emplace_back(&enemy);
        }
        BuildShell(*group);
    }

    // The view over a raid: above the drones, its pan around the group and at the finger's pace.
    float reach = 0;
    for (int i = 0; i < kRaidGroupEnemies[0]; ++i) {
        const Vec3 spot = RaidEnemySpot(i);
        reach = std::max({reach, std::abs(spot.x), std::abs(spot.z)});
    }
    map.raidViewHeight = kRaidFlyHeight + kRaidLayerStep + kRaidViewAbove;
    map.raidDragReach = reach + kRaidReachMargin;
    if (const Camera* view = camera.GetComponent<Camera>())
        map.raidDragSpeed = FollowFingerSpeed(view->fieldOfView, kRaidViewAbove);
    else
        Log::Write("city raid: the gun's view has no camera; a raid pans at the city's pace");

    map.objsForDefenceEvent1.emplace_back(&pointer);
    map.objsForDefenceEvent1.emplace_back(&controls);

    GameObject& starterObj = scene.CreateObject("RaidStarter");
    auto* starter = starterObj.AddComponent<RaidStarter>();
    starter->map = &map;
    starter->collector = parts.collector;
    starter->top = parts.top;
}
