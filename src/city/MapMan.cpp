#include "city/MapMan.h"

#include <algorithm>

#include "city/CityHelpers.h"
#include "city/EventMan.h"
#include "city/OnBuildingMan.h"
#include "city/TirMan.h"
#include "city/city_data.h"
#include "platform/base/Log.h"
#include "platform/core/Time.h"
#include "platform/device/Random.h"
#include "platform/device/Vibration.h"
#include "platform/media/AudioSource.h"
#include "platform/ui/CameraDragController.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenekit/SceneStyle.h"
#include "scenekit/SceneUi.h"
#include "state/SaveAndLoad.h"

SG_REGISTER(MapMan) {
    r.Field("manoftopmman", &MapMan::manoftopmman);
    r.Op("GoToAreas", &MapMan::GoToAreas);
    r.Op("AfterMoveCam", &MapMan::AfterMoveCam);
    r.Op("ChangeIdleOrWar", &MapMan::ChangeIdleOrWar);
    r.Op("ChangeBuildings", &MapMan::ChangeBuildings);
    r.Op("CheckWarOrIdle", &MapMan::CheckWarOrIdle);
    r.Op("IdleSceneSet", &MapMan::IdleSceneSet);
    r.Op("HideUpdateMainMenu", &MapMan::HideUpdateMainMenu);
    r.Op("ExploderAll", &MapMan::ExploderAll);
    r.Op("ExploderAllDetails", &MapMan::ExploderAllDetails);
    r.Op("ExploderOne", &MapMan::ExploderOne);
    r.Op("ExploderOneDetails", &MapMan::ExploderOneDetails);
    r.Op("AfterExploderAll", &MapMan::AfterExploderAll);
    r.Op("TaskEvent", &MapMan::TaskEvent);
    r.Op("InTaskEvent", &MapMan::InTaskEvent);
    r.Op("HideHelpExpoOne", &MapMan::HideHelpExpoOne);
    r.Op("DefenceEvent", &MapMan::DefenceEvent);
    r.Op("InDefenceEvent", &MapMan::InDefenceEvent);
    r.Op("AfterDefeneceEvent", &MapMan::AfterDefeneceEvent);
    r.Op("ExploderOneForDefence", &MapMan::ExploderOneForDefence);
    r.Op("ExploderOneDetailsForDefence", &MapMan::ExploderOneDetailsForDefence);
    r.Op("AfterExploadDefence", &MapMan::AfterExploadDefence);
    r.Op("GiveUpRaid", &MapMan::GiveUpRaid);
    r.Field("audioBtn", &MapMan::audioBtn);
    r.Field("gg_panel_titleBar", &MapMan::gg_panel_titleBar);
    r.Field("isDefenceRun", &MapMan::isDefenceRun);
    r.Field("UpdateMainPanel", &MapMan::UpdateMainPanel);
    r.Field("objsForDefenceEvent1", &MapMan::objsForDefenceEvent1);
    r.Field("cityUi", &MapMan::cityUi);
    r.Field("EventClip", &MapMan::EventClip);
    r.Field("Camera", &MapMan::Camera);
    r.Field("EventPos", &MapMan::EventPos);
    r.Field("EventCamPoint", &MapMan::EventCamPoint);
    r.Field("EventObject", &MapMan::EventObject);
    r.Field("typeOfScene", &MapMan::typeOfScene);
    r.Field("AllScene", &MapMan::AllScene);
    r.Field("WarItems", &MapMan::WarItems);
    r.Field("IdleItems", &MapMan::IdleItems);
    r.Field("CityPart1", &MapMan::CityPart1);
    r.Field("WarBuilding", &MapMan::WarBuilding);
    r.Field("IdleBuilding", &MapMan::IdleBuilding);
    r.Field("AllBuilding", &MapMan::AllBuilding);
    r.Field("ExpPos", &MapMan::ExpPos);
    r.Field("ExpType", &MapMan::ExpType);
    r.Field("target", &MapMan::target);
    r.Field("isShoot", &MapMan::isShoot);
    r.Field("areaButtons", &MapMan::areaButtons);
    r.Field("shownArea", &MapMan::shownArea);
    r.Field("BuildingMovePos", &MapMan::BuildingMovePos);
    r.Field("raidViewHeight", &MapMan::raidViewHeight);
    r.Field("raidDragReach", &MapMan::raidDragReach);
    r.Field("raidDragSpeed", &MapMan::raidDragSpeed);
}

