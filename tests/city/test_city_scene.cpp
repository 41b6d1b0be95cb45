// The real city scene: its content (buildings, price curve, sites, events, wiring, buttons,
// labels, layout) and whole flows through it: a new game's opening and the first building.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "city/BuildingsCollectionMan.h"
#include "city/GloryManAll.h"
#include "city/MapMan.h"
#include "city/OnBuilding.h"
#include "city/OnBuildingMan.h"
#include "city/TopGameMan.h"
#include "city/city_data.h"
#include "game/SceneTable.h"
#include "navigation/SceneIndex.h"
#include "platform/core/Time.h"
#include "platform/device/Screen.h"
#include "platform/device/Settings.h"
#include "platform/headless/HeadlessInput.h"
#include "platform/media/AudioClip.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Camera.h"
#include "platform/media/MeshRenderer.h"
#include "platform/media/ParticleSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Button.h"
#include "platform/ui/CameraDragController.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"
#include "scenekit/MassageMan.h"
#include "scenekit/ObjHider.h"
#include "scenekit/SceneStyle.h"
#include "scenekit/TextPool.h"
#include "scenekit/TranslateMan.h"
#include "state/SaveAndLoad.h"
#include "state/ValueCodec.h"

using namespace sg;

namespace {

class CitySceneTest : public sgtest::EngineFixture {
  protected:
    // Opens the real city scene through the scene table and runs its first frame.
    void OpenCity() {
        RegisterSceneTable();
        Scenes::Load(CityScene);
        Step();
        ASSERT_EQ(Scenes::ActiveIndex(), CityScene);
        start_ = Time::time;
    }
    double Elapsed() const { return Time::time - start_; }
    // Runs whole frames until `seconds` of game time have passed since the city opened.
    void RunUntil(double seconds) {
        while (Elapsed() < seconds) Step();
    }
    // A city that has been played: every building at `level`, collected just now.
    static void SaveCity(int level) {
        std::string levels;
        for (int i = 0; i < citydata::kBuildingCount; ++i) levels += (i ? "," : "") + std::to_string(level);
        const std::pair<const char*, std::string> values[] = {
            {"wordGameLevel", "0"},
            {"buildings_levels", levels},
            {"buildings_collects", "14,10,30"},
            {"money", "1000"},
            {"gold", "4"},
            {"glory", "20"},
            {"energy", "100"},
            {"energy_timer", "14"},
            {"level", "0"},
            {"exp", "0"},
            {"HelperState", "0"},
            {"Scores", "0"},
        };
        for (const auto& [name, value] : values) {
            *SaveAndLoad::Find(name) = value;
            SaveAndLoad::SaveByName(name);
        }
    }
    // The text saved in a value's file (the value in memory is replaced by it).
    static std::optional<std::string> Saved(std::string_view name) {
        SaveAndLoad::Find(name)->reset();
        SaveAndLoad::LoadByName(name);
        return *SaveAndLoad::Find(name);
    }

    TopGameMan& top() { return *scene().FindComponent<TopGameMan>(true); }
    MapMan& map() { return *scene().FindComponent<MapMan>(true); }
    GloryManAll& glory() { return *scene().FindComponent<GloryManAll>(true); }
    std::vector<OnBuildingMan*> Buildings() {
        std::vector<OnBuildingMan*> out;
        GameObject* part = scene().FindPath("/City/CityPart1");
        if (!part) return out;
        for (const auto& child : part->Children()) out.push_back(child->GetComponent<OnBuildingMan>());
        return out;
    }
    void Click(std::string_view path) {
        GameObject* o = scene().FindPath(path);
        ASSERT_NE(o, nullptr) << path;
        ASSERT_TRUE(o->GetComponent<Button>()->Click()) << path;
    }
    static std::string TextOf(const ObjectRef& o) {
        const Text* t = o ? o->GetComponentInChildren<Text>(true) : nullptr;
        return t ? t->text : "<no text>";
    }
    // A press and release on a building's tap box through the real input path.
    void Tap(int building) {
        GameObject* box = scene().FindPath("/City/CityPart1/Building" + TwoDigits(building) + "/Tap");
        ASSERT_NE(box, nullptr);
        ASSERT_NE(Camera::Main(), nullptr);
        const Vec3 p = Camera::Main()->WorldToScreenPoint(box->Position());
        ASSERT_GT(p.z, 0);
        HeadlessInput::PointerDown({p.x, p.y});
        Step();
        HeadlessInput::PointerUp();
        Step();
    }
    static std::string TwoDigits(int i) { return (i < 10 ? "0" : "") + std::to_string(i); }
    // The opening of a new game up to normal speed again.
    void PlayOpening() {
        OpenCity();
        RunUntil(14);
        ASSERT_EQ(TopGameMan::GamePlayState, 1);
        ASSERT_FLOAT_EQ(Time::timeScale, 1);
    }

