// The income collector on a small city: the minutes away by the welcome-back rules, the payment
// worked out once when the collection begins, the minute payments, and which visits earn.
#include <gtest/gtest.h>

#include "CityFixture.h"
#include "platform/base/Log.h"
#include "scenekit/SceneStyle.h"
#include "state/SaveAndLoad.h"

using namespace sg;
using namespace citytest;

namespace {

// Checks what the city pays for time away and for time spent open. One test feeds stamps straight
// to MinutesAway; the others open a city whose stamp, levels and money are already on disk. The
// collector fixes the minutes away soon after the opening, shows the welcome-back panel at about 3
// s and makes its first minute payment at 61 s. Both kinds of payment end in the same saved money,
// so the tests compare exact balances, starting from 1000 unless they set another.
class CityIncomeTest : public CityTest {
  protected:
    // Counts exact matches, because a payment made through FirstCollect(7) logs "money gett 0" and
    // must stay out of the total.
    int MinutePayments() {
        int n = 0;
        for (const std::string& l : Log::Lines()) n += l == "money gett 1";
        return n;
    }
};

// Month, year and seconds stay fixed so that the cases differ by day and time; the case that
// crosses into another month builds its own DateTime.
DateTime At(int day, int hour, int minute) {
    return DateTime{2026, 3, day, hour, minute, 0};
}

// On the same day number the result is the clock difference held between 0 and 180: 11:30 less
// 10:00 gives 90, and 15 hours give 180. A different day number gives the full 180 whatever the
// hours, so two minutes across midnight count as 180. The stamp carries no month, which is why the
// 5th of the next month at 11:00 gives 60. A stamp that does not parse gives 0.
TEST(CityMinutesAway, CountsTheDayOfMonthThenHoursAndMinutesUpToTheCap) {
    struct Case {
        const char* name;
        std::optional<std::string> stamp;
        DateTime now;
        int minutes;
    } cases[] = {
        {"10:00 to 11:30 the same day", "5,10,0", At(5, 11, 30), 90},
        {"08:00 to 23:00 is over the cap", "5,8,0", At(5, 23, 0), 180},
        {"exactly three hours", "5,8,0", At(5, 11, 0), 180},
        {"23:59 to 00:01 the next day", "5,23,59", At(6, 0, 1), 180},
        {"the 5th of next month, later hour", "5,10,0", DateTime{2026, 4, 5, 11, 0, 0}, 60},
        {"the clock moved back the same day", "5,11,0", At(5, 10, 0), 0},
        {"the clock moved back a day", "6,11,0", At(5, 10, 0), 180},
        {"collected this minute", "5,10,0", At(5, 10, 0), 0},
        {"absent", std::nullopt, At(5, 10, 0), 0},
        {"empty", "", At(5, 10, 0), 0},
        {"two numbers", "7,9", At(7, 10, 0), 0},
        {"four numbers", "7,9,5,1", At(7, 10, 0), 0},
        {"words", "yesterday", At(7, 10, 0), 0},
        {"an hour out of range", "7,25,0", At(7, 10, 0), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BuildingsCollectionMan::MinutesAway(c.stamp, c.now), c.minutes);
    }
}

TEST_F(CityIncomeTest, WelcomeBackPaysTheTimeAwayWhenEverItIsPressed) {
    // Away 90 minutes with one building earning 5 a minute; the minute payment at 61 s pays 5 too.
    for (double pressAt : {5.0, 70.0}) {
        // One press comes before the minute payment and one after it. That payment writes a new
        // stamp, so at 70 s the 90 minutes can no longer be worked out from the disk; the figure
        // kept from the start must be used.
        SCOPED_TRACE(pressAt);
        Restart();
        SaveCity();
        Put("buildings_levels", Levels({1}));
        Put("buildings_collects", "14,9,0");
        OpenCity();
        RunUntil(3.05);
        EXPECT_TRUE(welcomeBack().activeSelf());
        EXPECT_EQ(TopGameMan::GamePlayState, -1);
        RunUntil(pressAt);
        collector().ReturnBuildingsCollection();
        EXPECT_TRUE(Log::Contains("cal : 90"));
        EXPECT_FALSE(welcomeBack().activeSelf());
        RunFor(0.25);
        EXPECT_EQ(TopGameMan::GamePlayState, 1);
        // Stopping at 75 s puts one minute payment, and not the second at 121 s, into both
        // balances.
        RunUntil(75);
        EXPECT_EQ(OnDisk("money"), "1455");  // 1000 + 90 x 5 + 5
        EXPECT_EQ(TextOf(top().txt_money), style::Digits("1455"));
    }
}

TEST_F(CityIncomeTest, StampAtTheStartDecidesThePayment) {
    // The clock stands at 10:30 on the 14th; building 0 (level 2) earns 5 x 2 a minute.
    struct Case {
        const char* name;
        std::optional<std::string> stamp;
        int minutes;
        const char* log;  // nullptr: no complaint
    } cases[] = {
        {"an hour and a half", "14,9,0", 90, nullptr},
        {"over the cap", "14,6,0", 180, nullptr},
        {"another day", "13,10,30", 180, nullptr},
        {"the clock moved back", "14,11,0", 0, "later than now"},
        {"absent", std::nullopt, 0, "is not day,hour,minute"},
        {"empty", "", 0, "is not day,hour,minute"},
        {"two numbers", "14,9", 0, "is not day,hour,minute"},
        {"garbage", "x,y,z", 0, "is not day,hour,minute"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        SaveCity();
        Put("buildings_levels", Levels({2}));
        Put("buildings_collects", c.stamp);
        OpenCity();
        // The minutes away are settled by about one second, before the panel appears.
        RunUntil(1.05);
        EXPECT_EQ(collector().awayMinutes, c.minutes);
        if (c.log) {
            EXPECT_TRUE(Log::Contains(c.log));
        }
        // The new stamp is checked for unreadable ones, not for the one that is later than now.
        if (c.log && std::string(c.log) == "is not day,hour,minute") {
            EXPECT_EQ(OnDisk("buildings_collects"), "14,10,30");  // a fresh stamp to count from
        }
        collector().ReturnBuildingsCollection();
        // Two levels at 5 make 10 a minute: 90 minutes bring 1900, 180 bring 2800, and 0 leaves
        // 1000.
        EXPECT_EQ(OnDisk("money"), std::to_string(1000 + c.minutes * 10));
        collector().ReturnBuildingsCollection();  // a second press pays nothing more
        EXPECT_EQ(OnDisk("money"), std::to_string(1000 + c.minutes * 10));
    }
}

TEST_F(CityIncomeTest, SavedCityEarnsWhateverTheGloryNewGameDoesNot) {
    struct Case {
        const char* name;
        bool saved;
        std::string glory;
        bool earns;
    } cases[] = {
        {"saved city, glory 20", true, "20", true},
        // The glory invitation holds GamePlayState at -1 from 0.4 s, before the collection begins.
        {"saved city, glory 120", true, "120", true},
        {"new game", false, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        if (c.saved) {
            SaveCity();
            Put("glory", c.glory);
            Put("buildings_levels", Levels({1}));
            Put("buildings_collects", "14,9,0");
        }
        // Without SaveCity this opening is a new game, which gets neither the panel nor the minute
        // payments.
        OpenCity();
        RunUntil(3.05);
        EXPECT_EQ(welcomeBack().activeSelf(), c.earns);
        // 60.9 and 61.1 bracket the first payment; the second follows 60 s later. The city with
        // glory 120 is paid too, so the payments must not wait for GamePlayState to be 1.
        RunUntil(60.9);
        EXPECT_EQ(MinutePayments(), 0);
        RunUntil(61.1);
        EXPECT_EQ(MinutePayments(), c.earns ? 1 : 0);
        RunUntil(121.1);
        EXPECT_EQ(MinutePayments(), c.earns ? 2 : 0);
        if (c.saved) {
            EXPECT_EQ(OnDisk("money"), "1010");  // two minutes of 5, the panel still unanswered
        }
    }
}

TEST_F(CityIncomeTest, CityWithNothingBuiltShowsNoWelcomeBack) {
    SaveCity();
    Put("buildings_collects", "14,9,0");
    OpenCity();
    RunUntil(3.5);
    EXPECT_FALSE(welcomeBack().activeSelf());
    EXPECT_EQ(TopGameMan::GamePlayState, 1);
    EXPECT_FLOAT_EQ(collector().IncomePerMinute(), 0);
    RunUntil(61.1);
    // The payment still runs and logs with nothing built, but it adds 0, so the balance stays at
    // 1000.
    EXPECT_EQ(MinutePayments(), 1);
    EXPECT_EQ(OnDisk("money"), "1000");
}

TEST_F(CityIncomeTest, MinutePaymentRestampsAndShowsTheEffectOutsideTheRewardGame) {
    struct Case {
        bool inReward;
        bool effect;
    } cases[] = {{false, true}, {true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inReward);
        Restart();
        buildingData[0].income = 2.5f;
        buildingData[1].income = 7;
        SaveCity();
        Put("buildings_levels", Levels({2, 1}));
        OpenCity();
        top().IsInReward = c.inReward;
        Clock::AdvanceReal(120);  // the stamp shows the time of the payment
        // Called directly so that one payment is measured: 2.5 x 2 + 7 x 1 = 12. The clock moved
        // 120 s on from 10:30, hence the stamp 14,10,32.
        collector().EveryMinCollect();
        EXPECT_EQ(OnDisk("money"), "1012");
        EXPECT_EQ(OnDisk("buildings_collects"), "14,10,32");
        EXPECT_EQ(TextOf(top().txt_money), style::Digits("1012"));
        EXPECT_EQ(top().gg_money->GetChild(0)->activeSelf(), c.effect);
    }
}

TEST_F(CityIncomeTest, PayingSeveralMinutesMultipliesEachBuilding) {
    buildingData[0].income = 0.5f;
    buildingData[2].income = 3;
    SaveCity();
    Put("buildings_levels", Levels({3, 0, 2}));
    Put("money", "10.25");
    OpenCity();
    // Building 1 is at level 0 and adds nothing. The fractions must survive the save, as 10.25 +
    // 10.5 + 42 = 62.75.
    collector().FirstCollect(7);
    EXPECT_EQ(OnDisk("money"), "62.75");  // 10.25 + 0.5 x 3 x 7 + 3 x 2 x 7
    EXPECT_TRUE(Log::Contains("money gett 0"));
}

}  // namespace