namespace {

// Entry i of a list of scene objects, or null (with a log line naming the list) when the scene
// has no such entry.
sg::GameObject* Entry(const std::vector<sg::ObjectRef>& list, int i, const char* what) {
    // The range test comes first, so an index such as -1 does not reach list[i]. Callers must
    // expect null.
    if (i < 0 || i >= static_cast<int>(list.size()) || !list[i]) {
        sg::Log::Write(std::string("city map: no ") + what + " " + std::to_string(i));
        return nullptr;
    }
    return list[i].Get();
}

void ShowAll(const std::vector<sg::ObjectRef>& list, bool on) {
    for (const sg::ObjectRef& o : list) kit::Show(o, on);
}

}  // namespace

void MapMan::Start() {
    // The time scale is static and outlives a scene, so the city sets normal speed whatever ran
    // before.
    sg::Time::timeScale = 1;
    isShoot = false;
}

void MapMan::Update() {
    if (!isShoot) return;
    // A smooth approach that slows as the rig nears the point.
    const sg::Vec3 p = gameObject().Position();
    const float t = sg::Clamp01(sg::Time::deltaTime * kCameraApproachRate);
    sg::GameObject* rig = Camera ? Camera.Get() : &gameObject();
    rig->SetPosition(p + (target - p) * t);
}

// Restores the speed only when slowMotionSet_ says this map slowed it, so a time scale set
// elsewhere is left alone.
void MapMan::OnDestroy() {
    // Leaving the city in the middle of a demolition must not take its slow motion along into the
    // next scene; the call that would have ended it dies with this scene.
    if (slowMotionSet_) {
        slowMotionSet_ = false;
        sg::Time::timeScale = 1;
    }
}

std::vector<OnBuildingMan*> MapMan::Buildings() const {
    std::vector<OnBuildingMan*> out;
    // A building without the component keeps its place as null, so entry i stays building i.
    // Callers must test each entry.
    if (!AllBuilding.empty()) {
        for (const sg::ObjectRef& o : AllBuilding)
            out.push_back(o ? o->GetComponent<OnBuildingMan>() : nullptr);
        return out;
    }
    // Before the lists are first built, the buildings are the children of CityPart1.
    if (CityPart1)
        for (const auto& child : CityPart1->Children()) out.push_back(child->GetComponent<OnBuildingMan>());
    return out;
}

sg::GameObject* MapMan::CameraPoint(int site) const {
    if (site < 0 || site >= static_cast<int>(EventCamPoint.size())) return nullptr;
    return EventCamPoint[site].Get();
}

float MapMan::Income(int minutes) const {
    float sum = 0;
    for (const OnBuildingMan* b : Buildings())
        if (b && b->building_level > 0)
            sum += b->incomePerMin * static_cast<float>(b->building_level) * static_cast<float>(minutes);
    return sum;
}

void MapMan::GoToAreas(int i) {
    if (isShoot) return;  // the camera is still on its way to the last area
    sg::GameObject* marker = Entry(BuildingMovePos, i, "area marker");
    if (!marker) return;
    if (i == 0) {
        if (manoftopmman) manoftopmman->Hide_gg_inMainMenu();
        sg::Log::Write("go");
    }
    target = marker->Position();
    isShoot = true;
    if (sg::AudioSource* src = audioBtn ? audioBtn->GetComponent<sg::AudioSource>() : nullptr) {
        src->pitch = sg::Random::Range(kClickPitchLow, kClickPitchHigh);
        src->Play();
    }
    Invoke(&MapMan::AfterMoveCam, kCameraMoveFor);
}

void MapMan::LateUpdate() {
    // The bar lights the area the camera shows, after a button's move and after a drag alike.
    const int area = AreaOfCamera();
    // Comparing with shownArea first spares the component lookups on frames where the nearest area
    // is unchanged.
    if (area != shownArea) LightAreaButton(area);
}

