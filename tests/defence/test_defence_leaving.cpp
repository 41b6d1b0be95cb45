// Only a defence mission's own outcome settles it, in both variants: leaving while it is fought
// is asked for first (saying what it costs, the battle waiting meanwhile) and is the loss exit;
// once the win or loss panel shows, the settings, the back key and the language wait for its exit.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "FixtureBits.h"
#include "defence/DefenceGameMan.h"
#include "defence/PlayerGunController.h"
#include "defence/defence_data.h"
#include "defence/defence_scene.h"
#include "game/SceneTable.h"
#include "navigation/SceneIndex.h"
#include "platform/core/Time.h"
#include "platform/device/AppShell.h"
#include "platform/ui/Button.h"
#include "scenekit/SceneLink.h"
#include "scenekit/SceneStyle.h"
#include "scenekit/SceneUi.h"
#include "scenekit/SettingsPanel.h"
#include "state/SaveAndLoad.h"

namespace data = defencedata;

namespace sgtest {
namespace {

// Drives a built defence mission through its buttons, the back key and direct calls, in a city and
// a hub variant, and compares the saved balances, the time scale and the active scene with what
// each way out should give. Each case saves known balances, restarts so they must be read from
// disk, and then opens the variant, which refreshes the man and gun pointers. One test leaves in
// mid-battle, first staying and then leaving; the other forces a win or a loss and tries to get
// past the panel before pressing its exit.
class DefenceLeavingTest : public EngineFixture {
  protected:
    // The city variant is the real defence scene; the hub variant is its play with the hub's
    // settings panel, whose own way back is the main menu.
    void Open(bool hub) {
        RegisterSceneTable();
        if (hub)
            sg::Scenes::Register(SookhtScene, "SookhtScene", [](sg::Scene& s) {
                // A null parent puts the play at the scene root, so paths starting with
                // /DefencePlay hold in both variants.
                BuildDefencePlay(s, nullptr, true);
                kit::AddSettingsPanel(s, s.CreateObject("SceneLink").AddComponent<SceneLink>(), "LoadScene",
                                      {std::to_string(MenuScene)});
            });
        sg::Scenes::Load(hub ? SookhtScene : DefenceScene);
        Frames(2);
        // Each load builds new objects, so pointers from an earlier case must not be used after
        // it.
        man = scene().FindComponent<DefenceGameMan>();
        gun = scene().FindComponent<PlayerGunController>();
        ASSERT_TRUE(man && gun);
    }
    void SaveStart() {
        // These start values are what later sums rest on: a win makes gold 5 + 1 = 6, a loss makes
        // money 100 - 300 = -200, and either exit sets DefToday from 120 to 0.
        for (auto [name, value] : {std::pair{"money", "100"}, {"gold", "5"}, {"DefToday", "120"}}) {
            *SaveAndLoad::Find(name) = value;
            SaveAndLoad::SaveByName(name);
        }
    }
    bool Shown(std::string_view path) {
        sg::GameObject* o = scene().FindPath(path);
        // A missing object counts as not shown, and so does an active one under a hidden parent.
        return o && o->ActiveInHierarchy();
    }
    void ClickPath(std::string_view path) {
        sg::GameObject* o = scene().FindPath(path);
        ASSERT_TRUE(o) << path;
        auto* b = o->GetComponent<sg::Button>();
        ASSERT_TRUE(b && b->Click()) << path;
    }
    SettingsPanel& settings() { return *scene().FindComponent<SettingsPanel>(true); }
    void TearDown() override {
        // The kill count is static and outlives the scene, so it is cleared here before another
        // test can see it.
        PlayerGunController::EnemyKills = 0;
        EngineFixture::TearDown();
    }
    DefenceGameMan* man = nullptr;
    PlayerGunController* gun = nullptr;
};

TEST_F(DefenceLeavingTest, LeavingIsAskedForSaysWhatItCostsAndIsTheLossExit) {
    struct Case {
        const char* name;
        bool hub;
        const char* way;  // "back", "settings" or "quit"
        int scene;        // where leaving goes
    } cases[] = {
        {"city, back key", false, "back", CityScene},
        {"city, settings button", false, "settings", CityScene},
        {"city, quit button", false, "quit", CityScene},
        {"hub, back key", true, "back", MenuScene},
        {"hub, quit button", true, "quit", MenuScene},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The order matters: the new install drops the previous case's balances, the start values
        // are saved, and the restart leaves them only on disk.
        NewInstall();
        SaveStart();
        Restart();
        Open(c.hub);
        Run(8);  // the wave is under way
        const std::string way = c.way;
        auto ask = [&] {
            if (way == "back") {
                // The back key is only a request, so a step follows to let it be handled; the two
                // buttons act on the click itself.
                sg::AppShell::RequestBack();
                Step();
            } else if (way == "settings") {
                ClickPath("/SettingsCanvas/SettingsButton");
            } else {
                ClickPath("/DefencePlay/Canvas/Quit");
            }
        };
        ask();
        ASSERT_TRUE(Shown("/SettingsCanvas/LeaveBattle"));
        const std::string cost = kit::TextOf(scene().FindPath("/SettingsCanvas/LeaveBattle/Card/Cost"));
        EXPECT_NE(cost.find(style::Digits(data::kLossMoney)), std::string::npos) << cost;
        // Comparing the two truth values checks both ways: the hub text must appear in the hub and
        // must be absent in the city.
        EXPECT_EQ(cost.find(data::text::kLeaveCostHub.In(style::Language())) != std::string::npos, c.hub);
        // The battle waits while the player decides.
        const int spawned = man->spawned;
        // This wait is longer than the 9 s that bring another aircraft after staying, so a battle
        // still running would show up in the count.
        Run(10);
        EXPECT_EQ(man->spawned, spawned);
        EXPECT_FLOAT_EQ(sg::Time::timeScale, 0);
        EXPECT_EQ(SavedOnDisk("money"), "100");
        ClickPath("/SettingsCanvas/LeaveBattle/Card/Stay");
        EXPECT_FLOAT_EQ(sg::Time::timeScale, 1);
        Run(9);
        EXPECT_GT(man->spawned, spawned);

        // Asking again shows that staying has not used up the way out.
        ask();
        ClickPath("/SettingsCanvas/LeaveBattle/Card/Leave");
        // The loss is charged in full, even when it takes the balance below zero.
        EXPECT_EQ(SavedOnDisk("money"), "-200");
        EXPECT_EQ(SavedOnDisk("DefToday"), "0");
        EXPECT_FLOAT_EQ(sg::Time::timeScale, 1);
        Frames(1);
        EXPECT_EQ(sg::Scenes::ActiveIndex(), c.scene);
    }
}

TEST_F(DefenceLeavingTest, AnOutcomeOnScreenGoesOnOnlyByItsOwnExit) {
    struct Case {
        const char* name;
        bool hub, win;
        const char* exit;
        const char* gold;
        const char* money;
    } cases[] = {
        {"city win", false, true, "/DefencePlay/Canvas/Win/Card/Exit", "6", "100"},
        {"city loss", false, false, "/DefencePlay/Canvas/Loss/Card/Exit", "5", "-200"},
        {"hub win", true, true, "/DefencePlay/Canvas/Win/Card/Exit", "6", "100"},
        {"hub loss", true, false, "/DefencePlay/Canvas/Loss/Card/Exit", "5", "-200"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewInstall();
        SaveStart();
        Restart();
        Open(c.hub);
        const int language = style::Language();
        // Kills equal to the wave's count decide a win, and one hit of the gun's full health
        // decides a loss, so no battle has to be played.
        if (c.win)
            PlayerGunController::EnemyKills = man->waveTemplates[man->WaveNumber].count;
        else
            gun->TakeHit(data::kGunHealth);
        Frames(2);
        ASSERT_TRUE(gun->Decided());
        EXPECT_FALSE(Shown("/SettingsCanvas/SettingsButton"));
        // Nothing but the exit: not the settings, nor the back key, nor a new language.
        settings().Open();
        EXPECT_FALSE(Shown("/SettingsCanvas/Settings"));
        EXPECT_FALSE(Shown("/SettingsCanvas/LeaveBattle"));
        sg::AppShell::RequestBack();
        Frames(2);
        // Adding one modulo 3 picks a language other than the current one, as 2 gives 0, so an
        // accepted change could not go unnoticed.
        settings().SetLanguage((language + 1) % 3);
        man->LeaveBattle();
        Frames(2);
        EXPECT_EQ(style::Language(), language);
        EXPECT_EQ(sg::Scenes::ActiveIndex(), c.hub ? SookhtScene : DefenceScene);
        EXPECT_TRUE(Shown(c.win ? "/DefencePlay/Canvas/Win" : "/DefencePlay/Canvas/Loss"));
        // Still the start values: showing the panel settles nothing, only its exit does.
        EXPECT_EQ(SavedOnDisk("gold"), "5");
        EXPECT_EQ(SavedOnDisk("money"), "100");
        ClickPath(c.exit);
        EXPECT_EQ(SavedOnDisk("gold"), c.gold);
        EXPECT_EQ(SavedOnDisk("money"), c.money);
        EXPECT_EQ(SavedOnDisk("DefToday"), "0");
    }
}

}  // namespace
}  // namespace sgtest
