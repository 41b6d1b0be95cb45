// The real city scene's defence tools and tap targets: the store's content against the defence
// mission's rounds, its buttons, a purchase through them, and the targets over the city (where
// they fly, that they can be tapped, that they hide no building, and what they pay).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "city/EnemyEasy_Man.h"
#include "city/Enemy_Easy01.h"
#include "city/MapMan.h"
#include "city/OnBuildingMan.h"
#include "city/ResAnimMan.h"
#include "city/TopGameMan.h"
#include "city/city_data.h"
#include "city/city_defence_tools.h"
#include "city/city_sky_targets.h"
#include "defence/defence_data.h"
#include "game/SceneTable.h"
#include "navigation/SceneIndex.h"
#include "platform/core/Time.h"
#include "platform/device/Screen.h"
#include "platform/device/Settings.h"
#include "platform/headless/HeadlessInput.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Camera.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"
#include "scenekit/PopupPanel.h"
#include "scenekit/SceneStyle.h"
#include "scenekit/SceneUi.h"
#include "state/SaveAndLoad.h"

using namespace sg;

namespace {

// Opens the real city through the scene table and compares what the scene holds with the data
// tables for tools and targets. Purchases and taps go through the scene's buttons, the pointer
// input and the camera's ray, and their results are read from the save files. OpenCity must come
// first in a test that touches the scene, since the helpers search the active scene and RunUntil
// counts from the start time it records.
class CityDefenceContentTest : public sgtest::EngineFixture {
  protected:
    // A played city (money `money`, HelperState 2) opened through the scene table.
    void OpenCity(std::string money = "1000", std::string readiness = "0") {
        // Builds a comma-separated list with one 0 per building, so its length follows
        // kBuildingCount.
        std::string levels;
        for (int i = 0; i < citydata::kBuildingCount; ++i) levels += i ? ",0" : "0";
        // The readiness is saved as DefToday and decides how the city opens: the tests get defence
        // mode with 100 and the ordinary city with 96.
        const std::pair<const char*, std::string> values[] = {
            {"wordGameLevel", "0"},
            {"buildings_levels", levels},
            {"buildings_collects", "14,10,30"},
            {"money", money},
            {"gold", "4"},
            {"glory", "20"},
            {"energy", "100"},
            {"energy_timer", "14"},
            {"level", "0"},
            {"exp", "0"},
            {"HelperState", "2"},
            {"Scores", "0"},
            {"DefToday", readiness},
        };
        // Every value goes to memory and to its file before the scene loads, because the city
        // picks up its state while it starts.
        for (const auto& [name, value] : values) {
            *SaveAndLoad::Find(name) = value;
            SaveAndLoad::SaveByName(name);
        }
        RegisterSceneTable();
        Scenes::Load(CityScene);
        Step();
        ASSERT_EQ(Scenes::ActiveIndex(), CityScene);
        // Taken after the first frame of the city, so the times in the tests, such as 7.9 and 8.1
        // seconds, count from there.
        start_ = Time::time;
    }
    void RunUntil(double seconds) {
        while (Time::time - start_ < seconds) Step();
    }
    // Drops the value in memory and loads it again, so the result is what the file holds. Unlike
    // the archive tests' OnDisk, the old value is not put back.
    static std::optional<std::string> Saved(std::string_view name) {
        SaveAndLoad::Find(name)->reset();
        SaveAndLoad::LoadByName(name);
        return *SaveAndLoad::Find(name);
    }
    TopGameMan& top() { return *scene().FindComponent<TopGameMan>(true); }
    MapMan& map() { return *scene().FindComponent<MapMan>(true); }
    EnemyEasy_Man& spawner() { return *scene().FindComponent<EnemyEasy_Man>(true); }
    // The path must name an object with a Button. The check is an EXPECT because gtest's fatal
    // assertions cannot be used in a function that returns a value.
    Button& ButtonAt(std::string_view path) {
        GameObject* o = scene().FindPath(path);
        EXPECT_NE(o, nullptr) << path;
        return *o->GetComponent<Button>();
    }
    // Compares the first click binding only: the component type it calls, the operation's name and
    // the arguments. With args left out, the binding must have no arguments.
    static void ExpectBound(Button& b, const char* type, const char* op, std::vector<std::string> args = {}) {
        ASSERT_FALSE(b.onClick.empty());
        ASSERT_TRUE(b.onClick[0].target);
        EXPECT_EQ(b.onClick[0].target->Type().name, type);
        EXPECT_EQ(b.onClick[0].op, op);
        EXPECT_EQ(b.onClick[0].args, args);
    }
    // Every target of both lists, pair by pair.
    std::vector<Enemy_Easy01*> Targets() {
        // The order is first list, second list, then the next pair: T1[0], T2[0], T1[1], T2[1].
        // The loop runs over the length of the first list. An object without the component gives a
        // null entry, which the caller has to check.
        std::vector<Enemy_Easy01*> out;
        EnemyEasy_Man& s = spawner();
        for (size_t k = 0; k < s.gg_EnemiesT1.size(); ++k)
            for (const auto* list : {&s.gg_EnemiesT1, &s.gg_EnemiesT2})
                if (k < list->size()) out.push_back((*list)[k]->GetComponent<Enemy_Easy01>());
        return out;
    }
    // Pair k of the target table belongs to index k in both of the spawner's lists, so the table
    // also tells which area to look from.
    int AreaOfPair(size_t k) { return citytargets::Pairs()[k].area; }