// Compares squared distances, which order the same as real ones without a square root. With the
// rig over 0, 0 and markers at x 3, z 4 and at x 6, z 0, the values are 25 and 36, so the first
// wins. Height is left out.
int MapMan::AreaOfCamera() const {
    const sg::GameObject* rig = Camera ? Camera.Get() : &gameObject();
    const sg::Vec3 at = rig->Position();
    int best = -1;
    float bestDistance = 0;
    for (size_t i = 0; i < BuildingMovePos.size(); ++i) {
        const sg::GameObject* marker = BuildingMovePos[i].Get();
        if (!marker) continue;
        const sg::Vec3 d = marker->Position() - at;
        const float distance = d.x * d.x + d.z * d.z;
        // The test for best below 0 takes the first marker found, whatever bestDistance holds. The
        // strict comparison keeps the lower index on a tie.
        if (best < 0 || distance < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = distance;
        }
    }
    return best;
}

void MapMan::LightAreaButton(int area) {
    // Recorded before the buttons are touched, so LateUpdate does not repeat the work. An area of
    // -1 matches no index and leaves the whole bar unlit.
    shownArea = area;
    for (size_t i = 0; i < areaButtons.size(); ++i) {
        sg::GameObject* button = areaButtons[i].Get();
        if (!button) continue;
        const bool lit = static_cast<int>(i) == area;
        if (auto* face = button->GetComponent<sg::Image>())
            face->color = lit ? style::kAccent : style::kSecondary;
        if (auto* label = button->GetComponentInChildren<sg::Text>(true))
            label->color = lit ? style::kDarkText : style::kText;
    }
}

// Ends the flight by the clock, not on arrival: Update's steps shrink with the gap, so the rig may
// stop slightly short of target.
void MapMan::AfterMoveCam() {
    isShoot = false;
}

void MapMan::ChangeIdleOrWar(int number) {
    // Only 0 and 1 select a look. Another number still shows AllScene and rebuilds the lists, but
    // leaves the versions and decorations as they are.
    typeOfScene = number;
    kit::Show(AllScene, true);
    CheckWarOrIdle();
}

void MapMan::ChangeBuildings() {
    ChangeIdleOrWar(1);
}

void MapMan::CheckWarOrIdle() {
    // The lists are rebuilt from scratch, so that a building's place in them stays its index.
    AllBuilding.clear();
    WarBuilding.clear();
    IdleBuilding.clear();
    if (!CityPart1) {
        sg::Log::Write("city map: no CityPart1 to take the buildings from");
    } else {
        for (const auto& child : CityPart1->Children()) {
            const OnBuildingMan* b = child->GetComponent<OnBuildingMan>();
            sg::GameObject* war = b ? b->WarVersion() : nullptr;
            sg::GameObject* idle = b ? b->IdleVersion() : nullptr;
            AllBuilding.emplace_back(child.get());
            WarBuilding.emplace_back(war);
            IdleBuilding.emplace_back(idle);
            if (typeOfScene == 1) {
                kit::Show(war, true);
                kit::Show(idle, false);
            } else if (typeOfScene == 0) {
                kit::Show(war, false);
                kit::Show(idle, true);
            }
        }
    }
    if (typeOfScene == 0) {
        ShowAll(WarItems, false);
        ShowAll(IdleItems, true);
    } else if (typeOfScene == 1) {
        ShowAll(WarItems, true);
        ShowAll(IdleItems, false);
    }
}

// Changes the decorations alone: typeOfScene and the buildings' versions stay, so a later
// CheckWarOrIdle may undo this.
void MapMan::IdleSceneSet() {
    ShowAll(WarItems, false);
    ShowAll(IdleItems, true);
}

void MapMan::HideUpdateMainMenu() {
    kit::Show(UpdateMainPanel, false);
}

void MapMan::ExploderAll() {
    // Here ExpPos counts area markers, while the demolition of one building uses it as a site and
    // building index. Without a marker the previous target stays.
    if (sg::GameObject* marker = Entry(BuildingMovePos, ExpPos, "area marker")) target = marker->Position();
    PlayClip(ExpType);
    Invoke(&MapMan::ExploderAllDetails, kCityBlastAfter);
    SetCameraDrag(false);
    isShoot = true;
}

