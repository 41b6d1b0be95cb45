// The city raid on a small city with the real raid content: the set-up by level band, a win and
// its gold, a loss and the demolition it brings, the city gun's hits, misses and stray shots, the
// pointer, the clamp of the enemy count and the guard of the wreck's holder; and the raid content
// of the real city scene.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "CityFixture.h"
#include "FixtureBits.h"
#include "city/AfterShootEnemyWar.h"
#include "city/DroneMan.h"
#include "city/Enemy.h"
#include "city/EventHelper.h"
#include "city/EventMan.h"
#include "city/OnBuildingMan.h"
#include "city/RaidStarter.h"
#include "city/TirMan.h"
#include "city/city_data.h"
#include "city/city_raid.h"
#include "game/SceneTable.h"
#include "navigation/SceneIndex.h"
#include "platform/base/Log.h"
#include "platform/core/Time.h"
#include "platform/device/Random.h"
#include "platform/device/Screen.h"
#include "platform/headless/HeadlessInput.h"
#include "platform/media/Camera.h"
#include "platform/media/MeshRenderer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Button.h"
#include "platform/ui/CameraDragController.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UiFactory.h"
#include "scenekit/MassageMan.h"
#include "scenekit/SceneStyle.h"
#include "scenekit/SceneUi.h"
#include "state/SaveAndLoad.h"

using namespace sg;
using namespace citytest;
using sgtest::Child;
using sgtest::Root;

namespace {

class RaidTest : public CityTest {
  protected:
    // A played city (raid not yet fought today) with the raid content added.
    void OpenRaidCity(std::vector<int> levels = {}, std::string cityLevel = "0") {
        SaveCity();
        Put("buildings_levels", Levels(std::move(levels)));
        Put("level", cityLevel);
        Put("event_defence_timer", "13");
        OpenCity();
        CityRaidParts parts;
        parts.scene = &scene();
        parts.canvas = &ui::Canvas(scene(), "Canvas");
        parts.map = &map();
        parts.top = &top();
        parts.collector = &collector();
        parts.camera = &rig();
        for (int k = 2; k <= 5; ++k) parts.groups.push_back(map().EventObject[k].Get());
        BuildCityRaid(parts);
        Step();
    }
    EventMan& group(int kind) { return *map().EventObject[kind]->GetComponent<EventMan>(); }
    Enemy& enemy(int kind, int i) { return *group(kind).EnemyModels[i]; }
    TirMan& shot() { return *scene().FindComponent<TirMan>(true); }
    DroneMan& gun() { return *scene().FindComponent<DroneMan>(true); }
    EventHelper& pointer() { return *scene().FindComponent<EventHelper>(true); }
    static float Fill(const ObjectRef& o) { return o->GetComponent<Image>()->fillAmount(); }
    bool FireOn() { return shot().btn_shoot->GetComponent<Button>()->interactable; }

    // The set-up at the saved level, then the raid over site `site`, through the camera's move.
    void StartRaid(int site = 1) {
        // The set-up writes ExpType, which DefenceEvent reads, so it comes first. These cities
        // stand at level 0, which means group 2 with 2 enemies, 45 s and health 5.
        collector().SetAllDataDescEventDefence();
        map().ExpPos = site;
        map().DefenceEvent();
        RunFor(MapMan::kRaidCameraMoveFor + 0.1);
    }
    // Fires and lets the shot fly until it is back at rest (or `limit` seconds).
    void FireAndWait(double limit = 1.0) {
        gun().ShootFromDrone();
        // A failed ASSERT leaves just this helper, not the calling test.
        ASSERT_TRUE(shot().isShoot);
        // Stepping frame by frame stops as soon as the shot is back. Reaching the limit is no
        // failure here, so callers check isShoot themselves.
        for (double t = 0; t < limit && shot().isShoot; t += kFrame) Step();
    }
};

TEST_F(RaidTest, SetUpFollowsTheLevelBands) {
    // The collector's bands end at levels 2, 5, 10 and 20. Group 2 flies three more enemies than
    // the others above the first band.
    struct Case {
        const char* level;
        std::set<int> groups;
        int enemies, enemiesOfGroup2;
        float seconds, health;
    };
    // A band's last level still belongs to it: 2 gives 45 s and 3 gives 60 s. The second and third
    // bands each add a group to choose from and the fourth completes the four; the last changes
    // the time and the health alone.
    const Case cases[] = {
        {"0", {2}, 2, 2, 45, 5},
        {"2", {2}, 2, 2, 45, 5},
        {"3", {2, 3}, 3, 6, 60, 5},
        {"5", {2, 3}, 3, 6, 60, 5},
        {"6", {2, 3, 4}, 4, 7, 90, 5},
        {"11", {2, 3, 4, 5}, 6, 9, 150, 5},
        {"20", {2, 3, 4, 5}, 6, 9, 150, 5},
        {"21", {2, 3, 4, 5}, 6, 9, 200, 10},
    };
    OpenRaidCity();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // The level changes on disk in a city that is already open, so the set-up must read it
        // anew at every call.
        Put("level", c.level);
        std::set<int> seen;
        // The group is drawn at random. Fixed seeds make the run repeatable, and 40 draws give up
        // to four groups room to turn up.
        for (int seed = 1; seed <= 40; ++seed) {
            Random::Seed(seed);
            collector().SetAllDataDescEventDefence();
            const int g = map().ExpType;
            seen.insert(g);
            ASSERT_GE(g, 2);
            ASSERT_LE(g, 5);
            EXPECT_EQ(group(g).EnemyCount, g == 2 ? c.enemiesOfGroup2 : c.enemies);
            EXPECT_FLOAT_EQ(group(g).EventTime, c.seconds);
            EXPECT_FLOAT_EQ(group(g).EnemyBlood, c.health);
        }
        // Compared as whole sets, so a group that never comes fails just like one that comes too
        // early.
        EXPECT_EQ(seen, c.groups);
    }
}

