// The tunnel game's world and panel, built from the small games' data table.
//
// The tunnel lies deep under the city's west edge: a lit floor between two walls with the path
// of dots winding along it, seen from above by the tunnel camera. Leaving it, a third camera
// flies from the tunnel camera's place up to the city view of the entrance, where the city's
// camera rig then takes over.
#include "city/tunnel_scene.h"

#include "city/TopGameMan.h"
#include "city/TunnelDoor.h"
#include "city/TunnelMan.h"
#include "city/city_data.h"
#include "city/smallgames_colour_data.h"
#include "platform/media/SpriteRenderer.h"
#include "platform/media/Timeline.h"
#include "platform/physics/BoxCollider.h"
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
namespace sgd = smallgames;

namespace {

constexpr Vec2 kTopCentre{0.5f, 1};
constexpr Vec2 kBottomCentre{0.5f, 0};
constexpr float kFaceUp = 90.0f;  // a flat picture faces -Z; pitched 90 degrees it faces the sky

using style::Say;

// The path's steps, in order, as children of Points: "dots" and "big dot" as the game looks
// for them.
GameObject& BuildPath(GameObject& tunnel) {
    GameObject& points = kit::Empty(tunnel, "Points");
    for (const sgd::PathStep& step : sgd::TunnelPath()) {
        GameObject& o = kit::Empty(points, step.milestone ? sgd::kMilestoneName : sgd::kDotName, step.place);
        o.localRotation = Quat::Euler(kFaceUp, 0, 0);
        auto* sr = o.AddComponent<SpriteRenderer>();
        if (step.milestone) {
            sr->sprite = sgd::kMilestoneAhead;
            sr->color = sgd::kMilestoneTint;
            sr->size = {sgd::kMilestoneSize, sgd::kMilestoneSize};
        } else {
            sr->sprite = "circle";
            sr->color = sgd::kDotAhead;
            sr->size = {sgd::kDotSize, sgd::kDotSize};
        }
    }
    return points;
}

GameObject& BuildTunnel(Scene& scene) {
    const float half = sgd::kTunnelLength / 2;
    GameObject& tunnel = scene.CreateObject("TunnelGame");
    tunnel.localPosition = sgd::kTunnelOrigin;
    kit::Shape(tunnel, "Floor", PrimitiveShape::Cube, {0, -0.2f, 0}, {sgd::kTunnelLength, 0.4f, 24},
               sgd::kTunnelFloor);
    kit::Shape(tunnel, "WallNorth", PrimitiveShape::Cube, {0, 2, 12.5f}, {sgd::kTunnelLength, 4.4f, 1},
               sgd::kTunnelWall);
    kit::Shape(tunnel, "WallSouth", PrimitiveShape::Cube, {0, 1, -12.5f}, {sgd::kTunnelLength, 2.4f, 1},
               sgd::kTunnelWall);
    kit::Shape(tunnel, "WallWest", PrimitiveShape::Cube, {-half - 0.5f, 2, 0}, {1, 4.4f, 26},
               sgd::kTunnelWall);
    kit::Shape(tunnel, "WallEast", PrimitiveShape::Cube, {half + 0.5f, 2, 0}, {1, 4.4f, 26},
               sgd::kTunnelWall);
    for (int i = 0; i < 9; ++i) {
        const float x = -36.0f + 9.0f * i;
        kit::Shape(tunnel, "Lamp" + std::to_string(i), PrimitiveShape::Sphere, {x, 3.6f, 11.8f},
                   {0.8f, 0.8f, 0.8f}, sgd::kLampColour);
    }
    // The way out at the far end, lit like the entrance.
    kit::Shape(tunnel, "FarDoor", PrimitiveShape::Cube, {half - 0.2f, 1.8f, 0}, {0.3f, 3.6f, 3},
               sgd::kLampColour);
    BuildPath(tunnel);
    return tunnel;
}

}  // namespace