void MapMan::ExploderAllDetails() {
    sg::GameObject* marker = Entry(BuildingMovePos, ExpPos, "area marker");
    if (sg::GameObject* blast = Entry(EventObject, ExpType, "event object")) {
        if (marker) blast->SetPosition(marker->Position());
        blast->SetActive(true);
    }
    // Ruins every building's look and rebuilds the lists; the buildings' levels are not touched
    // here.
    ChangeIdleOrWar(1);
    sg::Vibration::Vibrate();
    SetSlowMotion(kCityBlastSlowMotion);
    isShoot = false;
    Invoke(&MapMan::AfterExploderAll, kCityBlastFor);
}

void MapMan::ExploderOne() {
    sg::GameObject* site = Entry(EventPos, ExpPos, "event site");
    if (sg::GameObject* point = site ? CameraPoint(ExpPos) : nullptr) target = point->Position();
    PlayClip(ExpType);
    Invoke(&MapMan::ExploderOneDetails, kOneBlastAfter);
    SetCameraDrag(false);
    isShoot = true;
}

// The shared middle step of a single demolition and a lost raid. It leaves the slow motion on and
// the event object shown, so the caller must schedule AfterExploderAll to end both. EventPos,
// WarBuilding and IdleBuilding are all read at ExpPos and must therefore keep the same order.
void MapMan::BlastAtSite(float slowMotion) {
    sg::GameObject* site = Entry(EventPos, ExpPos, "event site");
    if (sg::GameObject* blast = Entry(EventObject, ExpType, "event object")) {
        if (site) blast->SetPosition(site->Position());
        blast->SetActive(true);
    }
    // The look only: what the building's level becomes is the caller's.
    kit::Show(Entry(WarBuilding, ExpPos, "ruined building"), true);
    kit::Show(Entry(IdleBuilding, ExpPos, "intact building"), false);
    SetSlowMotion(slowMotion);
    // Drag comes back in the same step that ends the flight, so Update and the player's finger do
    // not pull at the rig together.
    SetCameraDrag(true);
    isShoot = false;
}

void MapMan::ExploderOneDetails() {
    BlastAtSite(kOneBlastSlowMotion);
    // The delay counts game time, which the blast has just slowed: 1.7 s at a scale of 0.2 lasts
    // 8.5 s for the player.
    Invoke(&MapMan::AfterExploderAll, kOneBlastFor);
}

// The common end of the city, single and raid demolitions. It looks the event object up by ExpType
// again, so a changed ExpType would hide another object and leave the blast standing.
void MapMan::AfterExploderAll() {
    SetSlowMotion(1.0f);
    kit::Show(Entry(EventObject, ExpType, "event object"), false);
}

void MapMan::TaskEvent() {
    sg::GameObject* site = Entry(EventPos, ExpPos, "event site");
    if (sg::GameObject* point = site ? CameraPoint(ExpPos) : nullptr) target = point->Position();
    if (sg::GameObject* obj = Entry(EventObject, ExpType, "event object")) {
        if (site) obj->SetPosition(site->Position());
        obj->SetActive(true);
    }
    isShoot = true;
    Invoke(&MapMan::InTaskEvent, kTaskViewFor);
}

void MapMan::InTaskEvent() {
    isShoot = false;
}

void MapMan::HideHelpExpoOne() {
    if (manoftopmman) manoftopmman->HideExploadOneHelp();
}

// --- The city raid ----------------------------------------------------------------------------

