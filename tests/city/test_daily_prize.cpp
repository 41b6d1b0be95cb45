// The daily prize in the real city scene: which view an opening shows for the saved days and the
// clock, what a claim pays and writes, a streak over consecutive days, the clock moved back and
// forth, the end of the prize list, and the panel's way in and out and its layout.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "EngineFixture.h"
#include "city/BuildAndDailyPrizeMan.h"
#include "city/TopGameMan.h"
#include "city/smallgames_data.h"
#include "game/SceneTable.h"
#include "navigation/SceneIndex.h"
#include "platform/core/Time.h"
#include "platform/device/Prefs.h"
#include "platform/device/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"
#include "scenekit/SceneStyle.h"
#include "state/SaveAndLoad.h"

using namespace sg;

namespace {

class DailyPrizeTest : public sgtest::EngineFixture {
  protected:
    // A city that has been played, with 20 glory and no daily prize taken yet.
    static void SaveCity() {
        std::string levels = "1";
        for (int i = 1; i < 62; ++i) levels += ",0";
        const std::pair<const char*, const char*> values[] = {
            {"wordGameLevel", "0"},
            {"buildings_levels", levels.c_str()},
            {"buildings_collects", "14,10,30"},
            {"money", "1000"},
            {"gold", "4"},
            {"glory", "20"},
            {"energy", "100"},
            {"energy_timer", "14"},
            {"level", "0"},
            {"exp", "0"},
            {"HelperState", "1"},
            {"Scores", "0"},
        };
        for (const auto& [name, value] : values) Put(name, value);
    }
    static void Put(std::string_view name, std::optional<std::string> value) {
        *SaveAndLoad::Find(name) = std::move(value);
        if (*SaveAndLoad::Find(name)) SaveAndLoad::SaveByName(name);
    }
    // The text in a value's file; the value in memory is left as it was.
    static std::optional<std::string> OnDisk(std::string_view name) {
        const std::optional<std::string> kept = *SaveAndLoad::Find(name);
        SaveAndLoad::Find(name)->reset();
        SaveAndLoad::LoadByName(name);
        std::optional<std::string> disk = *SaveAndLoad::Find(name);
        *SaveAndLoad::Find(name) = kept;
        return disk;
    }
    static int Glory() {
        auto g = OnDisk("glory");
        return g ? std::stoi(*g) : 0;
    }