void BuildTunnelGame(Scene& scene, GameObject& canvas, TopGameMan& top, GameObject& cityRig,
                     GameObject& entrance) {
    const kit::Layout u;
    const int lang = style::Language();
    GameObject& tunnel = BuildTunnel(scene);

    const Vec3 offset = sgd::kTunnelCameraOffset;
    const Vec3 tunnelView = sgd::kTunnelOrigin + Vec3{u.X(offset.x), offset.y, offset.z};
    GameObject& tunnelCam = kit::AddCamera(scene, "TunnelCamera", sgd::kTunnelBackground);
    tunnelCam.localPosition = tunnelView;
    tunnelCam.localRotation = Quat::Euler(sgd::kTunnelCameraPitch, 0, 0);
    tunnelCam.SetActive(false);

    const Vec3 cityView = sgd::CityViewOfEntrance(entrance.Position());
    GameObject& exitCam = kit::AddCamera(scene, "TunnelExitCamera", sgd::kTunnelBackground);
    exitCam.localPosition = tunnelView;
    exitCam.localRotation = Quat::Euler(sgd::kTunnelCameraPitch, 0, 0);
    auto* climb = exitCam.AddComponent<Timeline>();
    climb->AddKey(&exitCam, 0, tunnelView, {sgd::kTunnelCameraPitch, 0, 0});
    climb->AddKey(&exitCam, sgd::kLeaveTunnelFor, cityView, {citydata::kRigPitch, 0, 0});
    exitCam.SetActive(false);

    // The panel: what the tunnel is under the top bar, and one row along the bottom (over the
    // city's area bar, which stays where it is) with the steps taken, the price of the next, the
    // step button and the way out, clear of the settings button's corner. The row fits the 960
    // units of a 4:3 screen.
    GameObject& panel = ui::Fill(canvas, "TunnelPanel");
    auto* man = panel.AddComponent<TunnelMan>();
    // Between the city's side columns: the glory card that a step shows stays clear of it.
    Image& header = ui::Picture(panel, "Header", {0, -190}, {496, 160}, style::kPanel, "panel", kTopCentre);
    u.Caption(header.gameObject(), "Title", Say(sgd::text::kTunnelTitle), {0, 56}, {470, 54}, 30,
              style::kAccent);
    u.Caption(header.gameObject(), "How",
              sgd::Filled(sgd::text::kTunnelHow, lang, {sgd::kStepEnergy, sgd::kStepGlory}), {0, -24},
              {470, 108}, 22, style::kText);

    Image& bar = ui::Picture(panel, "Controls", {0, 50}, {1280, 100}, style::kBackground, "", kBottomCentre);
    kit::StretchWide(bar.gameObject());
    GameObject& b = bar.gameObject();
    GameObject& steps = ui::Box(b, "Steps", {u.X(-402), 0}, {140, 84});
    u.Caption(steps, "Caption", Say(sgd::text::kTunnelSteps), {0, 23}, {136, 40}, 22, style::kAccent);
    man->txt_steps = &u.Caption(steps, "Value", "", {0, -22}, {136, 50}, 30, style::kText).gameObject();
    GameObject& cost = ui::Box(b, "Cost", {u.X(-204), 0}, {240, 84});
    u.Caption(cost, "Caption", Say(sgd::text::kTunnelNextStep), {0, 20}, {236, 40}, 22, style::kAccent);
    man->txt_cost = &u.Caption(cost, "Value", "", {u.X(-80), -20}, {70, 54}, 30, style::kHint).gameObject();
    u.Caption(cost, "Unit",
              style::Text(TextPool::kLabelGold) + " + " + style::Digits(sgd::kStepEnergy) + " " +
                  style::Text(TextPool::kLabelEnergy),
              {u.X(40), -20}, {166, 40}, 22, style::kText, u.Lead());
    u.Press(b, "Advance", Say(sgd::text::kTunnelAdvance), {u.X(34), 0}, {220, 84}, style::kAccent, 28, man,
            "UpdateTunnel");
    u.Press(b, "Back", Say(sgd::text::kTunnelLeave), {u.X(252), 0}, {200, 84}, style::kSecondary, 24, man,
            "HideMe");

    Image& reward = ui::Picture(panel, "StepReward", {0, 40}, {560, 110}, style::kHint, "rounded");
    u.Caption(reward.gameObject(), "Text", sgd::Filled(sgd::text::kTunnelStepDone, lang, {sgd::kStepGlory}),
              {0, 0}, {530, 90}, 30, style::kDarkText);
    kit::PassPresses(reward.gameObject());
    reward.gameObject().SetActive(false);
    panel.SetActive(false);

    man->MyPanel = &panel;
    man->firstTargetPos = cityView;
    man->Cam1 = &cityRig;
    man->Cam3 = &tunnelCam;
    man->Cam4 = &exitCam;
    man->AfterUpPanel = &reward.gameObject();
    man->man = &top;
    man->spSuc = sgd::kMilestoneReached;
    man->Points = tunnel.FindChild("Points");
    man->gg_main_menu = top.gg_MainMenuUpdate;
    man->gg_menu_bar = top.gg_menuBar;

    // The entrance in the city takes taps.
    GameObject& door = kit::Empty(entrance, "Door", {0, 2.5f, 0});
    auto* box = door.AddComponent<BoxCollider>();
    box->size = {5, 5, 2.5f};
    auto* tap = door.AddComponent<TunnelDoor>();
    tap->tunnel = man;
    tap->cityCamera = &cityRig;

    // The tunnel card of the city's extras leads in.
    if (GameObject* card = canvas.FindChild("TunnelHint")) {
        // The card goes first, so that it is not among what the tunnel puts away and brings back.
        Button& enter =
            u.Press(*card, "Enter", Say(sgd::text::kTunnelEnter), {u.X(120), -90}, {220, style::kCardTap},
                    style::kAccent, 26, &top, "HdeObj", {"/Canvas/TunnelHint"});
        enter.AddOnClick(man, "GoToTunnel");
        if (GameObject* close = card->FindChild("Close"))
            close->GetComponent<UIRect>()->anchoredPosition.x = u.X(-120);
    }
}
