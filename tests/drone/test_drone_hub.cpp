// The drone hub's advert, its ways out, and the field's props.
#include <gtest/gtest.h>

#include "DroneFixture.h"
#include "drone/Atish.h"
#include "drone/Car.h"
#include "drone/Panelnor.h"
#include "drone/Tanckscript.h"
#include "drone/drone_data.h"
#include "platform/device/Clock.h"
#include "platform/device/Prefs.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/SphereCollider.h"
#include "scenekit/InterstitialAd.h"
#include "scenekit/SceneStyle.h"
#include "scenekit/SceneUi.h"
#include "state/SaveAndLoad.h"
#include "state/SavedNumbers.h"

using namespace sgtest;
using sg::Log;
namespace dd = dronedata;

namespace {
int Glory() {
    SaveAndLoad::LoadGlory();
    return SavedNumbers::ReadInt(SaveAndLoad::glory, "glory");
}
}  // namespace

TEST_F(DroneTest, TheAdvertCountStartsAgainOnlyOnALaterDate) {
    struct Case {
        const char* stored;
        int count;
        sg::DateTime today;
        bool plays;
        int countAfter;
    } cases[] = {
        {"20260305", 2, {2026, 3, 5, 10, 0, 0}, false, 2},  // the third of the day: the limit
        {"20260305", 1, {2026, 3, 5, 10, 0, 0}, true, 2},   // the second is fine
        {"20260305", 2, {2026, 3, 6, 9, 0, 0}, true, 1},    // a new date starts again
        {"20260306", 2, {2026, 3, 5, 10, 0, 0}, false, 2},  // the clock turned back gives nothing
        {"20251231", 2, {2026, 1, 1, 0, 5, 0}, true, 1},    // over the new year
        {"", 0, {2026, 3, 5, 10, 0, 0}, true, 1},           // the first advert ever
        {"20260305", -4, {2026, 3, 5, 10, 0, 0}, true, 1},  // a negative count counts as none
        {"garbage", 2, {2026, 3, 5, 10, 0, 0}, true, 1},    // an unreadable date is an old one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + " " + std::to_string(c.count));
        Restart();
        sg::Clock::Set(c.today);
        if (*c.stored) sg::Prefs::SetString(dd::kPrefAdsDate, c.stored);
        sg::Prefs::SetInt(dd::kPrefAdsCount, c.count);
        SavedNumbers::StoreInt(saved::glory, 10);
        OpenDrone();
        Click("/Canvas/Hub/Advert");
        Click("/Canvas/Panelto/Card/Watch");
        EXPECT_EQ(Shown("/Canvas/PanelOk"), !c.plays);
        EXPECT_EQ(Shown("/Canvas/Advert"), c.plays);
        EXPECT_EQ(sg::Prefs::GetInt(dd::kPrefAdsCount), c.countAfter);
        Run(3.1);
        EXPECT_EQ(Glory(), c.plays ? 10 + dd::kAdGlory : 10);
    }
}

TEST_F(DroneTest, TheRewardComesThreeSecondsAfterTheAdvertStarts) {
    SavedNumbers::StoreInt(saved::glory, 40);
    OpenDrone();
    tab().Ads();
    EXPECT_TRUE(Shown("/Canvas/Advert"));
    EXPECT_EQ(sg::Prefs::GetText(dd::kPrefAdsDate), "20260314");
    Run(2.9);
    EXPECT_EQ(Glory(), 40);
    Run(0.2);
    EXPECT_EQ(Glory(), 43);
    EXPECT_TRUE(Shown("/Canvas/GloryPanel"));
    EXPECT_EQ(kit::TextOf(At("/Canvas/GloryPanel/Card/Number")), style::Digits("43"));
    // The stand-in closes itself and has the next advert ready.
    Run(InterstitialAd::showSeconds);
    EXPECT_FALSE(Shown("/Canvas/Advert"));
    EXPECT_TRUE(tab().listener->IsLoaded());
}

TEST_F(DroneTest, NoAdvertLoadedIsNoAdvertCounted) {
    InterstitialAd::standInFills = false;
    SavedNumbers::StoreInt(saved::glory, 5);
    OpenDrone();
    EXPECT_TRUE(Log::Contains("Erorshd"));
    tab().Ads();
    EXPECT_EQ(sg::Prefs::GetInt(dd::kPrefAdsCount), 0);
    EXPECT_FALSE(Shown("/Canvas/Advert"));
    Run(3.5);
    EXPECT_EQ(Glory(), 5);
}

TEST_F(DroneTest, TheWaysOutLoadOncePerVisit) {
    OpenDrone();
    Click("/Canvas/Hub/WordGame");
    EXPECT_TRUE(sg::Scenes::LoadPending());
    EXPECT_TRUE(tab().Tolod);
    Click("/Canvas/Hub/Sookht");  // a second request while loading is not made
    Step();
    EXPECT_EQ(sg::Scenes::ActiveIndex(), WordScene);
}