TEST_F(RaidTest, StartShowsTheGroupAndLooksDownOnTheSite) {
    OpenRaidCity({0, 0, 0, 0, 0, 2});
    collector().SetAllDataDescEventDefence();
    map().ExpPos = 1;
    map().DefenceEvent();
    EXPECT_EQ(TopGameMan::GamePlayState, -1);
    EXPECT_FALSE(Shown(map().gg_panel_titleBar));
    EXPECT_TRUE(Shown(map().EventObject[2]));
    // Over the site's camera point, at the raid's height above the site.
    const Vec3 point = sites().GetChild(1)->GetChild(0)->Position();
    EXPECT_TRUE(
        Near(map().target, {point.x, sites().GetChild(1)->Position().y + map().raidViewHeight, point.z}));
    EXPECT_TRUE(Near(rig().Forward(), {0, -1, 0}, 1e-4f));  // straight down
    for (const ObjectRef& o : map().objsForDefenceEvent1) EXPECT_TRUE(Shown(o)) << o->Path();
    EXPECT_TRUE(map().isShoot);
    EventMan& raid = group(2);
    EXPECT_FLOAT_EQ(raid.timer, 45);
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Shown(raid.Enemies[i]), i < 2);
        if (i < 2) {
            EXPECT_FLOAT_EQ(enemy(2, i).blood, 5);
            EXPECT_FLOAT_EQ(Fill(enemy(2, i).img_prog), 1);
        }
    }
    EXPECT_EQ(pointer().targetObj.size(), 2u);
    RunFor(MapMan::kRaidCameraMoveFor + 0.1);
    EXPECT_FALSE(map().isShoot);
    EXPECT_EQ(TextOf(raid.txt_EnemyCount), style::Digits("0 / 2"));
}

TEST_F(RaidTest, AWinPaysOneGoldOnItsButtonFromTheBalanceOnDisk) {
    OpenRaidCity({0, 0, 0, 0, 0, 2});
    const Vec3 before = rig().Position();
    StartRaid();
    EventMan& raid = group(2);
    raid.kills = raid.EnemyCount;
    Step();
    EXPECT_TRUE(raid.isWin);
    EXPECT_TRUE(Shown(raid.win_panel));
    EXPECT_FALSE(Shown(raid.lost_panel));
    EXPECT_FALSE(Shown(map().EventObject[2]));
    EXPECT_EQ(TopGameMan::GamePlayState, -1);  // the result card holds the city until its button
    EXPECT_TRUE(Shown(map().gg_panel_titleBar));
    EXPECT_TRUE(Near(rig().LocalEulerAngles(), {35, 0, 0}, 1e-3f));
    for (const ObjectRef& o : map().objsForDefenceEvent1) EXPECT_FALSE(Shown(o)) << o->Path();
    EXPECT_EQ(OnDisk("event_defence_timer"), "14");
    EXPECT_EQ(OnDisk("gold"), "4");  // paid on the button, not before
    // The view flies back to where the player had it before the raid.
    RunFor(MapMan::kRaidViewBackFor + 0.1);
    EXPECT_TRUE(Near(rig().Position(), before, 0.2f));
    EXPECT_FALSE(map().isShoot);

    // Another scene changed the balance on disk meanwhile: the win adds to that.
    Put("gold", "57");
    SaveAndLoad::gold = "3";
    ASSERT_TRUE(raid.win_panel->FindChild("Card")->FindChild("Close")->GetComponent<Button>()->Click());
    EXPECT_EQ(OnDisk("gold"), "58");
    EXPECT_FALSE(Shown(raid.win_panel));
    EXPECT_EQ(building(5).building_level, 2);
    RunFor(0.25);
    EXPECT_EQ(TopGameMan::GamePlayState, 1);
}