void MapMan::DefenceEvent() {
    sg::GameObject* group = Entry(EventObject, ExpType, "raid group");
    if (!group || !group->GetComponent<EventMan>()) {
        sg::Log::Write("city map: event " + std::to_string(ExpType) + " is not a raid group; no raid");
        return;
    }
    // Leaving the raid before its end costs a building, as losing it does: the player is asked.
    raid_.Take(scene());
    raid_.SetLeave(citydata::text::kLeaveRaid.In(style::Language()), [this] { GiveUpRaid(); });
    kit::Show(gg_panel_titleBar, false);
    raidAside_.Hide(cityUi);
    sg::GameObject* site = Entry(EventPos, ExpPos, "event site");
    sg::GameObject* point = site ? CameraPoint(ExpPos) : nullptr;
    if (point) {
        target = point->Position();
        if (raidViewHeight > 0) target.y = site->Position().y + raidViewHeight;
        // The enemies gather on the ground below the camera point, where the view looks down.
        group->SetPosition({target.x, site->Position().y, target.z});
    }
    sg::GameObject* rig = Camera ? Camera.Get() : &gameObject();
    CancelInvoke(&MapMan::AfterMoveCam);  // a move under way ends where the raid takes the view
    viewBeforeRaid_ = rig->Position();
    rig->localRotation = sg::Quat::Euler(kRaidViewPitch, 0, 0);
    group->SetActive(true);
    ShowAll(objsForDefenceEvent1, true);
    RaidDrag(group->Position());
    // The view flies to the site before the player may pan it.
    SetCameraDrag(false);
    isShoot = true;
    Invoke(&MapMan::InDefenceEvent, kRaidCameraMoveFor);
}

void MapMan::InDefenceEvent() {
    isShoot = false;
    SetCameraDrag(true);
}

void MapMan::RaidDrag(sg::Vec3 middle) {
    sg::GameObject* rig = Camera ? Camera.Get() : &gameObject();
    auto* drag = rig->GetComponent<sg::CameraDragController>();
    if (!drag) return;
    if (!cityDrag_) cityDrag_ = DragSetting{drag->speed, drag->minX, drag->maxX, drag->minZ, drag->maxZ};
    if (raidDragSpeed > 0) drag->speed = raidDragSpeed;
    if (raidDragReach > 0) {
        drag->minX = middle.x - raidDragReach;
        drag->maxX = middle.x + raidDragReach;
        drag->minZ = middle.z - raidDragReach;
        drag->maxZ = middle.z + raidDragReach;
    }
}

void MapMan::CityDrag() {
    if (!cityDrag_) return;
    sg::GameObject* rig = Camera ? Camera.Get() : &gameObject();
    if (auto* drag = rig->GetComponent<sg::CameraDragController>()) {
        drag->speed = cityDrag_->speed;
        drag->minX = cityDrag_->minX;
        drag->maxX = cityDrag_->maxX;
        drag->minZ = cityDrag_->minZ;
        drag->maxZ = cityDrag_->maxZ;
    }
    cityDrag_.reset();
}

void MapMan::AfterDefeneceEvent() {
    sg::GameObject* rig = Camera ? Camera.Get() : &gameObject();
    rig->localRotation = sg::Quat::Euler(kCityViewPitch, 0, 0);
    // The city's drag comes back, and the view flies back to where the player had it (the raid's
    // view is high above its site, which at the city's edge looks out over the sea).
    CancelInvoke(&MapMan::InDefenceEvent);
    CityDrag();
    SetCameraDrag(true);
    target = viewBeforeRaid_;
    isShoot = true;
    Invoke(&MapMan::AfterMoveCam, kRaidViewBackFor);
    // A shot still in the air goes back to the gun, so the next raid starts with it ready.
    for (TirMan* tir : scene().FindComponents<TirMan>(true)) tir->ResetShot();
    ShowAll(objsForDefenceEvent1, false);
    raidAside_.Restore();
    raid_.Release();
    kit::Show(gg_panel_titleBar, true);
    SaveAndLoad::event_defence_timer = city::TodayText();
    SaveAndLoad::SaveEvent_defence_timer();
}

void MapMan::GiveUpRaid() {
    if (!raid_.Taken()) return;
    for (size_t k = 0; k < EventObject.size(); ++k) {
        sg::GameObject* group = EventObject[k].Get();
        EventMan* raid = group && group->activeSelf() ? group->GetComponent<EventMan>() : nullptr;
        if (raid) {
            sg::Log::Write("raid left");
            raid->GiveUp();
            return;
        }
    }
    // No group in the air (a raid ended by other means): the raid ends as it stands.
    AfterDefeneceEvent();
}

