// The real defence scene: a whole city mission won by scripted aiming, and the exits with the
// values they settle, each loaded from disk before it is changed.
#include <cmath>

#include "EngineFixture.h"
#include "FixtureBits.h"
#include "attack/AttackHelpers.h"
#include "attack/ManOfAllGamePlay.h"
#include "attack/StoreForAttackMan.h"
#include "attack/attack_data.h"
#include "defence/CamMoveDef.h"
#include "defence/DefenceGameMan.h"
#include "defence/EnemyHealth.h"
#include "defence/EnemyShooter.h"
#include "defence/ManualShot.h"
#include "defence/PlayerGunController.h"
#include "defence/defence_data.h"
#include "defence/defence_scene.h"
#include "game/SceneTable.h"
#include "navigation/SceneIndex.h"
#include "platform/core/Time.h"
#include "platform/headless/HeadlessInput.h"
#include "platform/media/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UiFactory.h"
#include "scenekit/SceneStyle.h"
#include "scenekit/SceneUi.h"
#include "scenekit/ScoreSender.h"
#include "state/SaveAndLoad.h"

namespace data = defencedata;

namespace sgtest {

// Stands in for the hub's score sender: counts the score uploads.
class DefenceScoreProbe : public kit::ScoreSender {
    SG_COMPONENT(DefenceScoreProbe)
  public:
    int uploads = 0;
    void UpdateScores() override { ++uploads; }
};
SG_REGISTER(DefenceScoreProbe) {
    r.Op("UpdateScores", &DefenceScoreProbe::UpdateScores);
}

namespace {

class DefenceSceneTest : public EngineFixture {
  protected:
    void Open() {
        RegisterSceneTable();
        sg::Scenes::Load(DefenceScene);
        Frames(2);
        man = scene().FindComponent<DefenceGameMan>();
        gun = scene().FindComponent<PlayerGunController>();
        ASSERT_TRUE(man && gun);
    }
    void Save(std::optional<std::string>& v, const SavedValue& h, std::string text) {
        v = std::move(text);
        h.save();
    }
    // Turns the gun toward the nearest live aircraft or enemy bullet, as a player would.
    void AimAtNearest() {
        const sg::Vec3 eye = gun->gameObject().TransformPoint(data::kCameraOffset);
        sg::GameObject* best = nullptr;
        float bestDist = 1e9f;
        for (auto* e : scene().FindComponents<EnemyHealth>())
            if (!e->isDown && sg::Distance(e->gameObject().Position(), eye) < bestDist) {
                best = &e->gameObject();
                bestDist = sg::Distance(best->Position(), eye);
            }
        for (auto* b : scene().FindObjectsWithTag("E_Tir"))
            if (sg::Distance(b->Position(), eye) < bestDist) {
                best = b;
                bestDist = sg::Distance(b->Position(), eye);
            }
        if (!best) return;
        const sg::Vec3 d = best->Position() - eye;
        const float yaw = std::atan2(d.x, d.z) * 57.29578f;
        const float pitch = -std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)) * 57.29578f;
        gun->targetRotation = {std::clamp(yaw, gun->minRotation.x, gun->maxRotation.x),
                               std::clamp(pitch, gun->minRotation.y, gun->maxRotation.y)};
    }
    // Presses a button of the scene by its path, as a tap on it would.
    void ClickPath(std::string_view path) {
        sg::GameObject* o = scene().FindPath(path);
        ASSERT_TRUE(o) << path;
        auto* b = o->GetComponent<sg::Button>();
        ASSERT_TRUE(b && b->Click()) << path;
    }
    // Plays until the mission is decided (at most 200 s), aiming as a player would or not at all.
    double PlayUntilDecided(bool aim) {
        double t = 0;
        while (t < 200 && !gun->Decided()) {
            if (aim) AimAtNearest();
            Step();
            t += kFrame;
        }
        return t;
    }
    void TearDown() override {
        PlayerGunController::EnemyKills = 0;
        EngineFixture::TearDown();
    }
    DefenceGameMan* man = nullptr;
    PlayerGunController* gun = nullptr;
};