TEST_F(RaidTest, ALossDemolishesTheFirstBuiltBuilding) {
    buildingData[5].income = 7;
    OpenRaidCity({0, 0, 0, 0, 0, 2});
    EXPECT_FLOAT_EQ(collector().IncomePerMinute(), 14);
    StartRaid();
    RunFor(46 - MapMan::kRaidCameraMoveFor - 0.1);
    EventMan& raid = group(2);
    EXPECT_FALSE(raid.isWin);
    EXPECT_TRUE(Shown(raid.lost_panel));
    EXPECT_FALSE(Shown(raid.win_panel));
    EXPECT_FALSE(Shown(map().EventObject[2]));
    std::string unbuilt;  // the list as an upgrade rewrites it: every entry ends with a comma
    for (int i = 0; i < 62; ++i) unbuilt += "0,";
    EXPECT_EQ(OnDisk("buildings_levels"), unbuilt);
    EXPECT_EQ(OnDisk("event_defence_timer"), "14");
    EXPECT_EQ(map().ExpPos, 5);
    EXPECT_EQ(map().ExpType, 0);
    EXPECT_EQ(building(5).building_level, 0);
    EXPECT_FLOAT_EQ(collector().IncomePerMinute(), 0);
    // One panel tells the loss: no banner repeats the lost card.
    EXPECT_FALSE(Shown(top().help_Expload_One));
    // The demolition: the ruin shows in slow motion; the card holds the city until it is closed.
    EXPECT_EQ(TopGameMan::GamePlayState, -1);
    RunFor(2);
    EXPECT_TRUE(building(5).WarVersion()->activeSelf());
    EXPECT_FALSE(building(5).IdleVersion()->activeSelf());
    EXPECT_FLOAT_EQ(Time::timeScale, MapMan::kRaidBlastSlowMotion);
    EXPECT_TRUE(Shown(map().EventObject[0]));
    EXPECT_TRUE(Shown(raid.lost_panel));  // until the player closes it
    // Closed while the demolition plays out: the city stays held, and a tap on it is told why.
    ASSERT_TRUE(raid.lost_panel->FindChild("Card")->FindChild("Close")->GetComponent<Button>()->Click());
    EXPECT_FALSE(Shown(raid.lost_panel));
    RunFor(0.25);
    EXPECT_EQ(TopGameMan::GamePlayState, -1);
    Tap(5);
    EXPECT_FALSE(panel().activeSelf());
    EXPECT_EQ(TextOf(popup().GetComponent<MassageMan>()->txt_mas),
              citydata::text::kBlastSettling.In(style::Language()));
    RunFor(MapMan::kRaidBlastFor);
    EXPECT_EQ(TopGameMan::GamePlayState, 1);
    EXPECT_FLOAT_EQ(Time::timeScale, 1);
    EXPECT_TRUE(Shown(map().gg_panel_titleBar));
}

TEST_F(RaidTest, ALossWithNothingBuiltShowsSiteZeroAndChangesNoLevel) {
    OpenRaidCity();
    StartRaid(3);
    RunFor(46 - MapMan::kRaidCameraMoveFor - 0.1);
    EXPECT_TRUE(Shown(group(2).lost_panel));
    // With no built building to strike, the demolition falls back from site 3 to site 0. The level
    // list stays as saved, while the day is still marked as fought.
    EXPECT_EQ(map().ExpPos, 0);
    EXPECT_TRUE(Near(map().target, sites().GetChild(0)->GetChild(0)->Position()));
    EXPECT_EQ(OnDisk("buildings_levels"), Levels({}));
    EXPECT_EQ(OnDisk("event_defence_timer"), "14");
}

TEST_F(RaidTest, TheGunWearsAnEnemyDownAndItsWreckClearsAway) {
    OpenRaidCity({0, 0, 0, 0, 0, 2});
    collector().SetAllDataDescEventDefence();
    // The set-up has just written health 5, and DefenceEvent hands the group's value to its
    // enemies, so the change must fall between the two. That is why StartRaid is not used here.
    group(2).EnemyBlood = 100;
    map().ExpPos = 1;
    map().DefenceEvent();
    RunFor(MapMan::kRaidCameraMoveFor + 0.1);
    shot().drone_hit = 40;
    // The camera looks straight down on the first enemy, in the middle of the flight.
    Enemy& first = enemy(2, 0);
    // Two hits of 40 on a health of 100 leave 60 and then 20, so the bar reads 0.6 and 0.2. The
    // third hit exceeds what is left and brings the enemy down.
    for (float bar : {0.6f, 0.2f}) {
        FireAndWait();
        EXPECT_FALSE(shot().isShoot);
        EXPECT_TRUE(FireOn());
        EXPECT_FALSE(shot().gameObject().activeSelf());
        // After a hit the shot must be back at its resting place under its parent, or the next one
        // would start from where this one struck.
        EXPECT_TRUE(Near(shot().gameObject().localPosition, shot().FirstPos));
        EXPECT_NEAR(Fill(first.img_prog), bar, 1e-5f);
        EXPECT_EQ(group(2).kills, 0);
    }
    EXPECT_EQ(pointer().target.Get(), group(2).Enemies[0].Get());
    FireAndWait();
    EXPECT_EQ(group(2).kills, 1);
    GameObject* unit = group(2).Enemies[0].Get();
    EXPECT_FALSE(unit->GetChild(0)->activeSelf());
    EXPECT_TRUE(unit->GetChild(1)->activeSelf());
    // The pointer looks for a new target in its own update, so it needs a frame to move on to the
    // second enemy.
    Step();
    EXPECT_EQ(pointer().target.Get(), group(2).Enemies[1].Get());
    RunFor(AfterShootEnemyWar::kClearAfter + 0.1);
    EXPECT_FALSE(unit->activeSelf());
    // Clearing the wreck hides the slot two levels above the unit, which must not be the group:
    // one enemy is still flying.
    EXPECT_FALSE(unit->Parent()->Parent()->activeSelf());  // its slot
    EXPECT_TRUE(Shown(map().EventObject[2]));              // the raid goes on
    EXPECT_EQ(TopGameMan::GamePlayState, -1);
}