    double start_ = 0;
};

// --- Buildings and the price curve ---------------------------------------------------------------

TEST_F(CitySceneTest, SixtyTwoBuildingsInIndexOrderWithTheirThreeLooksAndATapBox) {
    OpenCity();
    const auto buildings = Buildings();
    ASSERT_EQ(buildings.size(), 62u);
    for (int i = 0; i < 62; ++i) {
        SCOPED_TRACE(i);
        OnBuildingMan* b = buildings[i];
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->BuildingId, i);
        EXPECT_EQ(b->building_level, 0);
        EXPECT_FALSE(b->name.empty());
        GameObject& root = b->gameObject();
        ASSERT_GE(root.ChildCount(), 4);
        EXPECT_EQ(root.GetChild(0)->name, "Ruined");
        EXPECT_EQ(root.GetChild(1)->name, "Intact");
        EXPECT_EQ(root.GetChild(2)->name, "BuildEffect");
        // Both looks are drawn boxes; the ruin is lower and darker than the intact building.
        auto ruin = root.GetChild(0)->GetComponentsInChildren<MeshRenderer>(true);
        auto intact = root.GetChild(1)->GetComponentsInChildren<MeshRenderer>(true);
        ASSERT_FALSE(ruin.empty());
        ASSERT_FALSE(intact.empty());
        const citydata::BuildingRow& row = citydata::Buildings()[i];
        const GameObject* shell = root.GetChild(0)->FindChild("Shell");
        const GameObject* body = root.GetChild(1)->FindChild("Body");
        ASSERT_TRUE(shell && body);
        EXPECT_LT(shell->localScale.y, row.height);
        const Color r = shell->GetComponent<MeshRenderer>()->color,
                    c = body->GetComponent<MeshRenderer>()->color;
        EXPECT_LT(r.r + r.g + r.b, c.r + c.g + c.b);
        // The build effect: hidden, a burst that plays when shown, and a hider that puts it away.
        GameObject* fx = root.GetChild(2);
        EXPECT_FALSE(fx->activeSelf());
        ASSERT_NE(fx->GetComponent<ParticleSystem>(), nullptr);
        EXPECT_TRUE(fx->GetComponent<ParticleSystem>()->playOnAwake);
        ASSERT_NE(fx->GetComponent<ObjHider>(), nullptr);
        EXPECT_GE(fx->GetComponent<ObjHider>()->delay + 0.01f, fx->GetComponent<ParticleSystem>()->duration);
        // The tap box covers the intact body, and its OnBuilding opens this building.
        GameObject* tapObj = root.FindChild("Tap");
        ASSERT_NE(tapObj, nullptr);
        auto* box = tapObj->GetComponent<BoxCollider>();
        auto* tap = tapObj->GetComponent<OnBuilding>();
        ASSERT_TRUE(box && tap);
        EXPECT_EQ(tap->MainParent.Get(), b);
        const float centre = tapObj->localPosition.y + box->center.y;
        EXPECT_NEAR(centre - box->size.y / 2, 0, 1e-4f);
        EXPECT_NEAR(centre + box->size.y / 2, row.height, 1e-4f);
        EXPECT_EQ(box->size.x, row.width);
        EXPECT_EQ(box->size.z, row.depth);
    }
}

TEST_F(CitySceneTest, PriceCurveByRank) {
    OpenCity();
    const auto buildings = Buildings();
    ASSERT_EQ(buildings.size(), 62u);
    // Values of a few ranks: rank 0 is building 5, rank 1 building 0, the others their index.
    struct Case {
        int building, cost, cityLevel, income, moneyReward, expReward;
    } cases[] = {
        {5, 500, 0, 5, 100, 200},   {0, 550, 0, 5, 110, 200},       {4, 800, 1, 5, 160, 200},
        {10, 1300, 3, 5, 260, 260}, {30, 8700, 10, 35, 1740, 1740}, {61, 167450, 20, 670, 33490, 33490},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.building);
        const OnBuildingMan& b = *buildings[c.building];
        EXPECT_EQ(b.firstCost_toCreate, c.cost);
        EXPECT_EQ(b.firstCityLevel_toCreate, c.cityLevel);
        EXPECT_EQ(b.incomePerMin, c.income);
        EXPECT_EQ(b.MoneyReward_forUp, c.moneyReward);
        EXPECT_EQ(b.EXPReward_forUp, c.expReward);
    }

    // Building 5 is the cheapest and open from the start; along the ranks prices rise and so
    // do the level requirements, incomes and rewards; every number is whole.
    std::vector<OnBuildingMan*> byRank(62);
    for (int i = 0; i < 62; ++i) byRank[citydata::Rank(i)] = buildings[i];
    ASSERT_EQ(byRank[0]->BuildingId, citydata::kFirstBuilding);
    EXPECT_EQ(byRank[0]->firstCityLevel_toCreate, 0);
    for (int r = 0; r < 62; ++r) {
        SCOPED_TRACE(r);
        const OnBuildingMan& b = *byRank[r];
        for (float v : {b.incomePerMin, b.MoneyReward_forUp, b.EXPReward_forUp}) EXPECT_EQ(v, std::round(v));
        EXPECT_EQ(b.firstCost_toCreate % 50, 0);
        if (r == 0) continue;
        const OnBuildingMan& prev = *byRank[r - 1];
        EXPECT_GT(b.firstCost_toCreate, prev.firstCost_toCreate);
        EXPECT_GE(b.firstCityLevel_toCreate, prev.firstCityLevel_toCreate);
        EXPECT_GE(b.incomePerMin, prev.incomePerMin);
        EXPECT_GT(b.MoneyReward_forUp, prev.MoneyReward_forUp);
        EXPECT_GE(b.EXPReward_forUp, prev.EXPReward_forUp);
    }
    // The whole city opens by city level 20.
    EXPECT_EQ(byRank[61]->firstCityLevel_toCreate, 20);
}

TEST_F(CitySceneTest, DataHelpersRefuseIndexesOutsideTheCity) {
    for (int i : {-1, 62, 1000}) {
        EXPECT_EQ(citydata::Rank(i), -1) << i;
        EXPECT_EQ(citydata::AreaOf(i), -1) << i;
        EXPECT_EQ(citydata::BuildingPosition(i), Vec3{}) << i;
    }
    EXPECT_EQ(citydata::AreaName(5).In(1), "");
    EXPECT_EQ(citydata::AreaName(2).In(7), citydata::AreaName(2).In(1));  // unknown language: English
}

// --- Areas, sites, events, cameras -----------------------------------------------------------------