TEST_F(DefenceSceneTest, CityMissionWonByAiming) {
    sg::Time::timeScale = 0.1f;           // a slow motion left over from the city
    PlayerGunController::EnemyKills = 5;  // a kill carried over from an earlier mission
    Open();
    EXPECT_FLOAT_EQ(sg::Time::timeScale, 1.0f);
    EXPECT_EQ(man->WaveNumber, 0);  // no level saved: the first wave
    EXPECT_EQ(kit::TextOf(gun->txt_kills.Get()), style::Digits("3 / 0"));
    EXPECT_TRUE(man->gg_Help->activeSelf());
    Run(4.9);
    EXPECT_EQ(man->spawned, 0);
    Run(0.3);
    EXPECT_EQ(man->spawned, 1);
    Run(1.4);
    EXPECT_TRUE(man->gg_Help->activeSelf());  // the help stays for 6.66 s
    Run(0.1);
    EXPECT_FALSE(man->gg_Help->activeSelf());
    double t = 6.7;
    while (t < 90 && !gun->Decided()) {
        AimAtNearest();
        Step();
        t += kFrame;
    }
    EXPECT_EQ(gun->outcome(), PlayerGunController::Outcome::Won) << "after " << t << " s";
    EXPECT_EQ(PlayerGunController::EnemyKills, 3);
    EXPECT_EQ(man->spawned, 3);
    EXPECT_TRUE(gun->gg_win->activeSelf());
    EXPECT_FALSE(gun->gg_loose->activeSelf());
    EXPECT_EQ(kit::TextOf(gun->txt_kills.Get()), style::Digits("3 / 3"));
    EXPECT_FLOAT_EQ(sg::Time::timeScale, data::kOutcomeTimeScale);
    EXPECT_GT(scene().FindComponent<EnemyShooter>()->shots, 0);
}

// Nobody at the gun, in the waves that never fire at it: every aircraft that is not shot down on
// its way parks short of the gun and harms nothing. It parks in sight, inside the gun's turn, with
// the gun camera well outside it and its wings filling a small part of the view, so a player who
// only starts aiming then still shoots every one down and wins.
TEST_F(DefenceSceneTest, AnUnaimedWaveParksInSightAndIsStillWon) {
    for (const char* level : {"0", "1"}) {
        SCOPED_TRACE(level);
        Save(SaveAndLoad::level, saved::level, level);
        Restart();
        Open();
        const int count = man->waveTemplates[man->WaveNumber].count;
        Run(120.0);  // every aircraft has spawned and reached its park
        EXPECT_EQ(man->spawned, count);
        EXPECT_EQ(gun->outcome(), PlayerGunController::Outcome::None);
        EXPECT_FLOAT_EQ(gun->health, data::kGunHealth);
        const sg::Vec3 eye = gun->gameObject().TransformPoint(data::kCameraOffset);
        const float fov = scene().FindComponent<EnemyShooter>()->cam->fieldOfView;
        int parked = 0;
        for (auto* e : scene().FindComponents<EnemyHealth>()) {
            if (e->isDown || e->typeJet == 1) continue;
            const sg::Vec3 at = e->gameObject().Position();
            EXPECT_NEAR(sg::Distance(at, gun->gameObject().Position()), data::kParkDistance, 0.05f);
            EXPECT_TRUE(data::InAimCone(at)) << at.x << "," << at.y << "," << at.z;
            EXPECT_GT(sg::Distance(at, eye), data::kAircraftRadius * 2);
            EXPECT_LT(2 * std::atan2(data::kAircraftRadius, sg::Distance(at, eye)) * 57.29578f, fov / 2);
            ++parked;
        }
        EXPECT_EQ(parked, count - PlayerGunController::EnemyKills);
        EXPECT_GT(parked, 0);
        const double t = PlayUntilDecided(true);
        EXPECT_EQ(gun->outcome(), PlayerGunController::Outcome::Won) << "after " << t << " s of aiming";
    }
}