TEST_F(DroneTest, ATankIsWreckedOnceHoweverOftenItIsHit) {
    OpenDrone();
    sg::GameObject* tank = At("/Field/Tank01");
    auto* t = tank->GetComponent<Tanckscript>();
    t->Hit();
    EXPECT_TRUE(Shown("/Field/Tank01/Tank2"));
    EXPECT_TRUE(Shown("/Field/Tank01/Bom"));
    Run(1.5);
    EXPECT_FALSE(t->Bom);  // the first blast is gone
    t->Hit();              // a second contact does not bring it back
    Run(1);
    EXPECT_FALSE(Shown("/Field/Tank01/Bom1"));
    Run(4.1);
    EXPECT_EQ(At("/Field/Tank01"), nullptr);
}

TEST_F(DroneTest, CarsMeetTheWallOrTheMineAndNeverPileUp) {
    OpenDrone();
    Run(30);
    // Two cars every 2 s; a car crosses the field in 8 s: only the cars on the road are left.
    EXPECT_LE(scene().CountComponents(Car::StaticType()), 12);
}

TEST_F(DroneTest, TheBillboardStaysBrokenInLaterRuns) {
    OpenDrone();
    auto* board = scene().FindComponent<Panelnor>();
    ASSERT_TRUE(board);
    sg::GameObject* bomb = scene().Instantiate(
        [](sg::GameObject& b) {
            b.tag = dd::kTagMissile;
            b.AddComponent<sg::SphereCollider>()->isTrigger = true;
        },
        board->gameObject().Position());
    ASSERT_TRUE(bomb);
    Frames(3);
    EXPECT_EQ(board->Vzit, 1);
    EXPECT_TRUE(Shown("/Field/Billboard/Kharab"));
    Restart();
    OpenDrone();
    Step();
    EXPECT_TRUE(Shown("/Field/Billboard/Kharab"));
    EXPECT_FALSE(Shown("/Field/Billboard/Normal"));
}

// The pursuer on its own field: a flat square, one wall across the middle.
class PursuerTest : public sgtest::EngineFixture {
  protected:
    Atish* pursuer = nullptr;
    sg::GameObject* Quarry(sg::Vec3 at) {
        sg::GameObject& q = scene().CreateObject("Quarry");
        q.tag = dd::kTagQuarry;
        q.SetPosition(at);
        return &q;
    }
    void Open() {
        StartScene([this](sg::Scene& s) {
            sg::GameObject& p = s.CreateObject("Pursuer");
            p.localPosition = {0, 0, 0};
            p.AddComponent<sg::NavMeshAgent>()->speed = 5;
            pursuer = p.AddComponent<Atish>();
            s.System<sg::NavMesh>().Build({{{0, -0.5f, 0}, {80, 1, 80}, 0}}, {{{0, 1, 20}, {30, 2, 1}, 0}});
        });
    }
};

TEST_F(PursuerTest, ItChasesTheNearestQuarryInRangeAndStopsClose) {
    struct Case {
        float a, b;  // distances of two quarries ahead and to the side
        int chosen;  // 0 none, 1 the first, 2 the second
    } cases[] = {{10, 14, 1}, {14, 10, 2}, {16, 18, 0}, {14.8f, 30, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a);
        Restart();
        Open();
        sg::GameObject* first = Quarry({c.a, 0, 0});
        sg::GameObject* second = Quarry({-c.b, 0, 0});
        Run(0.25);
        sg::GameObject* want = c.chosen == 1 ? first : c.chosen == 2 ? second : nullptr;
        EXPECT_EQ(pursuer->targetEnemy.Get(), want);
    }
    Restart();
    Open();
    sg::GameObject* q = Quarry({10, 0, 0});
    Run(4);
    const float d = sg::Distance(pursuer->gameObject().Position(), q->Position());
    EXPECT_LE(d, dd::kAttackDistance);
    // Close enough, it stands.
    const sg::Vec3 there = pursuer->gameObject().Position();
    Run(1);
    EXPECT_TRUE(sg::Near(pursuer->gameObject().Position(), there, 0.05f));
}

TEST_F(PursuerTest, ARemovedQuarryIsNoQuarry) {
    Open();
    sg::GameObject* q = Quarry({10, 0, 0});
    Run(0.25);
    ASSERT_EQ(pursuer->targetEnemy.Get(), q);
    scene().Destroy(q);
    Frames(2);  // before the next choice
    EXPECT_FALSE(pursuer->targetEnemy);
    Run(0.5);
    EXPECT_FALSE(pursuer->targetEnemy);
}

TEST_F(PursuerTest, TheMeshLeadsAroundTheWall) {
    Open();
    auto& mesh = scene().System<sg::NavMesh>();
    ASSERT_TRUE(mesh.Built());
    const std::vector<sg::Vec3> path = mesh.FindPath({0, 0, 10}, {0, 0, 30});
    ASSERT_GE(path.size(), 3u);  // not straight through
    bool aside = false;
    for (const sg::Vec3& p : path) aside = aside || std::abs(p.x) >= 15;
    EXPECT_TRUE(aside);
    sg::Vec3 on;
    EXPECT_FALSE(mesh.NearestPoint({0, 0, 20}, on, 0.3f));  // the wall itself is not walkable
    EXPECT_FALSE(mesh.Build({}, {}));
    EXPECT_TRUE(Log::Contains("navigation mesh: no ground"));
}