TEST_F(CitySceneTest, AreasHoldTheirBuildingsAndEachMarkerLooksAtItsArea) {
    OpenCity();
    MapMan& m = map();
    ASSERT_EQ(m.BuildingMovePos.size(), 5u);
    GameObject* parent = m.BuildingMovePos[0]->Parent();
    ASSERT_NE(parent, nullptr);
    EXPECT_EQ(parent->Position(), Vec3{});
    const int firstOfArea[] = {0, 12, 24, 38, 50, 62};
    for (int a = 0; a < 5; ++a) {
        SCOPED_TRACE(a);
        EXPECT_EQ(m.BuildingMovePos[a]->Parent(), parent);
        for (int i = firstOfArea[a]; i < firstOfArea[a + 1]; ++i) EXPECT_EQ(citydata::AreaOf(i), a) << i;
        // From the marker at the rig's pitch, the middle of the view falls on the area's centre
        // (for area 0, on the tutorial's building 5).
        const Vec3 eye = m.BuildingMovePos[a]->Position();
        const Vec3 fwd = m.Camera->Forward();
        ASSERT_LT(fwd.y, 0);
        const Vec3 ground = eye + fwd * (-eye.y / fwd.y);
        const Vec3 want = citydata::AreaCentre(a);
        EXPECT_NEAR(ground.x, want.x, 0.01f);
        EXPECT_NEAR(ground.z, want.z, 0.01f);
    }
    EXPECT_EQ(citydata::AreaCentre(0), citydata::BuildingPosition(citydata::kFirstBuilding));
    // Buildings 4, 6 and 9 are the story's demolition sites, next to building 5.
    for (int i : {4, 5, 6, 9}) EXPECT_EQ(citydata::AreaOf(i), 0);
}

TEST_F(CitySceneTest, SitesStandAtTheirBuildingsWithACameraPointAboveAndBehind) {
    OpenCity();
    MapMan& m = map();
    ASSERT_EQ(m.EventPos.size(), 62u);
    const auto buildings = Buildings();
    for (int i = 0; i < 62; ++i) {
        SCOPED_TRACE(i);
        GameObject* site = m.EventPos[i].Get();
        ASSERT_NE(site, nullptr);
        EXPECT_TRUE(Near(site->Position(), buildings[i]->gameObject().Position()));
        ASSERT_GE(site->ChildCount(), 1);
        const Vec3 offset = site->GetChild(0)->Position() - site->Position();
        EXPECT_TRUE(Near(offset, {0, 12, -10})) << offset.x << "," << offset.y << "," << offset.z;
    }
}

TEST_F(CitySceneTest, SevenEventObjectsWithTheirClips) {
    OpenCity();
    MapMan& m = map();
    ASSERT_EQ(m.EventObject.size(), 7u);
    ASSERT_EQ(m.EventClip.size(), 7u);
    for (int k = 0; k < 7; ++k) {
        SCOPED_TRACE(k);
        ASSERT_TRUE(m.EventObject[k]);
        EXPECT_NE(AudioClips::Get(m.EventClip[k]), nullptr) << m.EventClip[k];
        if (k != 6) {  // 6 shows only in a playable city
            EXPECT_FALSE(m.EventObject[k]->activeSelf());
        }
    }
    EXPECT_NE(m.EventClip[0], m.EventClip[1]);
    // The two demolitions have something to see; the flag stands on the town hall's roof.
    EXPECT_FALSE(m.EventObject[0]->GetComponentsInChildren<MeshRenderer>(true).empty());
    EXPECT_FALSE(m.EventObject[1]->GetComponentsInChildren<MeshRenderer>(true).empty());
    const citydata::BuildingRow& hall = citydata::Buildings()[citydata::kTownHall];
    const Vec3 flag = m.EventObject[6]->Position();
    EXPECT_LT(std::fabs(flag.x - hall.x), hall.width / 2 + 1);
    EXPECT_LT(std::fabs(flag.z - hall.z), hall.depth / 2 + 1);
    float flagTop = 0;
    for (const MeshRenderer* r : m.EventObject[6]->GetComponentsInChildren<MeshRenderer>(true))
        flagTop = std::max(flagTop, r->gameObject().Position().y + r->gameObject().LossyScale().y / 2);
    EXPECT_GT(flagTop, hall.height + 1);
    // The city-wide blast is placed at marker 2; its fire must then sit on the ground in view.
    GameObject* fire = m.EventObject[1]->FindChild("Fireball");
    ASSERT_NE(fire, nullptr);
    const Vec3 onMarker = m.BuildingMovePos[2]->Position() + fire->localPosition;
    EXPECT_NEAR(onMarker.x, citydata::AreaCentre(2).x, 0.01f);
    EXPECT_NEAR(onMarker.z, citydata::AreaCentre(2).z, 0.01f);
    EXPECT_LT(onMarker.y, 10);
}

TEST_F(CitySceneTest, OneCameraRigForTheMapTheManagerAndEveryBuilding) {
    OpenCity();
    TopGameMan& t = top();
    MapMan& m = map();
    GameObject* rig = m.Camera.Get();
    ASSERT_NE(rig, nullptr);
    EXPECT_EQ(&m.gameObject(), rig);
    EXPECT_EQ(t.MainCamm.Get(), rig);
    EXPECT_NE(rig->GetComponent<CameraDragController>(), nullptr);
    EXPECT_NE(rig->GetComponent<AudioSource>(), nullptr);
    EXPECT_NEAR(rig->EulerAngles().x, 35, 0.01f);
    for (OnBuildingMan* b : Buildings()) EXPECT_EQ(b->Cam.Get(), rig) << b->BuildingId;
    ASSERT_TRUE(t.gg_Maincam);
    EXPECT_EQ(t.gg_Maincam->Parent(), rig);
    EXPECT_EQ(t.gg_Maincam->tag, "MainCamera");
    EXPECT_NE(t.gg_Maincam->GetComponent<Camera>(), nullptr);
    for (const ObjectRef& cam : {t.gg_camFirst, t.gg_camDef}) {
        ASSERT_TRUE(cam);
        EXPECT_NE(cam->GetComponent<Camera>(), nullptr);
        EXPECT_EQ(cam->tag, "MainCamera");
    }
    // The new game opens on the intro camera; the rig's camera takes over after 3 s.
    EXPECT_EQ(Camera::Main(), t.gg_camFirst->GetComponent<Camera>());
    RunUntil(3.1);
    EXPECT_EQ(Camera::Main(), t.gg_Maincam->GetComponent<Camera>());
}