// Leaving the battle is a way out at any time; it settles as a loss.
TEST_F(DefenceSceneTest, LeavingTheBattleSettlesALoss) {
    Save(SaveAndLoad::money, saved::money, "100");
    Save(SaveAndLoad::DefToday, saved::DefToday, "120");
    Restart();
    Open();
    Run(30.0);
    // Quitting asks first, saying what leaving costs; leaving is the loss exit.
    ClickPath("/DefencePlay/Canvas/Quit");
    EXPECT_EQ(SavedOnDisk("money"), "100");
    ClickPath("/SettingsCanvas/LeaveBattle/Card/Leave");
    EXPECT_EQ(SavedOnDisk("money"), "-200");
    EXPECT_EQ(SavedOnDisk("DefToday"), "0");
    EXPECT_EQ(PlayerGunController::EnemyKills, 0);
    EXPECT_FLOAT_EQ(sg::Time::timeScale, 1.0f);
    Frames(1);
    EXPECT_EQ(sg::Scenes::ActiveIndex(), CityScene);
}

// Aimed well, every wave of both tables can be won with the first tool.
TEST_F(DefenceSceneTest, EveryWaveWonByAiming) {
    for (const char* level : {"1", "2", "3", "4", "5", "6"}) {
        SCOPED_TRACE(level);
        Save(SaveAndLoad::level, saved::level, level);
        Open();
        const double t = PlayUntilDecided(true);
        EXPECT_EQ(gun->outcome(), PlayerGunController::Outcome::Won) << "after " << t << " s";
    }
    for (int map = 0; map < static_cast<int>(data::HubWaves().size()); ++map) {
        SCOPED_TRACE(map);
        ManOfAllGamePlay::Map_Number = map;
        StartScene([](sg::Scene& s) { BuildDefencePlay(s, nullptr, true); });
        man = scene().FindComponent<DefenceGameMan>();
        gun = scene().FindComponent<PlayerGunController>();
        ASSERT_TRUE(man && gun);
        ASSERT_EQ(man->WaveNumber, map);
        const double t = PlayUntilDecided(true);
        EXPECT_EQ(gun->outcome(), PlayerGunController::Outcome::Won) << "after " << t << " s";
    }
    ManOfAllGamePlay::Map_Number = 0;
}

// The built play carries one bullet per defence tool and the data's spawn points.
TEST_F(DefenceSceneTest, PlayHoldsABulletPerToolAndTheSpawnPoints) {
    Open();
    EXPECT_EQ(scene().FindComponent<EnemyShooter>()->gg_bullets.size(),
              static_cast<size_t>(data::kToolCount));
    EXPECT_EQ(man->spawnPoints.size(), data::SpawnPoints().size());
    EXPECT_EQ(man->gg_jets.size(), data::JetPoints().size());
    EXPECT_EQ(man->waveTemplates.size(), data::CityWaves().size());
}

// The manual gun is placed but off: its button swaps it for the automatic aim and fire, and back.
TEST_F(DefenceSceneTest, ManualGunIsOffUntilSwitchedOn) {
    Save(SaveAndLoad::DefToolNumber, saved::DefToolNumber, "2");
    Open();
    auto* manual = scene().FindComponent<CamMoveDef>();
    auto* shooter = scene().FindComponent<EnemyShooter>();
    ASSERT_TRUE(manual && shooter && manual->firePoint);
    for (bool on : {false, true, false}) {
        SCOPED_TRACE(on);
        if (on != manual->enabled()) ClickPath("/DefencePlay/Canvas/ManualGun");
        EXPECT_EQ(manual->enabled(), on);
        EXPECT_EQ(gun->enabled(), !on);
        EXPECT_EQ(shooter->enabled(), !on);
        EXPECT_EQ(man->gg_manualMark->activeSelf(), on);
    }
    ClickPath("/DefencePlay/Canvas/ManualGun");
    // Its shots hit as hard as the tool in use.
    sg::GameObject* shot = scene().Instantiate(manual->bullet, {0, -50, 0});
    ASSERT_TRUE(shot && shot->GetComponent<ManualShot>());
    EXPECT_FLOAT_EQ(shot->GetComponent<ManualShot>()->blood_mines, data::kToolDamage[2]);
}