TEST_F(RaidTest, AShotIntoTheShellResetsWithoutDamage) {
    OpenRaidCity({0, 0, 0, 0, 0, 2});
    StartRaid();
    rig().Translate({20, 0, 0});  // over open ground inside the shell
    // Half a second is far below the flight limit, so a shot back by then was stopped by the shell
    // and not by the time.
    FireAndWait(0.5);
    EXPECT_FALSE(shot().isShoot);
    EXPECT_TRUE(FireOn());
    // The flight time starts again from 0, so the next shot gets its full limit.
    EXPECT_LT(shot().flightTime, 0.01f);
    for (int i = 0; i < 2; ++i) EXPECT_FLOAT_EQ(enemy(2, i).blood, 5);
    EXPECT_EQ(group(2).kills, 0);
}

TEST_F(RaidTest, AStrayShotComesBackAfterItsFlightLimitAndAtTheRaidEnd) {
    OpenRaidCity({0, 0, 0, 0, 0, 2});
    StartRaid();
    rig().localRotation = Quat::Euler(-90, 0, 0);  // up into the open sky
    gun().ShootFromDrone();
    RunFor(TirMan::kFlightLimit - 0.1);
    EXPECT_TRUE(shot().isShoot);
    EXPECT_FALSE(FireOn());
    gun().ShootFromDrone();  // one shot at a time
    // A second shot that was accepted would have restarted the flight time; a value above 2.5
    // shows that the press was ignored.
    EXPECT_GT(shot().flightTime, 2.5f);
    // From 0.1 s before the limit to 0.1 s after it.
    RunFor(0.2);
    EXPECT_FALSE(shot().isShoot);
    EXPECT_TRUE(FireOn());

    gun().ShootFromDrone();
    RunFor(0.5);
    ASSERT_TRUE(shot().isShoot);
    // This shot has flown for 0.5 s, so it is the end of the raid that must bring it back and free
    // the button.
    group(2).kills = group(2).EnemyCount;
    Step();
    EXPECT_TRUE(group(2).isWin);
    EXPECT_FALSE(shot().isShoot);
    EXPECT_TRUE(FireOn());
    EXPECT_TRUE(Near(shot().gameObject().localPosition, shot().FirstPos));
}

TEST_F(RaidTest, TheEnemyCountIsClampedToTheGroupsEnemies) {
    OpenRaidCity({0, 0, 0, 0, 0, 2});
    // The set-up is left out, so the type, the count and the time are given by hand.
    map().ExpType = 3;
    group(3).EnemyCount = 20;
    group(3).EventTime = 60;
    map().ExpPos = 1;
    Log::Clear();
    map().DefenceEvent();
    EXPECT_EQ(group(3).EnemyCount, 6);
    EXPECT_TRUE(Log::Contains("has 6 enemies, not 20"));
    for (const ObjectRef& e : group(3).Enemies) EXPECT_TRUE(Shown(e));
    // Winning takes as many kills as EnemyCount. With 20 left standing, six enemies could never
    // bring enough kills.
    group(3).kills = 6;
    Step();
    EXPECT_TRUE(group(3).isWin);
}

TEST_F(RaidTest, ThePointerWithoutTargetHidesAndLeavesTheLastTargetOtherwise) {
    OpenRaidCity();
    GameObject& p = pointer().gameObject();
    p.SetActive(true);
    Step();  // nothing ever pointed at
    EXPECT_FALSE(p.activeSelf());
    EXPECT_FALSE(pointer().target);

    // Every enemy down: hidden again.
    GameObject& down = Root(scene(), "Down");
    auto* downEnemy = Child(down, "Model", false).AddComponent<Enemy>();
    downEnemy->unit = &down;
    pointer().targetObj = {downEnemy};
    p.SetActive(true);
    Step();
    EXPECT_FALSE(p.activeSelf());

    // One flying: pointed at horizontally.
    GameObject& flying = Root(scene(), "Flying");
    flying.localPosition = p.Position() + Vec3{10, -4, 0};
    auto* flyingEnemy = Child(flying, "Model").AddComponent<Enemy>();
    flyingEnemy->unit = &flying;
    pointer().targetObj = {downEnemy, flyingEnemy};
    p.SetActive(true);
    Step();
    EXPECT_TRUE(p.activeSelf());
    EXPECT_EQ(pointer().target.Get(), &flying);
    EXPECT_NEAR(pointer().MyTarget.y, p.Position().y, 1e-4f);
    EXPECT_TRUE(Near(p.Forward(), {1, 0, 0}, 1e-3f));
}