// --- Wiring ------------------------------------------------------------------------------------------

// Every object field of the city's components is wired, but for the banner after a lost raid:
// the raid's lost card is the one panel that tells that loss.
const std::set<std::string> kUnsetOnPurpose = {"TopGameMan.help_Expload_One"};

TEST_F(CitySceneTest, EveryObjectFieldOfTheCityComponentsIsWired) {
    OpenCity();
    std::vector<Component*> comps;
    for (const char* type : {"TopGameMan", "MapMan", "BuildingsCollectionMan", "GloryManAll"}) {
        Component* c = scene().FindComponentByType(*TypeInfo::Find(type), true);
        ASSERT_NE(c, nullptr) << type;
        comps.push_back(c);
    }
    for (OnBuildingMan* b : Buildings()) comps.push_back(b);
    for (OnBuilding* t : scene().FindComponents<OnBuilding>(true)) comps.push_back(t);
    std::set<std::string> unset;
    for (Component* c : comps) {
        for (const FieldInfo& f : c->Type().fields) {
            if (f.isStatic) continue;
            const std::string value = f.get(c);
            // Object fields print a path or "none"; lists of them print their entries.
            if (value == "none" || value.find(",none") != std::string::npos || value.rfind("none,", 0) == 0)
                unset.insert(c->Type().name + "." + f.name);
        }
    }
    EXPECT_EQ(unset, kUnsetOnPurpose);

    TopGameMan& t = top();
    MapMan& m = map();
    EXPECT_EQ(t.mapMan.Get(), &m);
    EXPECT_EQ(m.manoftopmman.Get(), &t);
    ASSERT_TRUE(t.translateMan);
    EXPECT_EQ(t.translateMan->sceneNumber, TextPool::kCityTexts);
    ASSERT_TRUE(t.buildingFirst);
    EXPECT_EQ(t.buildingFirst->BuildingId, 5);
    EXPECT_EQ(t.IdleLevel, 10);
    EXPECT_EQ(t.gg_Glory.Get(), &glory().gameObject());
    EXPECT_EQ(glory().gg_glory.Get(), &glory().gameObject());
    ASSERT_TRUE(t.MassageMan);
    ASSERT_NE(t.MassageMan->GetComponent<MassageMan>(), nullptr);
    EXPECT_EQ(t.MassageMan->GetComponent<MassageMan>()->delay, 3);
    auto& collector = *scene().FindComponent<BuildingsCollectionMan>(true);
    EXPECT_EQ(collector.man.Get(), &t);
    EXPECT_EQ((std::vector<int>{collector.EventState1Level, collector.EventState2Level,
                                collector.EventState3Level, collector.EventState4Level}),
              (std::vector<int>{2, 5, 10, 20}));
    EXPECT_EQ(m.WarItems.size(), m.IdleItems.size());
    EXPECT_GE(m.WarItems.size(), 10u);

    // Every building shares the one upgrade panel and its seven right-to-left fields.
    GameObject* panel = m.UpdateMainPanel.Get();
    ASSERT_NE(panel, nullptr);
    for (OnBuildingMan* b : Buildings()) {
        SCOPED_TRACE(b->BuildingId);
        EXPECT_EQ(b->manTop.Get(), &t);
        EXPECT_EQ(b->MainPanelUp.Get(), panel);
        const ObjectRef fields[] = {b->txt_income,    b->txt_incomePlus, b->txt_level, b->txt_moneyReward,
                                    b->txt_expReward, b->txt_levelNeeds, b->txt_cost};
        std::set<GameObject*> distinct;
        for (const ObjectRef& f : fields) {
            ASSERT_TRUE(f);
            distinct.insert(f.Get());
            const Text* text = f->GetComponent<Text>();
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(text->rightToLeft, style::RightToLeft());
            bool inPanel = false;
            for (GameObject* o = f.Get(); o; o = o->Parent()) inPanel |= o == panel;
            EXPECT_TRUE(inPanel);
        }
        EXPECT_EQ(distinct.size(), 7u);
        EXPECT_EQ(b->txt_level, Buildings()[0]->txt_level);
    }
}