// Taps do not swing the gun: a press without movement, wherever the last one lifted, leaves the
// aim where it was, and presses on the interface (the "Manual fire" switch among them) never
// turn it. In manual fire, a tap on the sky fires once along the aim without turning it, and the
// switch's own taps fire nothing.
TEST_F(DefenceSceneTest, TapsNeitherTurnTheGunNorReachItThroughTheInterface) {
    Open();
    ClickPath("/DefencePlay/Canvas/Help/Card/Hide");
    Step();
    using sg::HeadlessInput;
    auto centreOf = [&](std::string_view path) {
        return scene().FindPath(path)->GetComponent<sg::UIRect>()->ScreenRect().Center();
    };
    auto aim = [&] { return gun->targetRotation; };
    auto onUi = [&](sg::Vec2 at) { return scene().System<sg::EventSystem>().RaycastUI(at) != nullptr; };
    auto press = [&](sg::Vec2 at, std::vector<sg::Vec2> path = {}) {
        HeadlessInput::PointerDown(at);
        Step();
        for (sg::Vec2 p : path) {
            HeadlessInput::PointerMove(p);
            Step();
        }
        HeadlessInput::PointerUp();
        Step();
    };
    auto shots = [&] { return scene().CountComponents(ManualShot::StaticType()); };

    // A drag in the sky turns the gun: 20 reference pixels right are 4 degrees of yaw.
    const sg::Vec2 start = aim();
    press({300, 200}, {{310, 200}, {320, 200}});
    EXPECT_NEAR(aim().x, start.x + 20 * data::kDragUnit * data::kSensitivity, 1e-4f);
    const sg::Vec2 turned = aim();
    // Taps far from where that drag lifted: no turn.
    for (sg::Vec2 at : {sg::Vec2{1100, 100}, sg::Vec2{100, 560}, sg::Vec2{700, 420}}) {
        ASSERT_FALSE(onUi(at));
        press(at);
        EXPECT_EQ(aim().x, turned.x);
        EXPECT_EQ(aim().y, turned.y);
    }
    // A drag that begins on the switch turns nothing; the readouts are no controls, and a drag
    // that begins over the kills bar turns the gun like one on the open sky.
    const sg::Vec2 onSwitch = centreOf("/DefencePlay/Canvas/ManualGun");
    press(onSwitch, {onSwitch + sg::Vec2{-80, -40}, onSwitch + sg::Vec2{-160, -80}});
    EXPECT_EQ(aim().x, turned.x);
    EXPECT_EQ(aim().y, turned.y);
    const sg::Vec2 onBar = centreOf("/DefencePlay/Canvas/KillsBar");
    ASSERT_FALSE(onUi(onBar));
    press(onBar, {onBar + sg::Vec2{-10, 0}});
    EXPECT_NEAR(aim().x, turned.x - 10 * data::kDragUnit * data::kSensitivity, 1e-4f);

    // The switch by a tap: the manual gun takes over without a shot and without a turn.
    auto* manual = scene().FindComponent<CamMoveDef>();
    press(onSwitch);
    ASSERT_TRUE(manual->enabled());
    Step();
    EXPECT_EQ(shots(), 0);
    // Each tap on the sky fires one shot, and the gun does not move.
    const sg::Quat before = gun->gameObject().localRotation;
    for (sg::Vec2 at : {sg::Vec2{1100, 100}, sg::Vec2{100, 560}}) {
        ASSERT_FALSE(onUi(at));
        press(at);
    }
    EXPECT_EQ(shots(), 2);
    EXPECT_TRUE(
        sg::Near(gun->gameObject().localRotation * sg::Vec3::Forward(), before * sg::Vec3::Forward(), 1e-5f));
    // Back to the automatic gun: that tap fires nothing.
    press(onSwitch);
    EXPECT_FALSE(manual->enabled());
    EXPECT_EQ(shots(), 2);
}

TEST_F(DefenceSceneTest, LevelPicksTheWaveCappedAtTheLast) {
    for (auto [level, wave] : {std::pair{"0", 0}, {"3", 3}, {"9", 6}, {"-2", 0}}) {
        Save(SaveAndLoad::level, saved::level, level);
        Open();
        EXPECT_EQ(man->WaveNumber, wave) << level;
    }
}