void MapMan::RaidEnded(bool won, const sg::ObjectRef& card) {
    AfterDefeneceEvent();
    if (!won) {
        ExpPos = 0;  // the demolition goes to the first built building
        ExpType = citydata::kEventOneBuilding;
        ExploderOneForDefence();
    }
    ShowRaidResult(card);
}

void MapMan::RaidCardClosed(const sg::ObjectRef& card, bool paid) {
    if (paid && manoftopmman) manoftopmman->SetAllUiData();
    CloseRaidResult(card);
}

void MapMan::ShowRaidResult(const sg::ObjectRef& card) {
    kit::Show(card, true);
    result_.Take(scene());
}

void MapMan::CloseRaidResult(const sg::ObjectRef& card) {
    kit::Show(card, false);
    result_.ReleaseAfter(citydata::kInputReturnDelay);
}

void MapMan::ExploderOneForDefence() {
    // The demolition is the raid's outcome playing out: nothing else goes on until it has.
    demolition_.Take(scene(), citydata::text::kBlastSettling.In(style::Language()));
    CancelInvoke(&MapMan::AfterMoveCam);  // the view goes to the demolition, not back
    const std::vector<OnBuildingMan*> buildings = Buildings();
    for (size_t i = 0; i < buildings.size(); ++i) {
        OnBuildingMan* b = buildings[i];
        if (!b || b->building_level < 1) continue;
        ExpPos = static_cast<int>(i);
        if (manoftopmman) manoftopmman->UpdateBuildingJustLevel(0, ExpPos);
        // The building is gone in this visit too: it earns nothing more, its panel offers it as
        // new, and the next lost raid takes another building.
        b->building_level = 0;
        if (manoftopmman) manoftopmman->SetAllUiData();
        break;
    }
    SaveAndLoad::event_defence_timer = city::TodayText();
    SaveAndLoad::SaveEvent_defence_timer();
    sg::GameObject* site = Entry(EventPos, ExpPos, "event site");
    if (sg::GameObject* point = site ? CameraPoint(ExpPos) : nullptr) target = point->Position();
    PlayClip(ExpType);
    Invoke(&MapMan::ExploderOneDetailsForDefence, kRaidBlastAfter);
    SetCameraDrag(false);
    isShoot = true;
    // What was lost is told by the raid's lost card, the one panel of the outcome.
}

void MapMan::ExploderOneDetailsForDefence() {
    BlastAtSite(kRaidBlastSlowMotion);
    // Both steps fall due together, and neither relies on the other: one ends the slow motion and
    // the blast, the other gives back the taps and the title bar.
    Invoke(&MapMan::AfterExploderAll, kRaidBlastFor);
    Invoke(&MapMan::AfterExploadDefence, kRaidBlastFor);
}

void MapMan::AfterExploadDefence() {
    demolition_.Release();
    kit::Show(gg_panel_titleBar, true);
}

void MapMan::SetSlowMotion(float scale) {
    sg::Time::timeScale = scale;
    // The exact comparison works because normal speed is passed as the literal 1.0f. Slow motion
    // set without this method would escape the reset in OnDestroy.
    slowMotionSet_ = scale != 1.0f;
}

void MapMan::SetCameraDrag(bool on) {
    sg::GameObject* rig = Camera ? Camera.Get() : &gameObject();
    // A rig without a drag controller is simply left as it is.
    if (auto* drag = rig->GetComponent<sg::CameraDragController>()) drag->SetEnabled(on);
}

void MapMan::PlayClip(int kind) {
    auto* src = gameObject().GetComponent<sg::AudioSource>();
    if (!src) {
        sg::Log::Write("city map: no sound source for event " + std::to_string(kind));
        return;
    }
    // A missing clip costs only the sound: the callers schedule their blast whether or not
    // anything plays.
    if (kind < 0 || kind >= static_cast<int>(EventClip.size())) {
        sg::Log::Write("city map: no sound for event " + std::to_string(kind));
        return;
    }
    src->clip = EventClip[kind];
    src->Play();
}