// The buttons that the city's behaviour depends on, and where they lead. (That every button of
// the city resolves is the scene sweep's.)
TEST_F(CitySceneTest, KeyButtonsLeadWhereTheCityNeeds) {
    OpenCity();
    struct Case {
        const char* path;
        const char* type;
        const char* op;
        std::vector<std::string> args;
    } cases[] = {
        {"/Canvas/UpdateMainPanel/Card/Build", "TopGameMan", "UpdateOrCreateBuildings", {}},
        {"/Canvas/UpdateMainPanel/Card/Close", "TopGameMan", "HideUpdatePanel", {}},
        {"/Canvas/WelcomeBack/Card/Collect", "BuildingsCollectionMan", "ReturnBuildingsCollection", {}},
        {"/Canvas/Glory/Attack", "GloryManAll", "GoToAttack", {}},
        {"/Canvas/Glory/Close", "GloryManAll", "HideGG", {}},
        {"/Canvas/DefencePanel/Card/GoDefence", "TopGameMan", "GoDefScene", {}},
        {"/Canvas/MenuBar/MainMenu", "TopGameMan", "GoMainMenu", {}},
        {"/Canvas/MenuBar/Headquarters", "TopGameMan", "GoSookht", {}},
        {"/Canvas/MenuBar/AirStrike", "TopGameMan", "GoAtt", {}},
        {"/Canvas/Games/Card/WordGame", "TopGameMan", "GoStory", {}},
        {"/Canvas/AreaBar/Area0", "MapMan", "GoToAreas", {"0"}},
        {"/Canvas/AreaBar/Area4", "MapMan", "GoToAreas", {"4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        GameObject* o = scene().FindPath(c.path);
        ASSERT_NE(o, nullptr);
        auto* b = o->GetComponent<Button>();
        ASSERT_NE(b, nullptr);
        ASSERT_FALSE(b->onClick.empty());
        // The button's own part comes last: an entry of the games panel closes the panel first.
        const auto& call = b->onClick.back();
        ASSERT_TRUE(call.target);
        EXPECT_EQ(call.target->Type().name, c.type);
        EXPECT_EQ(call.op, c.op);
        EXPECT_EQ(call.args, c.args);
    }
}

// --- Text, start state, layout ------------------------------------------------------------------------

TEST_F(CitySceneTest, TextManagerWritesThirtyTwoLabelsFromThePool) {
    OpenCity();
    const TranslateMan& tm = *top().translateMan;
    EXPECT_EQ(tm.sceneNumber, 0);
    ASSERT_EQ(tm.allTexts.size(), 33u);
    std::set<GameObject*> distinct;
    for (const TextPool::LabelSlot& s : TextPool::FixedLabels(TextPool::kCityTexts)) {
        SCOPED_TRACE(s.label);
        ASSERT_TRUE(tm.allTexts[s.label]);
        distinct.insert(tm.allTexts[s.label].Get());
        const Text* t = tm.allTexts[s.label]->GetComponent<Text>();
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->text, style::Text(s.pool));
        EXPECT_FALSE(t->text.empty());
    }
    EXPECT_EQ(distinct.size(), 32u);
    ASSERT_TRUE(tm.allTexts[0]);  // label 0 is never written, but it is there
    // Every text of the city reads in the build language's direction.
    for (const Text* t : scene().FindComponents<Text>(true))
        EXPECT_EQ(t->rightToLeft, style::RightToLeft()) << t->gameObject().Path();
}

TEST_F(CitySceneTest, WhatANewGameShowsAtItsFirstFrame) {
    OpenCity();
    TopGameMan& t = top();
    const auto& collector = *scene().FindComponent<BuildingsCollectionMan>(true);
    struct Case {
        const char* name;
        ObjectRef obj;
        bool shown;
    } cases[] = {
        {"gg_menubar", t.gg_menubar, true},
        {"gg_Glory", t.gg_Glory, true},
        {"gg_topMenu", t.gg_topMenu, true},
        {"help_start", t.help_start, true},
        {"gg_camFirst", t.gg_camFirst, true},
        {"gg_menuBar", t.gg_menuBar, false},
        {"gg_Maincam", t.gg_Maincam, false},
        {"gg_camDef", t.gg_camDef, false},
        {"gg_ObjDef", t.gg_ObjDef, false},
        {"gg_UiDef", t.gg_UiDef, false},
        {"help_Expload_Many", t.help_Expload_Many, false},
        {"help_Expload_All", t.help_Expload_All, false},
        {"gg_sad", t.gg_sad, false},
        {"gg_HelpMainForCreate", t.gg_HelpMainForCreate, false},
        {"gg_inBuildingHelp", t.gg_inBuildingHelp, false},
        {"gg_Helper", t.gg_Helper, false},
        {"help_kashti", t.help_kashti, false},
        {"help_underGround", t.help_underGround, false},
        {"help_story", t.help_story, false},
        {"WordGameTent", t.WordGameTent, false},
        {"H3_PanelReward", collector.H3_PanelReward, false},
        {"UpdateMainPanel", map().UpdateMainPanel, false},
        {"gg_DefAttack", t.gg_DefAttack, false},
        {"gg_defPogress_parent", t.gg_defPogress_parent, false},
        {"Loading_panel", t.Loading_panel, false},
        {"MassageMan", t.MassageMan, false},
        {"TunnelObj", t.TunnelObj, false},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.obj) << c.name;
        EXPECT_EQ(c.obj->ActiveInHierarchy(), c.shown) << c.name;
    }
    // The pointer's label is its child, so it never shows without the pointer.
    EXPECT_EQ(t.gg_inMainMenu->Parent(), t.gg_HelpMainForCreate.Get());
    // Each reward effect has four self-hiding sparks of a second.
    for (const ObjectRef& g : {t.gg_money, t.gg_gem, t.gg_medal, t.gg_star, t.gg_time, t.gg_league}) {
        SCOPED_TRACE(g->name);
        ASSERT_GE(g->ChildCount(), 4);
        for (int i = 0; i < 4; ++i) {
            EXPECT_FALSE(g->GetChild(i)->activeSelf());
            ASSERT_NE(g->GetChild(i)->GetComponent<ObjHider>(), nullptr);
            EXPECT_EQ(g->GetChild(i)->GetComponent<ObjHider>()->delay, 1);
        }
    }
    // A new game starts in the peaceful look.
    for (OnBuildingMan* b : Buildings()) {
        EXPECT_FALSE(b->WarVersion()->activeSelf()) << b->BuildingId;
        EXPECT_TRUE(b->IdleVersion()->activeSelf()) << b->BuildingId;
    }
}