TEST_F(RaidTest, AWreckNeverHidesTheRaidGroup) {
    OpenRaidCity();
    // Two levels: the holder three levels up is the group itself. One: the group's parent.
    for (int depth : {2, 1}) {
        SCOPED_TRACE(depth);
        GameObject& holder = Root(scene(), "Holder" + std::to_string(depth));
        GameObject& g = Child(holder, "Group");
        // The EventMan is what marks this object as the raid group for the guard.
        g.AddComponent<EventMan>()->EnemyCount = 1;
        GameObject* unitParent = &g;
        // Runs depth - 1 times: depth 2 gives Group, Carrier, Unit, Wreck, and depth 1 leaves the
        // carrier out.
        for (int k = 1; k < depth; ++k) unitParent = &Child(*unitParent, "Carrier");
        GameObject& unit = Child(*unitParent, "Unit");
        GameObject& wreck = Child(unit, "Wreck");
        auto* hider = wreck.AddComponent<AfterShootEnemyWar>();
        Log::Clear();
        hider->HideMe();
        EXPECT_TRUE(g.activeSelf());
        EXPECT_TRUE(holder.activeSelf());
        // Where the holder is refused, the unit alone is hidden, so the wreck still disappears.
        EXPECT_FALSE(unit.activeSelf());
        EXPECT_TRUE(Log::Contains("holds the raid group"));
    }
    // No holder three levels up at all.
    GameObject& lone = Root(scene(), "Lone");
    GameObject& wreck = Child(lone, "Wreck");
    Log::Clear();
    wreck.AddComponent<AfterShootEnemyWar>()->HideMe();
    EXPECT_FALSE(lone.activeSelf());
    EXPECT_TRUE(Log::Contains("no holder three levels up"));
}

TEST_F(RaidTest, TheDailyRaidComesOverABuiltBuildingOncePerDay) {
    OpenRaidCity();
    RaidStarter& starter = *scene().FindComponent<RaidStarter>(true);
    EXPECT_FALSE(starter.TryRaid());  // nothing built
    building(3).building_level = 1;
    {
        city::CityHold panel;
        panel.Take(scene());
        EXPECT_FALSE(starter.TryRaid());  // a panel is open
    }
    Put("event_defence_timer", "14");
    EXPECT_FALSE(starter.TryRaid());  // fought today
    Put("event_defence_timer", "13");
    ASSERT_TRUE(starter.TryRaid());
    EXPECT_EQ(map().ExpPos, 3);
    EXPECT_EQ(OnDisk("event_defence_timer"), "14");
    EXPECT_TRUE(Shown(map().EventObject[map().ExpType]));
    EXPECT_FALSE(starter.TryRaid());  // one raid at a time
}

// The raid content of the real city scene.
class CityRaidContentTest : public sgtest::EngineFixture {};

TEST_F(CityRaidContentTest, GroupsHaveTheirEnemiesShellAndSafeWrecks) {
    RegisterSceneTable();
    Scenes::Load(CityScene);
    Step();
    MapMan& map = *scene().FindComponent<MapMan>(true);
    ASSERT_GE(map.EventObject.size(), 6u);
    std::set<GameObject*> panels;
    for (int k = 2; k <= 5; ++k) {
        SCOPED_TRACE(k);
        auto* raid = map.EventObject[k]->GetComponent<EventMan>();
        ASSERT_NE(raid, nullptr);
        EXPECT_GE(raid->Enemies.size(), k == 2 ? 9u : 6u);
        EXPECT_TRUE(raid->helper);
        EXPECT_EQ(raid->man_map.Get(), &map);
        ASSERT_TRUE(raid->win_panel && raid->lost_panel && raid->hud);
        EXPECT_TRUE(raid->win_panel->FindChild("Card")->FindChild("Close"));
        EXPECT_TRUE(raid->lost_panel->FindChild("Card")->FindChild("Close"));
        panels.insert(raid->win_panel.Get());
        for (const ObjectRef& unit : raid->Enemies) {
            GameObject* model = unit->GetChild(0);
            GameObject* wreck = unit->GetChild(1);
            ASSERT_TRUE(model && wreck);
            EXPECT_EQ(model->tag, "enemy");
            EXPECT_NE(model->GetComponent<Enemy>(), nullptr);
            EXPECT_NE(model->GetComponent<Collider>(), nullptr);
            EXPECT_TRUE(model->GetComponent<Enemy>()->img_prog);
            EXPECT_NE(wreck->GetComponent<AfterShootEnemyWar>(), nullptr);
            GameObject* holder = unit->Parent()->Parent();
            ASSERT_NE(holder, nullptr);
            EXPECT_EQ(holder->GetComponentInChildren<EventMan>(true), nullptr);
        }
        GameObject* shell = map.EventObject[k]->FindChild("Shell");
        ASSERT_NE(shell, nullptr);
        EXPECT_GE(shell->ChildCount(), 5);
        for (const auto& wall : shell->Children()) {
            EXPECT_EQ(wall->tag, "nothit");
            ASSERT_NE(wall->GetComponent<Collider>(), nullptr);
            EXPECT_TRUE(wall->GetComponent<Collider>()->isTrigger);
        }
    }
    EXPECT_EQ(panels.size(), 1u);
    EXPECT_EQ(scene().FindComponents<RaidStarter>(true).size(), 1u);
    EXPECT_NE(scene().FindComponent<DroneMan>(true), nullptr);
    EXPECT_GE(map.objsForDefenceEvent1.size(), 3u);
}

}  // namespace

