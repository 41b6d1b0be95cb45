// Who holds the real city's taps, through the player's own presses: panels that give back only
// their own hold, the glory invitation's dimmer that says why, the full-screen small games that put
// the city's interface away, the raid's single modal result, messages that keep clear of the
// button that closes their panel, a bought defence tool that stays the player's, and a raid that
// only its own outcome settles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "city/BuildingsCollectionMan.h"
#include "city/EventMan.h"
#include "city/GloryManAll.h"
#include "city/MapMan.h"
#include "city/TopGameMan.h"
#include "city/city_data.h"
#include "city/city_defence_tools.h"
#include "game/SceneTable.h"
#include "navigation/SceneIndex.h"
#include "platform/core/Time.h"
#include "platform/device/AppShell.h"
#include "platform/headless/HeadlessInput.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"
#include "scenekit/MassageMan.h"
#include "scenekit/SceneStyle.h"
#include "scenekit/SceneUi.h"
#include "scenekit/SettingsPanel.h"
#include "scenekit/TextPool.h"
#include "state/SaveAndLoad.h"

using namespace sg;

namespace {

class CityHoldsTest : public sgtest::EngineFixture {
  protected:
    // A city played before: building 5 at level 2, the rest unbuilt, `glory` glory, collected
    // `away` minutes ago today (10:30 on the 14th is the clock).
    static void SaveCity(int glory, int away = 0) {
        std::string levels;
        for (int i = 0; i < citydata::kBuildingCount; ++i)
            levels += (i ? "," : "") + std::string(i == 5 ? "2" : "0");
        const int minutes = 10 * 60 + 30 - away;
        const std::pair<const char*, std::string> values[] = {
            {"wordGameLevel", "0"},
            {"buildings_levels", levels},
            {"buildings_collects", "14," + std::to_string(minutes / 60) + "," + std::to_string(minutes % 60)},
            {"money", "100"},
            {"gold", "4"},
            {"glory", std::to_string(glory)},
            {"energy", "100"},
            {"energy_timer", "14"},
            {"level", "0"},
            {"exp", "0"},
            {"HelperState", "3"},
            {"DefToday", "10"},
            {"event_defence_timer", "14"},  // no raid of its own today
            {"Scores", "0"},
        };
        for (const auto& [name, value] : values) {
            *SaveAndLoad::Find(name) = value;
            SaveAndLoad::SaveByName(name);
        }
    }
    void OpenCity() {
        RegisterSceneTable();
        Scenes::Load(CityScene);
        Step();
        ASSERT_EQ(Scenes::ActiveIndex(), CityScene);
        start_ = Time::time;
    }
    void RunUntil(double seconds) {
        while (Time::time - start_ < seconds) Step();
    }
    GameObject& At(std::string_view path) {
        GameObject* o = scene().FindPath(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    bool Shown(std::string_view path) {
        GameObject* o = scene().FindPath(path);
        return o && o->ActiveInHierarchy();
    }
    // A press and release on the middle of a UI element, through the real input path: whatever
    // is drawn on top there takes it.
    void PressAt(std::string_view path) {
        const Vec2 p = At(path).GetComponent<UIRect>()->ScreenRect().Center();
        HeadlessInput::PointerDown(p);
        Step();
        HeadlessInput::PointerUp();
        Step();
    }
    // An entry of the games panel, as a player reaches it: the games button, then the entry.
    void OpenFromGames(std::string_view entry) {
        PressAt("/Canvas/Extras/Games");
        PressAt("/Canvas/Games/Card/" + std::string(entry));
    }
    std::string Message() {
        GameObject& popup = *top().MassageMan;
        if (!popup.ActiveInHierarchy()) return "";
        return kit::TextOf(popup.GetComponent<MassageMan>()->txt_mas.Get());
    }
    TopGameMan& top() { return *scene().FindComponent<TopGameMan>(true); }
    MapMan& map() { return *scene().FindComponent<MapMan>(true); }
    SettingsPanel& settings() { return *scene().FindComponent<SettingsPanel>(true); }

    double start_ = 0;
};

// The daily prize is closed while the welcome-back panel, which came over it, is still up: the
// city stays held until that panel too has been closed.
TEST_F(CityHoldsTest, ClosingOnePanelLeavesTheCityHeldByTheOtherOne) {
    SaveCity(20, 90);
    OpenCity();
    RunUntil(0.5);
    ASSERT_EQ(TopGameMan::GamePlayState, 1);
    OpenFromGames("RewardIcon");
    ASSERT_TRUE(Shown("/Canvas/DailyPrize"));
    RunUntil(BuildingsCollectionMan::kFirstSetAfter + BuildingsCollectionMan::kWelcomeBackAfter + 0.1);
    ASSERT_TRUE(Shown("/Canvas/WelcomeBack"));
    At("/Canvas/DailyPrize/Card/Close").GetComponent<Button>()->Click();
    RunUntil(4);
    EXPECT_FALSE(Shown("/Canvas/DailyPrize"));
    EXPECT_EQ(TopGameMan::GamePlayState, -1);
    PressAt("/Canvas/WelcomeBack/Card/Collect");
    RunUntil(4.5);
    EXPECT_EQ(TopGameMan::GamePlayState, 1);
}

// The glory invitation holds the city: it is dimmed behind the panel, a tap on what the dimmer
// covers (here the way to the small games) says why and opens nothing, and closing the panel
// gives the city back.
TEST_F(CityHoldsTest, TheGloryInvitationLooksModalAndSaysWhyATapWaits) {
    SaveCity(120);
    OpenCity();
    RunUntil(1);
    EXPECT_EQ(TopGameMan::GamePlayState, -1);
    EXPECT_TRUE(Shown("/Canvas/GloryDimmer"));
    PressAt("/Canvas/Extras/Games");
    EXPECT_FALSE(Shown("/Canvas/Games"));
    EXPECT_EQ(Message(), citydata::text::kTapsWait.In(style::Language()));
    // The word after an upgrade comes with the invitation, in front of its dimmer.
    kit::Show(top().gg_Helper, true);
    PressAt("/Canvas/LevelUpHelper/Close");
    EXPECT_FALSE(Shown("/Canvas/LevelUpHelper"));

    PressAt("/Canvas/Glory/Close");
    EXPECT_FALSE(Shown("/Canvas/Glory"));
    EXPECT_FALSE(Shown("/Canvas/GloryDimmer"));
    RunUntil(1.5);
    EXPECT_EQ(TopGameMan::GamePlayState, 1);
    OpenFromGames("ColourGame");
    EXPECT_TRUE(Shown("/Canvas/ColourGamePanel"));
}

// A small game that takes the whole screen puts the city's interface away and brings back just
// what was up; the games panel it was opened from stays closed.
TEST_F(CityHoldsTest, FullScreenSmallGamesPutTheCityInterfaceAway) {
    struct Case {
        const char* name;
        const char* entry;  // its entry in the games panel
        const char* open;   // then the button that opens it (none: the entry does)
        const char* close;  // the game's own way out
        double back;        // seconds from that press until the city's interface is back
    } cases[] = {
        {"the colour game", "ColourGame", nullptr, "/Canvas/ColourGamePanel/Controls/Close", 0.1},
        {"the tunnel", "Tunnel", "/Canvas/TunnelHint/Enter", "/Canvas/TunnelPanel/Controls/Back", 3.1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        SaveCity(20);
        OpenCity();
        RunUntil(4);
        ASSERT_FALSE(Shown("/Canvas/TunnelHint"));
        OpenFromGames(c.entry);
        if (c.open) PressAt(c.open);
        for (const char* part : {"/Canvas/Games", "/Canvas/MenuBar", "/Canvas/Extras", "/Canvas/AreaBar",
                                 "/Canvas/Glory", "/Canvas/TunnelHint"})
            EXPECT_FALSE(Shown(part)) << part;
        EXPECT_TRUE(Shown("/Canvas/TopBar"));  // the balances the game spends and pays
        EXPECT_EQ(TopGameMan::GamePlayState, -1);
        PressAt(c.close);
        RunUntil(4 + 0.1 + c.back);
        for (const char* part :
             {"/Canvas/MenuBar", "/Canvas/Extras", "/Canvas/AreaBar", "/Canvas/Glory", "/Canvas/TopBar"})
            EXPECT_TRUE(Shown(part)) << part;
        // Closed on the way in, they stay closed.
        EXPECT_FALSE(Shown("/Canvas/TunnelHint"));
        EXPECT_FALSE(Shown("/Canvas/Games"));
        EXPECT_EQ(TopGameMan::GamePlayState, 1);
    }
}

// "Not enough money" over the tools panel stands clear of its Close button, and a press there
// while the message shows closes the panel.
TEST_F(CityHoldsTest, AMessageNeverCoversTheButtonThatClosesItsPanel) {
    SaveCity(20);
    OpenCity();
    RunUntil(4);
    top().ShowDefenceDet();
    Step();
    PressAt("/Canvas/DefenceTools/Card/Tools/Tool2/Buy");
    ASSERT_EQ(Message(), style::Text(TextPool::kNotEnoughMoney));
    const Rect message = top().MassageMan->GetComponent<UIRect>()->ScreenRect();
    const Rect close = At("/Canvas/DefenceTools/Card/Close").GetComponent<UIRect>()->ScreenRect();
    const bool overlap = message.x < close.x + close.width && close.x < message.x + message.width &&
                         message.y < close.y + close.height && close.y < message.y + message.height;
    EXPECT_FALSE(overlap);
    PressAt("/Canvas/DefenceTools/Card/Close");
    EXPECT_FALSE(Shown("/Canvas/DefenceTools"));
    // With no panel in front, the message is back in its own place at the bottom.
    top().Massaging(TextPool::kNotEnoughMoney);
    EXPECT_LT(top().MassageMan->GetComponent<UIRect>()->ScreenRect().Center().y, 360);
}

// A bought tool is the player's: after the free rounds were chosen it says "Use", has no price,
// and is chosen again for nothing.
TEST_F(CityHoldsTest, ABoughtDefenceToolOffersUseForNothing) {
    SaveCity(20);
    *SaveAndLoad::Find("money") = "2000";
    SaveAndLoad::SaveByName("money");
    OpenCity();
    RunUntil(4);
    top().ShowDefenceDet();
    PressAt("/Canvas/DefenceTools/Card/Tools/Tool1/Buy");
    PressAt("/Canvas/DefenceTools/Card/Tools/Tool0/Buy");
    ASSERT_EQ(SaveAndLoad::DefToolNumber.value_or(""), "0");
    EXPECT_TRUE(Shown("/Canvas/DefenceTools/Card/Tools/Tool1/Buy"));
    EXPECT_FALSE(Shown("/Canvas/DefenceTools/Card/Tools/Tool1/Price"));
    EXPECT_EQ(kit::TextOf(&At("/Canvas/DefenceTools/Card/Tools/Tool1/Buy")),
              citydefence::text::kTake.In(style::Language()));
    EXPECT_EQ(kit::TextOf(&At("/Canvas/DefenceTools/Card/Tools/Tool2/Buy")),
              citydefence::text::kBuy.In(style::Language()));
    PressAt("/Canvas/DefenceTools/Card/Tools/Tool1/Buy");
    EXPECT_EQ(SaveAndLoad::DefToolNumber.value_or(""), "1");
    EXPECT_EQ(SaveAndLoad::money.value_or(""), "0");
}

// A raid is settled only by its own outcome: back asks first (and the raid waits), the language
// is refused while it is fought, leaving loses it; then the lost card is the one panel of the
// outcome, modal, and only its button goes on from it.
TEST_F(CityHoldsTest, ARaidIsSettledOnlyByItsOwnOutcome) {
    SaveCity(20);
    OpenCity();
    RunUntil(4);
    const int language = style::Language();
    scene().FindComponent<BuildingsCollectionMan>(true)->SetAllDataDescEventDefence();
    map().ExpPos = 5;
    map().DefenceEvent();
    RunUntil(8);
    EventMan& raid = *map().EventObject[map().ExpType]->GetComponent<EventMan>();

    AppShell::RequestBack();
    Step();
    ASSERT_TRUE(Shown("/SettingsCanvas/LeaveBattle"));
    const float left = raid.timer;
    EXPECT_EQ(kit::TextOf(&At("/SettingsCanvas/LeaveBattle/Card/Cost")),
              citydata::text::kLeaveRaid.In(style::Language()));
    Run(5);
    EXPECT_FLOAT_EQ(raid.timer, left);  // the raid waits for the answer
    PressAt("/SettingsCanvas/LeaveBattle/Card/Settings");
    settings().SetLanguage((language + 1) % 3);
    Step();
    EXPECT_EQ(style::Language(), language);
    EXPECT_TRUE(Shown("/SettingsCanvas/Settings/Card/LanguageNotice"));
    PressAt("/SettingsCanvas/Settings/Card/Close");
    Run(1);
    EXPECT_LT(raid.timer, left);  // and goes on once answered

    PressAt("/SettingsCanvas/SettingsButton");
    ASSERT_TRUE(Shown("/SettingsCanvas/LeaveBattle"));
    PressAt("/SettingsCanvas/LeaveBattle/Card/Leave");
    EXPECT_FALSE(raid.gameObject().activeSelf());
    EXPECT_TRUE(Shown("/Canvas/RaidLost"));
    EXPECT_EQ(SaveAndLoad::buildings_levels->substr(10, 2), "0,");  // building 5 fell

    // The outcome: one modal panel, nothing live behind or above it but its own button.
    Step();
    EXPECT_FALSE(Shown("/SettingsCanvas/SettingsButton"));
    const Vec3 target = map().target;  // the demolished building's site
    PressAt("/Canvas/AreaBar/Area4");
    EXPECT_TRUE(map().target == target);
    AppShell::RequestBack();
    Step();
    EXPECT_TRUE(Shown("/Canvas/RaidLost"));
    settings().SetLanguage((language + 1) % 3);
    EXPECT_EQ(style::Language(), language);
    EXPECT_EQ(TopGameMan::GamePlayState, -1);
    PressAt("/Canvas/RaidLost/Card/Close");
    EXPECT_FALSE(Shown("/Canvas/RaidLost"));
    // The demolition still plays out: the way into a small game is told why it waits.
    Run(0.5);
    OpenFromGames("ColourGame");
    EXPECT_FALSE(Shown("/Canvas/ColourGamePanel"));
    EXPECT_EQ(Message(), citydata::text::kBlastSettling.In(style::Language()));
    RunUntil(60);  // the demolition has played out
    EXPECT_EQ(TopGameMan::GamePlayState, 1);
    EXPECT_TRUE(Shown("/SettingsCanvas/SettingsButton"));
    PressAt("/Canvas/AreaBar/Area4");  // the city's buttons answer again
    RunUntil(62);
    EXPECT_EQ(map().shownArea, 4);
}

}  // namespace