// Every building can be tapped from its area's view in a playing city, in both reading
// directions: it is on the screen, no UI covers it, and the ray through it meets its own tap box
// first.
TEST_F(CitySceneTest, EveryBuildingIsTappableFromItsAreasView) {
    for (const char* lang : {"fa", "en"}) {
        SCOPED_TRACE(lang);
        NewInstall();
        Settings::Override("lang", lang);
        SaveCity(0);
        OpenCity();
        RunUntil(3.1);  // the intro camera has handed over to the rig's
        ASSERT_EQ(TopGameMan::GamePlayState, 1);
        ASSERT_EQ(style::RightToLeft(), std::string(lang) == "fa");
        GameObject& rig = *map().Camera;
        auto& events = scene().System<EventSystem>();
        const auto buildings = Buildings();
        for (int i = 0; i < 62; ++i) {
            SCOPED_TRACE(i);
            rig.SetPosition(map().BuildingMovePos[citydata::AreaOf(i)]->Position());
            Camera* cam = Camera::Main();
            ASSERT_NE(cam, nullptr);
            GameObject* tapObj = buildings[i]->gameObject().FindChild("Tap");
            const Vec3 p = cam->WorldToScreenPoint(tapObj->Position());
            ASSERT_GT(p.z, 0);
            EXPECT_GT(p.x, 0);
            EXPECT_LT(p.x, Screen::Width());
            EXPECT_GT(p.y, 0);
            EXPECT_LT(p.y, Screen::Height());
            GameObject* ui = events.RaycastUI({p.x, p.y});
            EXPECT_EQ(ui, nullptr) << (ui ? ui->Path() : "");
            RaycastHit hit;
            ASSERT_TRUE(Physics::Raycast(cam->ScreenPointToRay({p.x, p.y}), hit));
            EXPECT_EQ(hit.gameObject, tapObj) << hit.gameObject->Path();
            // Big enough to hit with a mouse: the tap box is at least 40 pixels across.
            const float half = tapObj->GetComponent<BoxCollider>()->size.x / 2;
            const Vec3 side = cam->WorldToScreenPoint(tapObj->Position() + Vec3{half, 0, 0});
            EXPECT_GT(std::fabs(side.x - p.x) * 2, 40);
        }
    }
}

TEST_F(CitySceneTest, ButtonsAreOnScreenAndLargeEnoughToPress) {
    for (const char* lang : {"fa", "en"}) {
        SCOPED_TRACE(lang);
        NewInstall();
        Settings::Override("lang", lang);
        SaveCity(0);
        OpenCity();
        for (Button* b : scene().FindComponents<Button>(true)) {
            SCOPED_TRACE(b->gameObject().Path());
            const Rect r = b->gameObject().GetComponent<UIRect>()->ScreenRect();
            EXPECT_GE(r.Size().x, 44);
            EXPECT_GE(r.Size().y, 40);
            EXPECT_GE(r.Min().x, 0);
            EXPECT_GE(r.Min().y, 0);
            EXPECT_LE(r.Max().x, Screen::Width());
            EXPECT_LE(r.Max().y, Screen::Height());
        }
    }
}

// --- Whole flows --------------------------------------------------------------------------------------

TEST_F(CitySceneTest, NewGameOpeningTimeline) {
    OpenCity();
    bool sawSlowMotion = false;
    // In game time: the city is not playable before 12.9 s and is from then on; slow motion
    // runs from 10.5 s to 13.5 s.
    while (Elapsed() < 15) {
        Step();
        const double t = Elapsed();
        if (t < 12.89) {
            ASSERT_EQ(TopGameMan::GamePlayState, 0) << "at " << t;
        }
        if (t > 12.91) {
            ASSERT_EQ(TopGameMan::GamePlayState, 1) << "at " << t;
        }
        if (t > 10.51 && t < 13.49) {
            ASSERT_FLOAT_EQ(Time::timeScale, 0.1f) << "at " << t;
        }
        if (t < 10.49 || t > 13.51) {
            ASSERT_FLOAT_EQ(Time::timeScale, 1.0f) << "at " << t;
        }
        sawSlowMotion |= Time::timeScale < 1;
    }
    EXPECT_TRUE(sawSlowMotion);
    // The opening ends on the city centre in the war look, with the way to the first building.
    TopGameMan& t = top();
    EXPECT_TRUE(Near(map().Camera->Position(), map().BuildingMovePos[2]->Position(), 0.05f));
    EXPECT_TRUE(t.gg_menuBar->activeSelf());
    EXPECT_TRUE(t.gg_HelpMainForCreate->activeSelf());
    EXPECT_FALSE(t.gg_sad->activeSelf());
    for (OnBuildingMan* b : Buildings()) EXPECT_TRUE(b->WarVersion()->activeSelf()) << b->BuildingId;

    std::string zeros;
    for (int i = 0; i < 62; ++i) zeros += i ? ",0" : "0";
    const std::pair<const char*, const char*> expected[] = {
        {"buildings_levels", zeros.c_str()},
        {"gold", "4"},
        {"money", "1200"},
        {"glory", "20"},
        {"energy", "100"},
        {"level", "0"},
        {"exp", "0"},
    };
    for (const auto& [name, value] : expected) EXPECT_EQ(Saved(name), value) << name;
}