namespace {

// The real city, opened, with helpers to fight its raids over any site.
class CityRaidPlayTest : public sgtest::EngineFixture {
  protected:
    // A played city past its first stages, its raid of the day already fought (so that none
    // starts by itself), opened and past its opening view.
    void SetUp() override {
        EngineFixture::SetUp();
        std::string levels = "0,0,0,0,0,1";
        for (int i = 6; i < citydata::kBuildingCount; ++i) levels += ",0";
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
            {"HelperState", "2"},
            {"Scores", "0"},
            {"DefToday", "0"},
            {"event_defence_timer", "14"},
        };
        for (const auto& [name, value] : values) {
            *SaveAndLoad::Find(name) = value;
            SaveAndLoad::SaveByName(name);
        }
        RegisterSceneTable();
        Scenes::Load(CityScene);
        Run(4.0);
        map_ = scene().FindComponent<MapMan>(true);
        ASSERT_TRUE(map_ && map_->Camera);
        drag_ = map_->Camera->GetComponent<CameraDragController>();
        ASSERT_NE(drag_, nullptr);
    }
    MapMan& map() { return *map_; }
    GameObject& rig() { return *map_->Camera.Get(); }
    EventMan& group(int kind) { return *map_->EventObject[kind]->GetComponent<EventMan>(); }
    static Enemy* EnemyOf(const ObjectRef& unit) { return unit->GetChild(0)->GetComponent<Enemy>(); }
    static Vec2 Sight() { return {std::floor(Screen::Width() / 2.0f), std::floor(Screen::Height() / 2.0f)}; }
    // Every enemy the group can fly, over `site`, with time enough to aim at all of them; the
    // view has flown to the site when it returns.
    EventMan& StartFullRaid(int site, int kind) {
        EventMan& raid = group(kind);
        raid.EnemyCount = static_cast<int>(raid.Enemies.size());
        raid.EventTime = 1000;
        raid.EnemyBlood = 5;
        map().ExpPos = site;
        map().ExpType = kind;
        map().DefenceEvent();
        Run(MapMan::kRaidCameraMoveFor + 0.1);
        return raid;
    }
    // The drone under the sight, if any.
    Enemy* UnderTheSight() {
        RaycastHit hit;
        if (!Physics::Raycast(Camera::Main()->ScreenPointToRay(Sight()), hit) || !hit.gameObject)
            return nullptr;
        return hit.gameObject->tag == "enemy" ? hit.gameObject->GetComponent<Enemy>() : nullptr;
    }
    MapMan* map_ = nullptr;
    CameraDragController* drag_ = nullptr;
};

// Over every site of the city, the city's edges too, every drone of every raid group comes under
// the sight by panning the view (within the drag's bounds, through the drag itself), nothing
// covers it there, and the raid is won once each has been shot; the city's own drag is back
// after each raid.
TEST_F(CityRaidPlayTest, EveryDroneOfEveryRaidComesUnderTheSightOverEverySite) {
    const float citySpeed = drag_->speed, cityMinX = drag_->minX, cityMaxZ = drag_->maxZ;
    for (int site = 0; site < citydata::kBuildingCount; ++site) {
        for (int kind = 2; kind <= 5; ++kind) {
            SCOPED_TRACE("site " + std::to_string(site) + ", group " + std::to_string(kind));
            EventMan& raid = StartFullRaid(site, kind);
            ASSERT_EQ(raid.EnemyCount, kRaidGroupEnemies[kind - 2]);
            for (int shot = 0; shot < raid.EnemyCount && raid.kills < raid.EnemyCount; ++shot) {
                // The first drone still flying, brought under the sight by a drag.
                const ObjectRef* next = nullptr;
                for (const ObjectRef& unit : raid.Enemies)
                    if (unit->ActiveInHierarchy() && unit->GetChild(0)->activeSelf()) {
                        next = &unit;
                        break;
                    }
                ASSERT_NE(next, nullptr);
                const Vec3 at = (*next)->GetChild(0)->Position();
                const Vec3 from = rig().Position();
                drag_->Pan({(from.x - at.x) / drag_->speed, (from.z - at.z) / drag_->speed});
                ASSERT_NEAR(rig().Position().x, at.x, 1e-3f) << "the drag's bounds stop the view";
                ASSERT_NEAR(rig().Position().z, at.z, 1e-3f) << "the drag's bounds stop the view";
                // Nothing between the view and the drones: a drone is under the sight (this one,
                // or one flying above it).
                Enemy* aimed = UnderTheSight();
                ASSERT_NE(aimed, nullptr) << "nothing to shoot under the sight";
                ASSERT_GT(aimed->blood, 0);
                aimed->TakeHit(aimed->blood);
            }
            EXPECT_EQ(raid.kills, raid.EnemyCount);
            Step();
            EXPECT_TRUE(raid.isWin);
            kit::Show(raid.win_panel, false);
            EXPECT_FLOAT_EQ(drag_->speed, citySpeed);
            EXPECT_FLOAT_EQ(drag_->minX, cityMinX);
            EXPECT_FLOAT_EQ(drag_->maxZ, cityMaxZ);
            if (HasFatalFailure()) return;
        }
    }
}