    double start_ = 0;
};

// --- The tool store -------------------------------------------------------------------------------

TEST_F(CityDefenceContentTest, OneToolPerRoundOfTheDefenceGunAtAscendingPrices) {
    // The store's tools and the mission's damage table share one index. Their lengths must agree,
    // and both price and damage must rise strictly, so a dearer tool is also a stronger one.
    const auto tools = citydefence::Tools();
    ASSERT_EQ(static_cast<int>(tools.size()), defencedata::kToolCount);
    ASSERT_EQ(std::size(defencedata::kToolDamage), tools.size());
    EXPECT_EQ(tools[0].price, 0);  // the gun's own rounds are free
    for (size_t k = 1; k < tools.size(); ++k) {
        EXPECT_GT(tools[k].price, tools[k - 1].price) << k;
        EXPECT_GT(defencedata::kToolDamage[k], defencedata::kToolDamage[k - 1]) << k;
    }

    OpenCity();
    TopGameMan& t = top();
    ASSERT_EQ(t.gg_defToolsStore.size(), tools.size());
    ASSERT_EQ(t.gg_defToolsStore_Cost.size(), tools.size());
    ASSERT_TRUE(t.gg_defDet);
    EXPECT_FALSE(t.gg_defDet->activeSelf());
    for (size_t k = 0; k < tools.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(t.gg_defToolsStore_Cost[k], tools[k].price);
        GameObject& item = *t.gg_defToolsStore[k];
        // The children are reached by position, so the card needs at least seven, with Buy, Price
        // and InUse at 4, 5 and 6. Adding a child before them would shift these places.
        ASSERT_GE(item.ChildCount(), 7);
        EXPECT_EQ(item.GetChild(4)->name, "Buy");
        EXPECT_EQ(item.GetChild(5)->name, "Price");
        EXPECT_EQ(item.GetChild(6)->name, "InUse");
        // The argument is the tool's own index as text. A wrong number here would make the button
        // buy a different tool.
        ExpectBound(*item.GetChild(4)->GetComponent<Button>(), "TopGameMan", "BuyDefenceTool",
                    {std::to_string(k)});
        const std::string price = item.GetChild(5)->GetComponentInChildren<Text>(true)->text;
        // The free tool is left out, because its price text need not be a number.
        if (tools[k].price > 0) {
            EXPECT_EQ(price, style::Digits(tools[k].price));
        }
        // Walks up the parents from the card to see whether it sits below the store panel. If it
        // did not, hiding the panel would leave it on screen.
        bool inPanel = false;
        for (GameObject* o = &item; o; o = o->Parent()) inPanel |= o == t.gg_defDet.Get();
        EXPECT_TRUE(inPanel);
    }
    EXPECT_NE(t.gg_defToolsStore[0]->GetComponent<AudioSource>(), nullptr);
    ExpectBound(ButtonAt("/Canvas/DefenceReadiness/Tools"), "TopGameMan", "ShowDefenceDet");
    ExpectBound(ButtonAt("/Canvas/DefencePanel/Card/Tools"), "TopGameMan", "ShowDefenceDet");
    ExpectBound(ButtonAt("/Canvas/DefenceTools/Card/Close"), "TopGameMan", "HideDefenceDet");
}

// Money 12000 is exactly the price of tool 3, so the purchase leaves 0 and shows that having just
// enough is accepted. The weaker tools 1 and 2 were skipped; when the store is opened again they
// show no buy button, no price and no in-use mark.
TEST_F(CityDefenceContentTest, BuyingTheHeavyFlakThroughThePanel) {
    OpenCity("12000");
    // By now the opening camera move is over and the city is playing.
    RunUntil(3.2);
    ASSERT_TRUE(ButtonAt("/Canvas/DefenceReadiness/Tools").Click());
    EXPECT_TRUE(top().gg_defDet->activeSelf());
    ASSERT_TRUE(ButtonAt("/Canvas/DefenceTools/Card/Tools/Tool3/Buy").Click());
    EXPECT_EQ(Saved("money"), "0");
    EXPECT_EQ(Saved("DefToolNumber"), "3");
    EXPECT_TRUE(top().gg_defToolsStore[3]->GetChild(6)->activeSelf());
    ASSERT_TRUE(ButtonAt("/Canvas/DefenceTools/Card/Close").Click());
    ASSERT_TRUE(ButtonAt("/Canvas/DefenceReadiness/Tools").Click());
    for (int k : {1, 2}) {
        GameObject& item = *top().gg_defToolsStore[k];
        EXPECT_FALSE(item.GetChild(4)->activeSelf() || item.GetChild(5)->activeSelf() ||
                     item.GetChild(6)->activeSelf())
            << k;
    }
}

// Readiness 100 puts the city into defence mode. The mission panel is still hidden at 7.9 seconds
// and up at 8.1, which pins its moment from both sides. The store must open on top of it, and
// buying tool 2 takes money from 6000 to 1000, so it costs 5000.
TEST_F(CityDefenceContentTest, DefenceModeShowsTheMissionPanelAtEightSecondsWithTheToolsInFront) {
    OpenCity("6000", "100");
    EXPECT_EQ(top().InModeDef, 1);
    GameObject* panel = top().gg_UiDef.Get();
    ASSERT_NE(panel, nullptr);
    RunUntil(7.9);
    EXPECT_FALSE(panel->activeSelf());
    RunUntil(8.1);
    EXPECT_TRUE(panel->activeSelf());
    ASSERT_TRUE(ButtonAt("/Canvas/DefencePanel/Card/Tools").Click());
    GameObject* tools = top().gg_defDet.Get();
    EXPECT_TRUE(tools->activeSelf());
    EXPECT_GT(tools->SiblingIndex(), panel->SiblingIndex());  // drawn over the mission panel
    ASSERT_TRUE(ButtonAt("/Canvas/DefenceTools/Card/Tools/Tool2/Buy").Click());
    EXPECT_EQ(Saved("money"), "1000");
    EXPECT_EQ(Saved("DefToolNumber"), "2");
    ASSERT_TRUE(ButtonAt("/Canvas/DefenceTools/Card/Close").Click());
    EXPECT_TRUE(panel->activeSelf());  // the way to the mission is still there
}

// The red "! defence" marker of a due mission is a button: it opens the defence card, which says
// the aircraft come the next time the city opens and offers the mission now; "Later" (and the
// back key) closes it and gives the city its taps back. In defence mode the card comes by itself
// and cannot be put off.
TEST_F(CityDefenceContentTest, TheDueMarkerOpensTheDefenceCard) {
    // With 96 the city opens outside defence mode, so the marker has to be switched on by hand
    // below.
    OpenCity("1000", "96");
    RunUntil(4);
    TopGameMan& t = top();
    ASSERT_EQ(t.InModeDef, 0);
    kit::Show(t.gg_DefAttack, true);  // as the upgrade that took readiness to 100 does
    ASSERT_EQ(TopGameMan::GamePlayState, 1);
    GameObject* card = t.gg_UiDef.Get();
    GameObject* later = t.gg_UiDefLater.Get();
    ASSERT_TRUE(card && later);
    const Vec2 marker = t.gg_DefAttack->GetComponent<UIRect>()->ScreenRect().Center();
    // Nothing may lie over the middle of the marker, or the presses below would land on something
    // else.
    ASSERT_EQ(scene().System<EventSystem>().RaycastUI(marker), t.gg_DefAttack.Get());
    // Both ways of closing run in the same scene. The second round therefore also proves that the
    // marker can open the card again after it was closed.
    for (bool byBack : {false, true}) {
        SCOPED_TRACE(byBack ? "back" : "later");
        // The press and the release get a frame each, so the input is seen as a tap.
        HeadlessInput::PointerDown(marker);
        Step();
        HeadlessInput::PointerUp();
        Step();
        ASSERT_TRUE(card->activeSelf());
        EXPECT_TRUE(later->activeSelf());
        EXPECT_TRUE(scene().FindPath("/Canvas/DefencePanel/Card/GoDefence")->ActiveInHierarchy());
        EXPECT_EQ(TopGameMan::GamePlayState, -1);
        if (byBack) {
            ASSERT_TRUE(PopupPanel::Topmost(scene()) && PopupPanel::Topmost(scene())->Close());
        } else {
            ASSERT_TRUE(ButtonAt("/Canvas/DefencePanel/Card/Later/Close").Click());
        }
        EXPECT_FALSE(card->activeSelf());
        EXPECT_FALSE(later->activeSelf());
        // The city gets its taps back a moment after the card closes, so the state is read 0.3
        // seconds later.
        RunUntil(Time::time - start_ + 0.3);
        EXPECT_EQ(TopGameMan::GamePlayState, 1);
        EXPECT_TRUE(t.gg_DefAttack->activeSelf());  // the mission is still due
    }
    // From the card, the mission now.
    t.ShowDefenceDue();
    ASSERT_TRUE(ButtonAt("/Canvas/DefencePanel/Card/GoDefence").Click());
    // The button only starts the change of scene; two frames later the defence scene is the active
    // one.
    Frames(2);
    EXPECT_EQ(Scenes::ActiveIndex(), DefenceScene);
}

// In defence mode ShowDefenceDue opens nothing, so asking early cannot bring the card forward. It
// comes by itself by 8.1 seconds, and without the Later button.
TEST_F(CityDefenceContentTest, InDefenceModeTheCardCannotBePutOff) {
    OpenCity("1000", "100");
    ASSERT_EQ(top().InModeDef, 1);
    top().ShowDefenceDue();
    EXPECT_FALSE(top().gg_UiDef->activeSelf());
    RunUntil(8.1);
    EXPECT_TRUE(top().gg_UiDef->activeSelf());
    EXPECT_FALSE(top().gg_UiDefLater->activeSelf());
}

// --- Tap targets -------------------------------------------------------------------------------------

TEST_F(CityDefenceContentTest, TwoEqualListsOfTargetsThatPayAndHaveTheirExplosionBeside) {
    OpenCity();
    EnemyEasy_Man& s = spawner();
    // Equal lengths matter because Targets() and the loops below use one index for both lists and
    // for the table of pairs.
    ASSERT_EQ(s.gg_EnemiesT1.size(), s.gg_EnemiesT2.size());
    ASSERT_EQ(s.gg_EnemiesT1.size(), citytargets::Pairs().size());
    ASSERT_GE(s.gg_EnemiesT1.size(), 2u);
    for (size_t k = 0; k < s.gg_EnemiesT1.size(); ++k) {
        SCOPED_TRACE(k);
        // Pair 0 is up from the start; the others wait for the spawner.
        EXPECT_EQ(s.gg_EnemiesT1[k]->activeSelf(), k == 0);
        EXPECT_EQ(s.gg_EnemiesT2[k]->activeSelf(), k == 0);
    }
    int previous = 0;
    for (Enemy_Easy01* t : Targets()) {
        ASSERT_NE(t, nullptr);
        SCOPED_TRACE(t->gameObject().Path());
        EXPECT_EQ(t->man.Get(), &top());
        EXPECT_GT(t->reward, 0);
        EXPECT_LE(t->reward, 200);  // a fraction of what a building costs
        EXPECT_GE(t->blood, 1);
        EXPECT_EQ(t->tempBlood, t->blood);
        // Going through the targets in pair order, a reward may be smaller than the one before it,
        // but not below half of it. After 100 the next must be at least 50.
        EXPECT_GE(t->reward, previous / 2);
        previous = t->reward;
        ASSERT_TRUE(t->audio1 && t->audio1->GetComponent<AudioSource>());
        ASSERT_TRUE(t->prg);
        ASSERT_TRUE(t->gg_expload);
        EXPECT_FALSE(t->gg_expload->activeSelf());
        EXPECT_NE(t->gg_expload->GetComponent<ResAnimMan>(), nullptr);
        // The explosion must not be the target itself or lie below it. A shot target is switched
        // off, and an explosion underneath would vanish with it.
        for (GameObject* o = t->gg_expload.Get(); o; o = o->Parent()) EXPECT_NE(o, &t->gameObject());
        EXPECT_NE(t->gameObject().GetComponent<BoxCollider>(), nullptr);
    }
}

// Looks at the city from each area with every target switched on, in two languages because the
// interface over the city may be laid out differently. First each target must be the thing hit at
// its own screen point, then each building must still be hit at its tap box.
TEST_F(CityDefenceContentTest, EveryTargetCanBeTappedFromItsAreasViewAndHidesNoBuilding) {
    for (const char* lang : {"fa", "en"}) {
        SCOPED_TRACE(lang);
        NewInstall();
        // The language must be set before the city opens, since the scene is built with it.
        Settings::Override("lang", lang);
        OpenCity();
        RunUntil(3.2);
        // Pairs after the first start hidden and could not be hit by a ray. No frame runs in the
        // loops below, so the targets stay where they are while the camera is moved about.
        for (Enemy_Easy01* t : Targets()) t->gameObject().SetActive(true);
        GameObject& rig = *map().Camera;
        auto& events = scene().System<EventSystem>();
        EnemyEasy_Man& s = spawner();
        for (size_t k = 0; k < s.gg_EnemiesT1.size(); ++k) {
            rig.SetPosition(map().BuildingMovePos[AreaOfPair(k)]->Position());
            Camera* cam = Camera::Main();
            ASSERT_NE(cam, nullptr);
            for (const ObjectRef& obj : {s.gg_EnemiesT1[k], s.gg_EnemiesT2[k]}) {
                SCOPED_TRACE(obj->Path());
                const Vec3 p = cam->WorldToScreenPoint(obj->Position());
                // A point behind the camera also gets screen coordinates, so the depth must be
                // positive before they mean anything.
                ASSERT_GT(p.z, 0);
                // A tap goes to the interface first. Any element found here would swallow it
                // before the ray reached the city.
                GameObject* ui = events.RaycastUI({p.x, p.y});
                EXPECT_EQ(ui, nullptr) << (ui ? ui->Path() : "");
                RaycastHit hit;
                ASSERT_TRUE(Physics::Raycast(cam->ScreenPointToRay({p.x, p.y}), hit));
                // The ray reports the nearest collider, so this fails if the partner target or a
                // building stands in front.
                EXPECT_EQ(hit.gameObject, obj.Get()) << hit.gameObject->Path();
            }
        }
        // With every target up, each building is still the first thing under its own tap point.
        GameObject* part = scene().FindPath("/City/CityPart1");
        ASSERT_NE(part, nullptr);
        for (int i = 0; i < citydata::kBuildingCount; ++i) {
            SCOPED_TRACE(i);
            rig.SetPosition(map().BuildingMovePos[citydata::AreaOf(i)]->Position());
            // Child i of CityPart1 is building i, the same number that AreaOf uses to choose the
            // view.
            GameObject* tapObj = part->GetChild(i)->FindChild("Tap");
            const Vec3 p = Camera::Main()->WorldToScreenPoint(tapObj->Position());
            RaycastHit hit;
            ASSERT_TRUE(Physics::Raycast(Camera::Main()->ScreenPointToRay({p.x, p.y}), hit));
            EXPECT_EQ(hit.gameObject, tapObj) << hit.gameObject->Path();
        }
    }
}

TEST_F(CityDefenceContentTest, TappingTheFirstDroneThroughTheScreenPaysItsReward) {
    OpenCity("1000");
    RunUntil(3.2);
    Enemy_Easy01& drone = *spawner().gg_EnemiesT1[0]->GetComponent<Enemy_Easy01>();
    map().Camera->SetPosition(map().BuildingMovePos[AreaOfPair(0)]->Position());
    // The drone takes one tap for each point of blood, so this many taps must finish it, and the
    // loop sends no more than that.
    const int taps = drone.blood;
    for (int k = 0; k < taps; ++k) {
        // Worked out again for each tap, because two frames pass per tap and the drone may have
        // moved on the screen.
        const Vec3 p = Camera::Main()->WorldToScreenPoint(drone.gameObject().Position());
        HeadlessInput::PointerDown({p.x, p.y});
        Step();
        HeadlessInput::PointerUp();
        Step();
    }
    EXPECT_FALSE(drone.gameObject().activeSelf());
    EXPECT_TRUE(drone.gg_expload->activeSelf());
    // The saved money must grow by one reward exactly, however many taps it took.
    EXPECT_EQ(Saved("money"), std::to_string(1000 + citytargets::Pairs()[0].drone.reward));
    RunUntil(Time::time - start_ + 1.0);
    EXPECT_FALSE(drone.gg_expload->activeSelf());  // the explosion puts itself away
}

}  // namespace