    void OpenCity() {
        RegisterSceneTable();
        Scenes::Load(CityScene);
        Step();
        ASSERT_EQ(Scenes::ActiveIndex(), CityScene);
    }
    void RunFor(double seconds) {
        const double end = Time::time + seconds;
        while (Time::time < end) Step();
    }
    BuildAndDailyPrizeMan& prize() { return *scene().FindComponent<BuildAndDailyPrizeMan>(true); }
    TopGameMan& top() { return *scene().FindComponent<TopGameMan>(true); }
    // The way in, as a player takes it: the games panel, then its daily prize entry.
    void OpenPanel() {
        ASSERT_TRUE(Find("/Canvas/Extras/Games")->GetComponent<Button>()->Click());
        ASSERT_TRUE(top().gg_ic_reward->GetComponent<Button>()->Click());
    }
    void ClosePanel() { ASSERT_TRUE(Find("/Canvas/DailyPrize/Card/Close")->GetComponent<Button>()->Click()); }
    void Reopen() {
        ClosePanel();
        OpenPanel();
    }
    GameObject* Find(std::string_view path) { return scene().FindPath(path); }
    static std::string TextOf(const GameObject* o) {
        const Text* t = o ? o->GetComponentInChildren<Text>(true) : nullptr;
        return t ? t->text : "<no text>";
    }
    bool ClaimShown() { return prize().gg_readyPrize->activeSelf(); }
    // The day number of the view in front.
    std::string DayText() {
        return ClaimShown() ? TextOf(prize().gg_readyPrize->GetChild(1))
                            : TextOf(prize().gg_progress->GetChild(2));
    }
    int TakenMarks() {
        int n = 0;
        for (const ObjectRef& tile : prize().gg_rewardListByDay) n += tile->GetChild(3)->activeSelf();
        return n;
    }
    int PiecesShown() {
        int n = 0;
        for (const ObjectRef& piece : prize().gg_buildingAfterRew) n += piece->activeSelf();
        return n;
    }
    static void KeepFullDate(int yyyymmdd) {
        if (yyyymmdd) Prefs::SetInt(BuildAndDailyPrizeMan::kFullDateKey, yyyymmdd);
    }
    static int Prize(int index) { return smalldata::DailyPrizes()[index]; }
};

TEST_F(DailyPrizeTest, TheOpeningOffersWhatTheSavedDaysAndTheClockAllow) {
    const int last = static_cast<int>(smalldata::DailyPrizes().size()) - 1;
    struct Case {
        const char* name;
        std::optional<std::string> timer, streak;
        int lastDate;  // the full date of the last claim, yyyyMMdd; 0: none kept (an older save)
        DateTime today;
        bool claim;  // the claim view is in front (and a claim pays)
        int day;     // the day the view names
        int prize;   // the index of the prize the claim pays
        int taken;   // the tiles marked taken (and building pieces shown)
    } cases[] = {
        {"fresh install", std::nullopt, std::nullopt, 0, {2026, 3, 14, 10}, true, 1, 0, 0},
        {"claimed today", "14", "2", 20260314, {2026, 3, 14, 10}, false, 3, 0, 2},
        {"the next day", "13", "2", 20260313, {2026, 3, 14, 10}, true, 3, 2, 2},
        {"a missed day starts again", "12", "3", 20260312, {2026, 3, 14, 10}, true, 1, 0, 0},
        {"the clock moved back", "20", "4", 20260320, {2026, 3, 14, 10}, false, 5, 0, 4},
        {"across a month's end", "28", "5", 20260228, {2026, 3, 1, 10}, true, 6, 5, 5},
        {"the 31st then the 1st", "31", "5", 20260131, {2026, 2, 1, 10}, true, 6, 5, 5},
        {"the same day a month later", "14", "2", 20260214, {2026, 3, 14, 10}, true, 1, 0, 0},
        {"the next day of the next month", "13", "2", 20260213, {2026, 3, 14, 10}, true, 1, 0, 0},
        {"older save: the next day of the month", "13", "2", 0, {2026, 3, 14, 10}, true, 3, 2, 2},
        {"older save: the same day of the month", "14", "2", 0, {2026, 3, 14, 10}, false, 3, 0, 2},
        {"older save: the 31st then the 1st", "31", "2", 0, {2026, 4, 1, 10}, true, 1, 0, 0},
        {"a full date that is not the saved day", "13", "2", 20260301, {2026, 3, 14, 10}, true, 3, 2, 2},
        {"the last prize of the list", "13", "6", 20260313, {2026, 3, 14, 10}, true, 7, last, 6},
        {"past the list", "13", "7", 20260313, {2026, 3, 14, 10}, true, 8, last, 7},
        {"far past the list", "13", "40", 20260313, {2026, 3, 14, 10}, true, 41, last, 7},
        {"streak lost, day kept", "13", std::nullopt, 20260313, {2026, 3, 14, 10}, true, 1, 0, 0},
        {"streak not a number", "13", "many", 20260313, {2026, 3, 14, 10}, true, 1, 0, 0},
        {"negative streak", "13", "-3", 20260313, {2026, 3, 14, 10}, true, 1, 0, 0},
        {"day not a number", "x", "3", 0, {2026, 3, 14, 10}, true, 1, 0, 0},
        {"day beyond a month", "40", "3", 0, {2026, 3, 14, 10}, true, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewInstall();
        Clock::Set(c.today);
        SaveCity();
        Put("DailyRewTimer", c.timer);
        Put("DailyRewNumber", c.streak);
        KeepFullDate(c.lastDate);
        OpenCity();
        OpenPanel();
        ASSERT_TRUE(Find("/Canvas/DailyPrize")->activeSelf());

        EXPECT_EQ(ClaimShown(), c.claim);
        EXPECT_EQ(prize().gg_progress->activeSelf(), !c.claim);
        EXPECT_EQ(DayText(), style::Digits(std::to_string(c.day)));
        if (c.claim) {
            EXPECT_EQ(TextOf(prize().gg_readyPrize->GetChild(3)),
                      style::Digits(std::to_string(Prize(c.prize))));
        }
        EXPECT_EQ(TakenMarks(), c.taken);
        EXPECT_EQ(PiecesShown(), c.taken);
        // Looking is free: the files stay as they were until a claim.
        EXPECT_EQ(OnDisk("DailyRewTimer"), c.timer);
        EXPECT_EQ(OnDisk("DailyRewNumber"), c.streak);

        prize().GetYourPrize();
        EXPECT_EQ(Glory(), 20 + (c.claim ? Prize(c.prize) : 0));
        EXPECT_EQ(OnDisk("DailyRewTimer"), c.claim ? std::to_string(c.today.day) : c.timer);
        EXPECT_EQ(OnDisk("DailyRewNumber"),
                  c.claim ? std::optional<std::string>(std::to_string(c.day)) : c.streak);
        if (c.claim) {
            // The claim shows the day taken and the waiting view for the next one.
            EXPECT_FALSE(ClaimShown());
            EXPECT_EQ(DayText(), style::Digits(std::to_string(c.day + 1)));
            EXPECT_EQ(TakenMarks(), std::min<int>(c.day, last + 1));
            EXPECT_TRUE(prize().gg_prizeShow->activeSelf());
            EXPECT_EQ(Prefs::GetInt(BuildAndDailyPrizeMan::kFullDateKey),
                      c.today.year * 10000 + c.today.month * 100 + c.today.day);
        }
    }
}

TEST_F(DailyPrizeTest, TilesTellTheTakenTheDueAndTheNextDaysApart) {
    Clock::Set({2026, 3, 14, 10});
    SaveCity();
    Put("DailyRewTimer", "13");
    Put("DailyRewNumber", "2");
    KeepFullDate(20260313);
    OpenCity();
    OpenPanel();
    auto color = [&](int day) { return prize().gg_rewardListByDay[day]->GetComponent<Image>()->color; };
    EXPECT_EQ(color(0), smalldata::kTileTaken);
    EXPECT_EQ(color(1), smalldata::kTileTaken);
    EXPECT_EQ(color(2), smalldata::kTileToday);
    EXPECT_EQ(color(3), smalldata::kTileLater);
    prize().GetYourPrize();
    EXPECT_EQ(color(2), smalldata::kTileTaken);
    EXPECT_EQ(color(3), smalldata::kTileNext);
    EXPECT_EQ(color(4), smalldata::kTileLater);
}

TEST_F(DailyPrizeTest, ConsecutiveDaysPayTheRisingPrizesAndTheClockCannotBeWoundForMore) {
    Clock::Set({2026, 3, 5, 12});
    SaveCity();
    OpenCity();
    OpenPanel();
    prize().GetYourPrize();
    EXPECT_EQ(Glory(), 20 + Prize(0));
    // The waiting view at 12 o'clock: the day bar shows the hour over 24.01 hours.
    const GameObject* fill = prize().gg_progress->GetChild(0)->GetChild(0)->GetChild(1);
    EXPECT_NEAR(fill->GetComponent<Image>()->fillAmount(), 12 / 24.01f, 1e-6f);
    EXPECT_EQ(TextOf(prize().gg_progress->GetChild(1)), style::Digits("49.97918%"));

    // The same day twice: the second press and a second opening pay nothing.
    prize().GetYourPrize();
    Reopen();
    EXPECT_FALSE(ClaimShown());
    prize().GetYourPrize();
    EXPECT_EQ(Glory(), 20 + Prize(0));

    // The next day, in a new start of the game: day 2.
    Restart();
    Clock::Set({2026, 3, 6, 9});
    OpenCity();
    OpenPanel();
    ASSERT_TRUE(ClaimShown());
    EXPECT_EQ(DayText(), style::Digits("2"));
    prize().GetYourPrize();
    EXPECT_EQ(Glory(), 20 + Prize(0) + Prize(1));

    // The clock put back and forth: the 8th breaks the streak and pays the first prize again,
    // but going back to the 6th and forward to the 8th pays nothing more.
    const int before = Glory();
    const DateTime wound[] = {{2026, 3, 8, 9}, {2026, 3, 6, 9}, {2026, 3, 5, 9}, {2026, 3, 8, 9}};
    for (const DateTime& t : wound) {
        Clock::Set(t);
        Reopen();
        prize().GetYourPrize();
    }
    EXPECT_EQ(Glory(), before + Prize(0));
    EXPECT_EQ(OnDisk("DailyRewNumber"), "1");
    EXPECT_EQ(OnDisk("DailyRewTimer"), "8");
}

TEST_F(DailyPrizeTest, TheIconOpensThePanelWhichHoldsTheCityUntilItCloses) {
    Clock::Set({2026, 3, 14, 10, 30});
    SaveCity();
    OpenCity();
    RunFor(0.5);
    ASSERT_EQ(TopGameMan::GamePlayState, 1);
    EXPECT_FALSE(Find("/Canvas/DailyPrize")->activeSelf());
    OpenPanel();
    EXPECT_TRUE(Find("/Canvas/DailyPrize")->activeSelf());
    EXPECT_EQ(TopGameMan::GamePlayState, -1);

    // The claim shows the new glory on the panel and on the top bar.
    Find("/Canvas/DailyPrize/Card/Views/ReadyPrize/Claim")->GetComponent<Button>()->Click();
    const std::string glory = std::to_string(20 + Prize(0));
    EXPECT_EQ(TextOf(prize().gg_gloryNum01.Get()), style::Digits(glory));
    EXPECT_EQ(TextOf(prize().gg_gloryNum02.Get()), style::Digits(glory));
    EXPECT_EQ(TextOf(top().txt_gloryNumber.Get()), style::Digits(glory));
    EXPECT_EQ(TextOf(prize().gg_prizeShow->FindChild("Amount")),
              style::Digits("+" + std::to_string(Prize(0))));
    RunFor(3.9);
    EXPECT_TRUE(prize().gg_prizeShow->activeSelf());
    RunFor(0.2);
    EXPECT_FALSE(prize().gg_prizeShow->activeSelf());

    ClosePanel();
    EXPECT_FALSE(Find("/Canvas/DailyPrize")->activeSelf());
    EXPECT_EQ(TopGameMan::GamePlayState, -1);  // the closing tap does not reach the city
    RunFor(0.25);
    EXPECT_EQ(TopGameMan::GamePlayState, 1);
}

TEST_F(DailyPrizeTest, TheDaysStandInOneRowFromTheStartOfTheLine) {
    for (const char* lang : {"fa", "en"}) {
        SCOPED_TRACE(lang);
        NewInstall();
        Settings::Override("lang", lang);
        SaveCity();
        OpenCity();
        OpenPanel();
        const Rect card = Find("/Canvas/DailyPrize/Card")->GetComponent<UIRect>()->ScreenRect();
        const auto& tiles = prize().gg_rewardListByDay;
        ASSERT_EQ(tiles.size(), smalldata::DailyPrizes().size());
        ASSERT_EQ(prize().gg_buildingAfterRew.size(), smalldata::DailyPrizes().size());
        const bool rtl = std::string(lang) == "fa";
        for (size_t k = 0; k < tiles.size(); ++k) {
            const Rect r = tiles[k]->GetComponent<UIRect>()->ScreenRect();
            EXPECT_GE(r.Min().x, card.Min().x);
            EXPECT_LE(r.Max().x, card.Max().x);
            if (k == 0) continue;
            const Rect before = tiles[k - 1]->GetComponent<UIRect>()->ScreenRect();
            EXPECT_FLOAT_EQ(r.Min().y, before.Min().y);
            // Day k+1 follows day k in the reading direction, without touching it.
            if (rtl)
                EXPECT_LT(r.Max().x, before.Min().x);
            else
                EXPECT_GT(r.Min().x, before.Max().x);
        }
        // The views, the building and the buttons are inside the card, under the row of days.
        const float rowBottom = tiles[0]->GetComponent<UIRect>()->ScreenRect().Min().y;
        for (const char* path : {"/Canvas/DailyPrize/Card/Views", "/Canvas/DailyPrize/Card/Building",
                                 "/Canvas/DailyPrize/Card/Close", "/Canvas/DailyPrize/Card/Store"}) {
            SCOPED_TRACE(path);
            const Rect r = Find(path)->GetComponent<UIRect>()->ScreenRect();
            EXPECT_GE(r.Min().x, card.Min().x);
            EXPECT_LE(r.Max().x, card.Max().x);
            EXPECT_GE(r.Min().y, card.Min().y);
            EXPECT_LT(r.Max().y, rowBottom);
        }
    }
}

}  // namespace