// No building reaches the drones' lowest layer, so none hides a drone from the view above it;
// the view's pan stays inside the shell, so a missed shot always ends on it.
TEST_F(CityRaidPlayTest, TheDronesFlyAboveEveryRoofAndThePanStaysInsideTheShell) {
    float tallest = 0;
    for (const OnBuildingMan* b : map().Buildings()) {
        ASSERT_NE(b, nullptr);
        // The corners of each shape's box (a cylinder two units tall), wherever they are turned,
        // in both looks of the building.
        std::vector<MeshRenderer*> shapes = b->WarVersion()->GetComponentsInChildren<MeshRenderer>(true);
        for (MeshRenderer* m : b->IdleVersion()->GetComponentsInChildren<MeshRenderer>(true))
            shapes.push_back(m);
        for (const MeshRenderer* m : shapes) {
            const float hy = m->shape == PrimitiveShape::Cylinder ? 1.0f : 0.5f;
            for (float x : {-0.5f, 0.5f})
                for (float y : {-hy, hy})
                    for (float z : {-0.5f, 0.5f})
                        tallest = std::max(tallest, m->gameObject().TransformPoint({x, y, z}).y);
        }
    }
    EXPECT_GT(tallest, 10.0f);  // the towers were found
    EXPECT_LT(tallest + 1.0f, kRaidFlyHeight);
    for (int kind = 2; kind <= 5; ++kind) {
        GameObject* shell = map().EventObject[kind]->FindChild("Shell");
        ASSERT_NE(shell, nullptr);
        const float half = shell->FindChild("East")->localPosition.x;
        EXPECT_LT(map().raidDragReach, half);
        EXPECT_GT(shell->FindChild("North")->localPosition.y * 2, map().raidViewHeight);
    }
}

// The raid's view moves under the finger: a drag of 100 pixels moves a drone of the middle layer
// 100 pixels on the screen, the layers above and below within a tenth of that, whichever way.
TEST_F(CityRaidPlayTest, ADragMovesTheDronesAsFarAsTheFinger) {
    Camera& cam = *Camera::Main();
    EventMan& raid = StartFullRaid(30, 2);
    for (Vec2 drag : {Vec2{100, 0}, Vec2{0, -100}, Vec2{-60, 80}}) {
        SCOPED_TRACE(std::to_string(drag.x) + "," + std::to_string(drag.y));
        std::vector<Vec2> before;
        for (const ObjectRef& unit : raid.Enemies) {
            const Vec3 p = cam.WorldToScreenPoint(unit->GetChild(0)->Position());
            before.push_back({p.x, p.y});
        }
        HeadlessInput::PointerDown({400, 300});
        Step();
        HeadlessInput::PointerMove(Vec2{400, 300} + drag * 0.5f);
        Step();
        HeadlessInput::PointerMove(Vec2{400, 300} + drag);
        Step();
        HeadlessInput::PointerUp();
        Step();
        for (size_t i = 0; i < raid.Enemies.size(); ++i) {
            const Vec3 p = cam.WorldToScreenPoint(raid.Enemies[i]->GetChild(0)->Position());
            const Vec2 moved = Vec2{p.x, p.y} - before[i];
            const float layer =
                std::round((raid.Enemies[i]->GetChild(0)->Position().y - kRaidFlyHeight) / kRaidLayerStep);
            const float tolerance = layer == 1 ? 1.0f : drag.Length() * 0.1f;
            EXPECT_LT((moved - drag).Length(), tolerance) << "drone " << i;
        }
    }
    // Taps move nothing: on the open view, far from where the last drag lifted, and on the fire
    // button.
    const Vec3 still = rig().Position();
    const Vec2 fire =
        scene().FindPath("/Canvas/RaidControls/Fire")->GetComponent<UIRect>()->ScreenRect().Center();
    for (Vec2 at : {Vec2{1000, 150}, Vec2{150, 600}, fire}) {
        HeadlessInput::PointerDown(at);
        Step();
        HeadlessInput::PointerUp();
        Step();
        EXPECT_TRUE(Near(rig().Position(), still, 1e-5f)) << at.x << "," << at.y;
    }
}