// The exits, each from a fresh process whose balances are only on disk, as when the menu opens
// the defence: what was there is changed, never written over.
TEST_F(DefenceSceneTest, ExitsSettleWhatIsOnDisk) {
    struct Case {
        bool win;
        const char* gold;
        const char* money;
        const char* goldAfter;
        const char* moneyAfter;
    } cases[] = {
        {true, "57", "100", "58", "100"},
        {false, "57", "100", "57", "-200"},
        {false, "3", "1250.5", "3", "950.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.win ? "win" : "loss");
        Save(SaveAndLoad::gold, saved::gold, c.gold);
        Save(SaveAndLoad::money, saved::money, c.money);
        Save(SaveAndLoad::DefToday, saved::DefToday, "120");
        Restart();
        Open();
        if (c.win) {
            PlayerGunController::EnemyKills = man->waveTemplates[man->WaveNumber].count;
            Step();
            ASSERT_TRUE(gun->gg_win->activeSelf());
            man->GoMainMenuWin();
            man->GoMainMenuWin();  // a second press pays nothing more
        } else {
            PlayerGunController::EnemyKills = 1;  // a kill of this mission, before the gun fell
            gun->TakeHit(data::kGunHealth);
            ASSERT_TRUE(gun->gg_loose->activeSelf());
            man->GoMainMenuLoose();
            man->GoMainMenuLoose();
        }
        EXPECT_EQ(SavedOnDisk("gold"), c.goldAfter);
        EXPECT_EQ(SavedOnDisk("money"), c.moneyAfter);
        EXPECT_EQ(SavedOnDisk("DefToday"), "0");
        EXPECT_EQ(PlayerGunController::EnemyKills, 0);
        EXPECT_FLOAT_EQ(sg::Time::timeScale, 1.0f);
        Frames(1);
        EXPECT_EQ(sg::Scenes::ActiveIndex(), CityScene);
    }
}

// The exits of both variants. The hub's win adds league points, records the operation as passed
// (a replay of one already passed opens nothing) and uploads the score through its operation
// store's sender, when the hub has one; both variants charge the loss the same way.
TEST_F(DefenceSceneTest, ExitsOfBothVariants) {
    struct Case {
        const char* name;
        bool hub, win, sender;
        int operation;  // the operation's id
        const char* gold;
        const char* money;
        const char* scores;
        const char* levelLast;
        int uploads, scene;
    } cases[] = {
        {"win city", false, true, true, 3, "58", "100", "10", "2", 0, CityScene},
        {"win hub", true, true, true, 3, "58", "100", "13", "3", 1, MenuScene},
        {"win hub again", true, true, true, 2, "58", "100", "13", "2", 1, MenuScene},
        {"win hub, no sender", true, true, false, 3, "58", "100", "13", "3", 0, MenuScene},
        {"loss city", false, false, true, 3, "57", "-200", "10", "2", 0, CityScene},
        {"loss hub", true, false, true, 3, "57", "-200", "10", "2", 0, MenuScene},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewInstall();
        Save(SaveAndLoad::gold, saved::gold, "57");
        Save(SaveAndLoad::money, saved::money, "100");
        Save(SaveAndLoad::Scores, saved::Scores, "10");
        Save(SaveAndLoad::LevelLast, saved::LevelLast, "2");
        Save(SaveAndLoad::UserName, saved::UserName, "player");
        Save(SaveAndLoad::DefToday, saved::DefToday, "120");
        Restart();  // balances only on disk
        RegisterSceneTable();
        ManOfAllGamePlay::Level_Number = c.operation;
        DefenceScoreProbe* probe = nullptr;
        StartScene([&](sg::Scene& s) {
            probe = s.CreateObject("AddMan").AddComponent<DefenceScoreProbe>();
            sg::GameObject& store = s.CreateObject("Store");
            store.SetActive(false);  // the store only holds the sender here
            if (c.sender) store.AddComponent<StoreForAttackMan>()->addMann = probe;
            BuildDefencePlay(s, nullptr, c.hub);
        });
        man = scene().FindComponent<DefenceGameMan>();
        gun = scene().FindComponent<PlayerGunController>();
        ASSERT_TRUE(man && gun);
        if (c.win) {
            PlayerGunController::EnemyKills = man->waveTemplates[man->WaveNumber].count;
            Step();
            man->GoMainMenuWin();
            man->GoMainMenuWin();  // a second press settles nothing more
        } else {
            PlayerGunController::EnemyKills = 1;
            gun->TakeHit(data::kGunHealth);
            ASSERT_TRUE(gun->gg_loose->activeSelf());
            man->GoMainMenuLoose();
            man->GoMainMenuLoose();
        }
        EXPECT_EQ(SavedOnDisk("gold"), c.gold);
        EXPECT_EQ(SavedOnDisk("money"), c.money);
        EXPECT_EQ(SavedOnDisk("Scores"), c.scores);
        EXPECT_EQ(SavedOnDisk("LevelLast"), c.levelLast);
        EXPECT_EQ(SavedOnDisk("DefToday"), "0");
        EXPECT_EQ(probe->uploads, c.uploads);
        EXPECT_EQ(PlayerGunController::EnemyKills, 0);
        EXPECT_FLOAT_EQ(sg::Time::timeScale, 1.0f);
        Frames(1);
        EXPECT_EQ(sg::Scenes::ActiveIndex(), c.scene);
    }
}

TEST(OperationProgress, WinRaisesPassedToTheOperationOnly) {
    struct Case {
        int levelLast, operation, after;
    } cases[] = {{0, 1, 1}, {2, 3, 3}, {3, 3, 3}, {4, 2, 4}, {0, 0, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(attack::PassedAfterWin(c.levelLast, c.operation), c.after)
            << c.levelLast << " " << c.operation;
}

TEST_F(DefenceSceneTest, WinExitRefusedBeforeTheWin) {
    Save(SaveAndLoad::gold, saved::gold, "5");
    Open();
    man->GoMainMenuWin();
    EXPECT_EQ(SavedOnDisk("gold"), "5");
    Frames(1);
    EXPECT_EQ(sg::Scenes::ActiveIndex(), DefenceScene);
}

// The hub builds the play under its own object that starts hidden: nothing of the mission runs
// (no time scale change, no wave, no spawn, no timer) until the hub shows it, and then it plays
// the operation map's wave, above the hub's canvases.
TEST_F(DefenceSceneTest, HubPlayUnderAHiddenParentWaitsUntilShown) {
    ASSERT_EQ(data::HubWaves().size(), static_cast<size_t>(attackdata::MapCount()));
    ManOfAllGamePlay::Map_Number = 2;
    sg::GameObject* hub = nullptr;
    StartScene([&](sg::Scene& s) {
        sg::ui::Canvas(s, "HubCanvas", 10);
        hub = &s.CreateObject("DefGp");
        hub->SetActive(false);
        BuildDefencePlay(s, hub, true);
    });
    sg::Time::timeScale = 0.5f;
    PlayerGunController::EnemyKills = 4;
    man = scene().FindComponent<DefenceGameMan>(true);
    gun = scene().FindComponent<PlayerGunController>(true);
    ASSERT_TRUE(man && gun);
    EXPECT_EQ(man->IsSookht, 1);
    Run(20.0);
    EXPECT_EQ(man->WaveNumber, -1);
    EXPECT_EQ(man->spawned, 0);
    EXPECT_EQ(scene().CountComponents(EnemyHealth::StaticType()), 3);  // the hidden jets only
    EXPECT_FLOAT_EQ(sg::Time::timeScale, 0.5f);
    EXPECT_EQ(PlayerGunController::EnemyKills, 4);

    hub->SetActive(true);
    Step();
    EXPECT_FLOAT_EQ(sg::Time::timeScale, 1.0f);
    EXPECT_EQ(PlayerGunController::EnemyKills, 0);
    EXPECT_EQ(man->WaveNumber, 2);
    EXPECT_EQ(man->waveTemplates.size(), data::HubWaves().size());
    EXPECT_TRUE(man->gg_Help->ActiveInHierarchy());
    Run(data::kTimeBetweenWaves + 0.2);
    EXPECT_EQ(man->spawned, 1);
    // The aircraft live under the play, so hiding the play hides them too.
    EXPECT_NE(scene().FindPath("/DefGp/DefencePlay/Aircraft"), nullptr);
    auto* canvas = scene().FindPath("/DefGp/DefencePlay/Canvas")->GetComponent<sg::Canvas>();
    ASSERT_TRUE(canvas);
    EXPECT_GT(canvas->sortingOrder, 10);
    ManOfAllGamePlay::Map_Number = 0;
}

}  // namespace
}  // namespace sgtest