TEST_F(CitySceneTest, BuildingTheFirstBuildingThroughTheScene) {
    PlayOpening();
    TopGameMan& t = top();
    Click("/Canvas/AreaBar/Area0");
    RunUntil(Elapsed() + 2);
    EXPECT_TRUE(t.gg_inBuildingHelp->activeSelf());
    EXPECT_FALSE(t.gg_inMainMenu->activeSelf());

    Tap(5);
    ASSERT_TRUE(map().UpdateMainPanel->activeSelf());
    EXPECT_EQ(TopGameMan::buildingId, 5);
    EXPECT_EQ(TopGameMan::GamePlayState, -1);
    EXPECT_FALSE(t.gg_inBuildingHelp->activeSelf());
    OnBuildingMan& b = *Buildings()[5];
    EXPECT_EQ(TextOf(b.txt_cost), style::Digits("500"));
    EXPECT_EQ(TextOf(b.txt_level), style::Digits("0"));
    EXPECT_EQ(TextOf(b.txt_levelNeeds), style::Digits("0"));
    EXPECT_EQ(TextOf(b.txt_moneyReward), style::Digits("100"));
    EXPECT_EQ(TextOf(b.txt_expReward), style::Digits("200"));
    EXPECT_EQ(TextOf(b.txt_incomePlus), style::Digits("5"));

    Click("/Canvas/UpdateMainPanel/Card/Build");
    EXPECT_FALSE(map().UpdateMainPanel->activeSelf());
    EXPECT_TRUE(b.IdleVersion()->activeSelf());
    EXPECT_FALSE(b.WarVersion()->activeSelf());
    EXPECT_TRUE(b.BuildEffect()->activeSelf());
    const auto levels = ValueCodec::SplitList(Saved("buildings_levels").value_or(""));
    ASSERT_EQ(levels.size(), 62u);
    for (int i = 0; i < 62; ++i) EXPECT_EQ(levels[i], i == 5 ? "1" : "0") << i;
    const std::pair<const char*, const char*> expected[] = {
        {"money", "800"}, {"glory", "100"}, {"exp", "200"},     {"level", "0"},
        {"energy", "99"}, {"Scores", "1"},  {"DefToday", "12"}, {"gold", "4"},
    };
    for (const auto& [name, value] : expected) EXPECT_EQ(Saved(name), value) << name;
    EXPECT_EQ(TextOf(t.txt_money), style::Digits("800"));
    EXPECT_EQ(TextOf(t.txt_incomePerMin), style::Digits("5"));
    // 100 glory: the glory panel invites to the attack.
    EXPECT_TRUE(glory().gg_btn_attack->activeSelf());
    EXPECT_FALSE(glory().gg_btn_waiting->activeSelf());
    RunUntil(Elapsed() + 2.5);
    EXPECT_FALSE(b.BuildEffect()->activeSelf());  // the effect has put itself away
    EXPECT_EQ(TopGameMan::GamePlayState, -1);     // the invitation holds the city
    Click("/Canvas/Glory/Close");
    RunUntil(Elapsed() + 0.5);
    EXPECT_EQ(TopGameMan::GamePlayState, 1);
}

TEST_F(CitySceneTest, RefusedUpgradesChangeNothingAndSayWhy) {
    struct Case {
        int building;
        const char* money;
        int message;
    } cases[] = {
        {6, "1200", TextPool::kCityLevelTooLow},  // rank 6 needs city level 2
        {5, "499", TextPool::kNotEnoughMoney},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.building);
        NewInstall();
        SaveCity(0);
        *SaveAndLoad::Find("money") = c.money;
        SaveAndLoad::SaveByName("money");
        OpenCity();
        RunUntil(3.1);
        Buildings()[c.building]->gameObject().FindChild("Tap")->GetComponent<OnBuilding>()->GoToBuilding();
        ASSERT_TRUE(map().UpdateMainPanel->activeSelf());
        Click("/Canvas/UpdateMainPanel/Card/Build");
        EXPECT_TRUE(map().UpdateMainPanel->activeSelf());
        EXPECT_TRUE(top().MassageMan->activeSelf());
        EXPECT_EQ(TextOf(top().MassageMan), style::Text(c.message));
        EXPECT_EQ(Saved("money"), c.money);
        EXPECT_EQ(ValueCodec::SplitList(Saved("buildings_levels").value_or("")).at(c.building), "0");
        Click("/Canvas/UpdateMainPanel/Card/Close");
        EXPECT_FALSE(map().UpdateMainPanel->activeSelf());
    }
}

// --- A new player's city -------------------------------------------------------------------------

// Closing a panel returns the city to play only from the hold that panel put on it: the glory
// panel closed during the opening leaves the city not yet playable until the opening ends.
TEST_F(CitySceneTest, ClosingTheGloryPanelDuringTheOpeningKeepsTheCityWaiting) {
    OpenCity();
    RunUntil(0.5);
    Click("/Canvas/Glory/Close");
    RunUntil(8);  // long past the close's 0.2 s, and past the start of the bombing
    EXPECT_EQ(TopGameMan::GamePlayState, 0);
    Tap(5);
    EXPECT_FALSE(map().UpdateMainPanel->activeSelf());
    RunUntil(14);
    EXPECT_EQ(TopGameMan::GamePlayState, 1);
}

TEST_F(CitySceneTest, TheOpeningsGloryShowsOnTheGloryPanelAndItsHintsComeInOrder) {
    OpenCity();
    TopGameMan& t = top();
    RunUntil(7.5);  // the bombers are coming
    EXPECT_TRUE(t.help_Expload_Many->activeSelf());
    EXPECT_FALSE(t.help_Expload_All->activeSelf());
    EXPECT_EQ(TextOf(glory().txt_glory_number), style::Digits("20"));
    RunUntil(11);  // the bombs have fallen
    EXPECT_FALSE(t.help_Expload_Many->activeSelf());
    EXPECT_TRUE(t.help_Expload_All->activeSelf());
    EXPECT_EQ(TextOf(t.txt_gloryNumber), style::Digits("20"));  // the top bar agrees
}