// A player's raid at the city's far corners: the drone nearest the sight is dragged with the
// finger onto it in one stroke, and the fire button shoots down what is under the sight (that
// drone, or one flying over it), until the raid is won. The view keeps what is dragged under the
// finger: a drone of the middle layer exactly, the others within a few pixels of the sight.
TEST_F(CityRaidPlayTest, DraggingDronesOntoTheSightAndFiringWinsTheRaidAtTheCorners) {
    Camera& cam = *Camera::Main();
    GameObject* fire = scene().FindPath("/Canvas/RaidControls/Fire");
    ASSERT_NE(fire, nullptr);
    const Vec2 firePx = fire->GetComponent<UIRect>()->ScreenRect().Center();
    TirMan& shot = *scene().FindComponent<TirMan>(true);
    auto screenOf = [&](const GameObject& o) {
        const Vec3 p = cam.WorldToScreenPoint(o.Position());
        return Vec2{p.x, p.y};
    };
    for (int site : {0, 61, 5, 57}) {
        for (int kind = 2; kind <= 5; ++kind) {
            SCOPED_TRACE("site " + std::to_string(site) + ", group " + std::to_string(kind));
            EventMan& raid = StartFullRaid(site, kind);
            raid.timer = 60;
            for (int stroke = 0; stroke < raid.EnemyCount && raid.kills < raid.EnemyCount; ++stroke) {
                GameObject* nearest = nullptr;
                for (const ObjectRef& unit : raid.Enemies) {
                    GameObject* model = unit->GetChild(0);
                    if (!unit->ActiveInHierarchy() || !model->activeSelf()) continue;
                    if (!nearest ||
                        (screenOf(*model) - Sight()).Length() < (screenOf(*nearest) - Sight()).Length())
                        nearest = model;
                }
                ASSERT_NE(nearest, nullptr);
                // The finger lands beside the drone and pulls it to the sight in a few moves.
                const Vec2 from = screenOf(*nearest) + Vec2{12, -8};
                const Vec2 pull = Sight() - screenOf(*nearest);
                HeadlessInput::PointerDown(from);
                Step();
                for (int k = 1; k <= 4; ++k) {
                    HeadlessInput::PointerMove(from + pull * (k / 4.0f));
                    Step();
                }
                HeadlessInput::PointerUp();
                Step();
                EXPECT_LT((screenOf(*nearest) - Sight()).Length(), 60.0f);
                const int before = raid.kills;
                HeadlessInput::PointerDown(firePx);
                Step();
                HeadlessInput::PointerUp();
                Step();
                ASSERT_TRUE(shot.isShoot);
                for (int f = 0; f < 60 && shot.isShoot; ++f) Step();
                EXPECT_EQ(raid.kills, before + 1) << nearest->Parent()->Path() << ": the shot met no drone";
            }
            EXPECT_EQ(raid.kills, raid.EnemyCount);
            Step();
            EXPECT_TRUE(raid.isWin);
            kit::Show(raid.win_panel, false);
            if (HasFatalFailure()) return;
        }
    }
}

// While a raid is fought the city's menus step aside, so the gun's controls sit on nothing else; the same
// parts come back when it ends, and a part that was hidden before the raid stays hidden.
TEST_F(CityRaidContentTest, TheCityMenusStepAsideDuringARaidAndComeBack) {
    RegisterSceneTable();
    Scenes::Load(CityScene);
    Step();
    Step();
    MapMan& map = *scene().FindComponent<MapMan>(true);
    std::vector<GameObject*> parts;
    GameObject* canvas = scene().Find("Canvas");
    ASSERT_NE(canvas, nullptr);
    for (const auto& part : canvas->Children()) parts.push_back(part.get());
    std::map<GameObject*, bool> before;
    for (GameObject* part : parts) before[part] = part->activeSelf();
    ASSERT_TRUE(scene().Find("Canvas")->FindChild("AreaBar")->activeSelf());
    map.ExpType = 2;
    map.ExpPos = 0;
    map.DefenceEvent();
    std::set<GameObject*> raidParts;
    for (const ObjectRef& o : map.objsForDefenceEvent1) {
        EXPECT_TRUE(o->activeSelf()) << o->name;
        raidParts.insert(o.Get());
    }
    auto ofTheCity = [&](GameObject* part) {
        return !raidParts.count(part) && part->name.rfind("Raid", 0) != 0;
    };
    for (GameObject* part : parts) {
        if (!ofTheCity(part)) continue;
        EXPECT_FALSE(part->activeSelf()) << part->name;
    }
    map.AfterDefeneceEvent();
    for (GameObject* part : parts) {
        if (!ofTheCity(part)) continue;
        EXPECT_EQ(part->activeSelf(), before[part]) << part->name;
    }
}

}  // namespace