// The hint after an upgrade says what happened: a first house gives experience, not a level.
TEST_F(CitySceneTest, TheHintAfterAnUpgradeSaysWhatItDid) {
    PlayOpening();
    TopGameMan& t = top();
    Tap(5);
    ASSERT_TRUE(map().UpdateMainPanel->activeSelf());
    EXPECT_EQ(TextOf(scene().FindPath("/Canvas/UpdateMainPanel/Card/Building")), Buildings()[5]->name);
    Click("/Canvas/UpdateMainPanel/Card/Build");
    RunUntil(Elapsed() + 1);
    ASSERT_TRUE(t.gg_Helper->activeSelf());
    const std::string title = TextOf(t.gg_Helper->FindChild("Title"));
    EXPECT_NE(title, style::Text(TextPool::kLabelCityLevelUp));
    // The numbers in the interface's digits: "+200 (200 of 1000)".
    EXPECT_NE(title.find(style::Digits("+200 (200 ")), std::string::npos) << title;
    EXPECT_NE(title.find(style::Digits("1000)")), std::string::npos) << title;

    // An upgrade that completes the level says so.
    for (const auto& [name, value] : {std::pair{"exp", "900"}, std::pair{"money", "100000"}}) {
        *SaveAndLoad::Find(name) = value;
        SaveAndLoad::SaveByName(name);
    }
    Click("/Canvas/Glory/Close");
    RunUntil(Elapsed() + 0.5);
    Tap(5);
    ASSERT_TRUE(map().UpdateMainPanel->activeSelf());
    Click("/Canvas/UpdateMainPanel/Card/Build");
    RunUntil(Elapsed() + 1);
    EXPECT_EQ(Saved("level"), "1");
    EXPECT_EQ(TextOf(t.gg_Helper->FindChild("Title")), style::Text(TextPool::kLabelCityLevelUp));
}

// The glory invitation holds the city's taps (as it must); a tap then says why nothing opens.
TEST_F(CitySceneTest, ATapHeldByTheGloryInvitationSaysWhy) {
    NewInstall();
    SaveCity(0);
    *SaveAndLoad::Find("glory") = "80";
    SaveAndLoad::SaveByName("glory");
    OpenCity();
    RunUntil(3.5);
    ASSERT_EQ(TopGameMan::GamePlayState, -1);
    Tap(5);
    EXPECT_FALSE(map().UpdateMainPanel->activeSelf());
    EXPECT_TRUE(top().MassageMan->activeSelf());
    EXPECT_NE(TextOf(top().MassageMan), "");
}

// The top bar shows numbers as numbers: an unreadable text as 0 (its file keeps the text), a
// large amount in whole digits.
TEST_F(CitySceneTest, TheTopBarShowsNumbersAsNumbers) {
    NewInstall();
    SaveCity(0);
    const std::pair<const char*, const char*> values[] = {{"gold", "abc"}, {"money", "2.147484E+09"}};
    for (const auto& [name, value] : values) {
        *SaveAndLoad::Find(name) = value;
        SaveAndLoad::SaveByName(name);
    }
    OpenCity();
    EXPECT_EQ(TextOf(top().txt_gold), style::Digits("0"));
    EXPECT_EQ(TextOf(top().txt_money), style::Digits("2147484000"));
    EXPECT_EQ(Saved("gold"), "abc");
}

// The welcome-back panel tells what it pays, and does not come for no time away.
TEST_F(CitySceneTest, TheWelcomeBackPanelShowsItsAmountAndNeedsTimeAway) {
    struct Case {
        const char* stamp;
        bool shown;
    } cases[] = {{"14,10,30", false}, {"14,9,30", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stamp);
        NewInstall();
        SaveCity(1);
        *SaveAndLoad::Find("buildings_collects") = c.stamp;
        SaveAndLoad::SaveByName("buildings_collects");
        OpenCity();
        RunUntil(4);
        GameObject* panel = scene().FindPath("/Canvas/WelcomeBack");
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->activeSelf(), c.shown);
        if (!c.shown) continue;
        const auto* collector = scene().FindComponent<BuildingsCollectionMan>(true);
        const float perMinute = collector->IncomePerMinute();
        EXPECT_EQ(TextOf(scene().FindPath("/Canvas/WelcomeBack/Card/Amount")),
                  style::Digits("+" + std::to_string(static_cast<long long>(perMinute * 60))));
    }
}

// The area bar lights the area the camera shows, after its own buttons and after a drag alike.
TEST_F(CitySceneTest, TheAreaBarLightsTheAreaInView) {
    NewInstall();
    SaveCity(0);
    OpenCity();
    RunUntil(3.5);
    auto lit = [&](int area) {
        return scene()
                   .FindPath("/Canvas/AreaBar/Area" + std::to_string(area))
                   ->GetComponent<Image>()
                   ->color == style::kAccent;
    };
    EXPECT_TRUE(lit(2));
    EXPECT_FALSE(lit(0));
    Click("/Canvas/AreaBar/Area0");
    RunUntil(Elapsed() + 2);
    EXPECT_TRUE(lit(0));
    EXPECT_FALSE(lit(2));
    map().Camera->SetPosition(map().BuildingMovePos[4]->Position());  // as a drag leaves it
    Step();
    EXPECT_TRUE(lit(4));
    EXPECT_FALSE(lit(0));
}

// A new city never takes what a player earned in the word game first; it gives at least its
// starting amounts.
TEST_F(CitySceneTest, ANewCityKeepsWhatTheWordGameEarned) {
    struct Case {
        const char *money, *gold, *glory;
        const char *moneyAfter, *goldAfter, *gloryAfter;
    } cases[] = {
        {"5000", "9", "45", "5000", "9", "45"},
        {"100", "0", nullptr, "1200", "4", "20"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.money);
        NewInstall();
        const std::pair<const char*, const char*> values[] = {
            {"wordGameLevel", "1"}, {"money", c.money}, {"gold", c.gold}, {"glory", c.glory}};
        for (const auto& [name, value] : values) {
            if (!value) continue;
            *SaveAndLoad::Find(name) = value;
            SaveAndLoad::SaveByName(name);
        }
        OpenCity();
        RunUntil(14);
        EXPECT_EQ(Saved("money"), c.moneyAfter);
        EXPECT_EQ(Saved("gold"), c.goldAfter);
        EXPECT_EQ(Saved("glory"), c.gloryAfter);
        EXPECT_EQ(Saved("wordGameLevel"), "1");
    }
}

}  // namespace
