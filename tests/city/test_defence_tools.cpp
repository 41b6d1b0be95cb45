// The city's defence tools (the tools panel, the tool in use and buying a tool), its random
// defence opening, the tap targets over the city with their spawner, and the small effect
// components, on the small city of CityFixture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CityFixture.h"
#include "FixtureBits.h"
#include "city/AnimsResCode.h"
#include "city/CityHelpers.h"
#include "city/EnemyEasy_Man.h"
#include "city/Enemy_Easy01.h"
#include "city/FirstLoadingInMap.h"
#include "city/ResAnimMan.h"
#include "platform/base/Log.h"
#include "platform/core/Time.h"
#include "platform/device/Prefs.h"
#include "platform/device/Random.h"
#include "platform/media/AudioClip.h"
#include "platform/media/AudioSource.h"
#include "platform/ui/Image.h"
#include "scenekit/MassageMan.h"
#include "scenekit/SceneStyle.h"
#include "scenekit/TextPool.h"
#include "state/SaveAndLoad.h"

using namespace sg;
using namespace citytest;
using sgtest::Child;
using sgtest::Root;

namespace {

// The object has to be set and to carry an Image: neither pointer is checked, so a bar built
// without one would crash the test, not fail it.
float Fill(const ObjectRef& obj) {
    return obj->GetComponent<Image>()->fillAmount();
}

// The lists filled here run in parallel: index k in the buttons, the prices, the marks and the
// items is tool k, the same number that BuyDefenceTool takes and DefToolNumber keeps. A new tool
// therefore needs an entry in each of them.
class DefenceToolsTest : public CityTest {
  protected:
    // Opens a played city with `money` and gives it a tools panel: item k has its looks, the buy
    // button, the price and the "in use" mark (hidden); item 0 carries the purchase sound.
    // `owned`: the best tool bought, as the preferences keep it beside the tool in use.
    void OpenWithStore(std::optional<std::string> money, std::optional<std::string> tool,
                       std::vector<int> prices = {0, 2000, 5000, 12000}, std::optional<int> owned = {}) {
        AudioClips::Register("coin", 0.4f);
        SaveCity();
        // Put over the saved city and before OpenCity, so that the city starts from these values.
        // A nullopt stands for a value that was never saved, which the tests tell apart from an
        // empty one.
        Put("money", std::move(money));
        Put("DefToolNumber", std::move(tool));
        // Left out, the preference is not touched. A test can then reopen the store on what an
        // earlier purchase left there, or let the best tool follow from the tool in use.
        if (owned) Prefs::SetInt(TopGameMan::kOwnedToolKey, *owned);
        OpenCity();
        // The panel starts hidden, so a panel seen on screen later was put there by
        // ShowDefenceDet.
        GameObject& panel = Root(scene(), "ToolsPanel", false);
        for (size_t k = 0; k < prices.size(); ++k) {
            GameObject& item = Child(panel, "Tool" + std::to_string(k));
            for (const char* part : {"Round", "Name", "About", "Power"}) Child(item, part);
            // The references go in at the same turn of the loop, which keeps index k the same tool
            // in each list.
            top().gg_defToolsBuy.emplace_back(&Child(item, "Buy"));
            top().gg_defToolsPrice.emplace_back(&Child(item, "Price"));
            top().gg_defToolsMark.emplace_back(&Child(item, "InUse", false));
            top().gg_defToolsStore.emplace_back(&item);
        }
        // The sound sits on item 0, and PurchaseSound() looks for it there whichever tool is
        // bought.
        auto* sound = panel.GetChild(0)->AddComponent<AudioSource>();
        sound->clip = "coin";
        // Showing the panel must not start the sound, or the refused purchases, which expect
        // silence after the panel was opened, could not be told from the paid ones.
        sound->playOnAwake = false;
        top().gg_defDet = &panel;
        // The number of prices is the number of tools: with the four default prices the valid
        // tools are 0 to 3, so 4 and -1 are refused.
        top().gg_defToolsStore_Cost = prices;
    }

    // Each item as three marks: B its buy button shown, P its price, M its "in use" mark.
    std::vector<std::string> ItemMarks() {
        // Reads each part's own flag and not whether its parents are shown, so the marks do not
        // depend on the panel being open. A tool on offer reads "BP-", the one in use "--M", a
        // retired one "---".
        std::vector<std::string> out;
        for (size_t k = 0; k < top().gg_defToolsStore.size(); ++k) {
            std::string s;
            s += top().gg_defToolsBuy[k]->activeSelf() ? 'B' : '-';
            s += top().gg_defToolsPrice[k]->activeSelf() ? 'P' : '-';
            s += top().gg_defToolsMark[k]->activeSelf() ? 'M' : '-';
            out.push_back(s);
        }
        return out;
    }
    AudioSource& PurchaseSound() { return *top().gg_defToolsStore[0]->GetComponent<AudioSource>(); }
};

using Marks = std::vector<std::string>;

// --- The tool in use ----------------------------------------------------------------------------

TEST_F(DefenceToolsTest, OpeningThePanelMarksTheToolInUseAndRetiresTheOnesBelowIt) {
    // No best tool is given here, so it follows from the tool in use. The tools between the free
    // one and that one lose both button and price: with tool 3 in use, items 1 and 2 read "---",
    // while item 0 stays on offer. A number outside the store or an unreadable one counts as tool
    // 0.
    struct Case {
        const char* name;
        std::optional<std::string> saved;
        std::optional<std::string> savedAfter;
        Marks items;
        bool logged;
    } cases[] = {
        {"never chosen: tool 0, and 0 is written", std::nullopt, "0", {"--M", "BP-", "BP-", "BP-"}, false},
        {"empty: the same", "", "0", {"--M", "BP-", "BP-", "BP-"}, false},
        {"tool 0", "0", "0", {"--M", "BP-", "BP-", "BP-"}, false},
        {"tool 1: nothing retired", "1", "1", {"BP-", "--M", "BP-", "BP-"}, false},
        {"tool 2 retires tool 1", "2", "2", {"BP-", "---", "--M", "BP-"}, false},
        {"tool 3 retires tools 1 and 2", "3", "3", {"BP-", "---", "---", "--M"}, false},
        {"beyond the store: tool 0, the file kept", "7", "7", {"--M", "BP-", "BP-", "BP-"}, true},
        {"below zero: tool 0", "-1", "-1", {"--M", "BP-", "BP-", "BP-"}, true},
        {"not a number: tool 0", "two", "two", {"--M", "BP-", "BP-", "BP-"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // OpenWithStore only appends to the lists, so each row needs a newly started city;
        // otherwise the items of the row before would still be in them.
        Restart();
        OpenWithStore("1000", c.saved);
        // Cleared after the opening, so that the log check below sees just what ShowDefenceDet
        // writes.
        Log::Clear();
        top().ShowDefenceDet();
        EXPECT_TRUE(Shown(top().gg_defDet));
        EXPECT_EQ(ItemMarks(), c.items);
        // Only a missing or empty value is replaced by "0". The values 7, -1 and "two" stay in the
        // file as they were, though the panel shows tool 0 for them, and they are the ones that
        // leave a line in the log.
        EXPECT_EQ(OnDisk("DefToolNumber"), c.savedAfter);
        EXPECT_EQ(Log::Contains("DefToolNumber"), c.logged);
        EXPECT_EQ(OnDisk("money"), "1000");
    }
}

TEST_F(DefenceToolsTest, ThePanelHoldsTheCityWhileItIsOpen) {
    OpenWithStore("1000", "0");
    RunUntil(3.1);
    // The city must be in play first: a state that was already -1 would make the next check pass
    // without the panel doing anything.
    ASSERT_EQ(TopGameMan::GamePlayState, 1);
    top().ShowDefenceDet();
    EXPECT_EQ(TopGameMan::GamePlayState, -1);
    top().HideDefenceDet();
    EXPECT_FALSE(Shown(top().gg_defDet));
    RunFor(0.1);
    EXPECT_EQ(TopGameMan::GamePlayState, -1);  // not at once: the closing tap must not reach a building
    // 0.1 and 0.15 make 0.25 seconds since the closing, so the taps come back somewhere between
    // those two moments.
    RunFor(0.15);
    EXPECT_EQ(TopGameMan::GamePlayState, 1);
}

// Opened while a raid or a demolition holds the city, the panel leaves the city held when it
// closes: only the one that took the taps gives them back.
TEST_F(DefenceToolsTest, ThePanelNeverGivesBackTapsItDidNotTake) {
    OpenWithStore("1000", "0");
    RunUntil(3.1);
    // The hold is taken before the panel opens, so the panel finds the city already held by
    // another owner.
    city::CityHold demolition{kit::HoldKind::Outcome};
    demolition.Take(scene());
    top().ShowDefenceDet();
    top().HideDefenceDet();
    // Far longer than the quarter of a second in which a panel that did take the taps returns
    // them, so a late release would show here.
    RunFor(1.0);
    EXPECT_EQ(TopGameMan::GamePlayState, -1);
    // Release acts at once, with no frame in between, unlike the closing of the panel.
    demolition.Release();
    EXPECT_EQ(TopGameMan::GamePlayState, 1);
}

// --- Buying -------------------------------------------------------------------------------------

TEST_F(DefenceToolsTest, BuyingPaysFromMoneyAsADecimalNumberAndPutsTheToolInUse) {
    // The panel is redrawn at once: the tool in use is marked, the tools below the best bought are
    // retired, and the player's own tools (the free one, the one bought) offer "Use" with no price.
    struct Case {
        // The sums behind the rows: 12000 - 12000 = 0, 12345680 - 12000 = 12333680 (written
        // 1.233368E+07), and 2250.5 - 2000 = 250.5. The last three rows choose a tool the player
        // has already, so the balance stays, even below zero.
        const char* name;
        std::string money;
        const char* inUse;
        // Without a value the tool in use counts as the best bought. That is why going from tool 2
        // to the free one leaves item 2 as "B--" and item 1 retired.
        std::optional<int> owned;
        int tool;
        std::string moneyAfter;
        Marks items;
    } cases[] = {
        {"exactly the price leaves 0", "12000", "2", {}, 3, "0", {"BP-", "---", "---", "--M"}},
        {"exponent form buys normally",
         "1.234568E+07",
         "2",
         {},
         3,
         "1.233368E+07",
         {"BP-", "---", "---", "--M"}},
        {"a fraction is kept", "2250.5", "0", {}, 1, "250.5", {"BP-", "--M", "BP-", "BP-"}},
        {"the free tool takes nothing", "1000", "2", {}, 0, "1000", {"--M", "---", "B--", "BP-"}},
        {"the free tool with a debt", "-200", "2", {}, 0, "-200", {"--M", "---", "B--", "BP-"}},
        {"the tool bought is chosen again for nothing",
         "-200",
         "0",
         2,
         2,
         "-200",
         {"BP-", "---", "--M", "BP-"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        OpenWithStore(c.money, c.inUse, {0, 2000, 5000, 12000}, c.owned);
        // The panel is opened once, before the purchase, so the marks read afterwards can only be
        // right if BuyDefenceTool redraws them.
        top().ShowDefenceDet();
        top().BuyDefenceTool(c.tool);
        EXPECT_EQ(OnDisk("money"), c.moneyAfter);
        EXPECT_EQ(OnDisk("DefToolNumber"), std::to_string(c.tool));
        EXPECT_EQ(ItemMarks(), c.items);
        // The file keeps the balance as a string that may have an exponent, so the label is
        // compared with that string passed through ShownNumber and Digits, not with the string
        // itself.
        EXPECT_EQ(TextOf(top().txt_money), style::Digits(city::ShownNumber(c.moneyAfter)));
        // Expected in the rows that cost nothing too: the sound goes with the choice, not with the
        // payment.
        EXPECT_TRUE(PurchaseSound().isPlaying());
        // A debt of -200 does not bring up the popup when the tool is the player's already, so the
        // balance must not be tested before ownership.
        EXPECT_FALSE(popup().activeSelf());
    }
}

TEST_F(DefenceToolsTest, ToolThreeBoughtRetiresToolsOneAndTwoAndStaysThePlayers) {
    OpenWithStore("12000", std::nullopt);
    top().ShowDefenceDet();
    EXPECT_EQ(ItemMarks(), (Marks{"--M", "BP-", "BP-", "BP-"}));
    top().BuyDefenceTool(3);
    EXPECT_EQ(OnDisk("money"), "0");
    EXPECT_EQ(OnDisk("DefToolNumber"), "3");
    // Closed and opened again, so that the marks are drawn afresh and not merely left over from
    // the purchase.
    top().HideDefenceDet();
    top().ShowDefenceDet();
    EXPECT_EQ(ItemMarks(), (Marks{"BP-", "---", "---", "--M"}));
    // The free tool is taken back: tool 3 is still the player's, offered for nothing.
    top().BuyDefenceTool(0);
    sgtest::EngineFixture::Restart();  // the game starts again on the same saves
    // The file now names tool 0 and no best tool is passed in. Only the preference left by the
    // purchase can still tell that tool 3 was bought, which is what item 3 as "B--" shows.
    OpenWithStore("0", "0");
    top().ShowDefenceDet();
    EXPECT_EQ(ItemMarks(), (Marks{"--M", "---", "---", "B--"}));
    // The balance is 0 and the price 12000, so this succeeds only because a tool already bought
    // skips the price.
    top().BuyDefenceTool(3);
    EXPECT_EQ(OnDisk("money"), "0");
    EXPECT_EQ(OnDisk("DefToolNumber"), "3");
    EXPECT_FALSE(popup().activeSelf());
    // A retired tool is not offered, and is not bought either.
    Log::Clear();
    top().BuyDefenceTool(1);
    EXPECT_TRUE(Log::Contains("defence tool 1 is retired by tool 3"));
    EXPECT_EQ(OnDisk("DefToolNumber"), "3");
}

TEST_F(DefenceToolsTest, ARefusedPurchaseSaysWhyAndChangesNothing) {
    // Tool 1 is in use in each row, so tools 2 and 3 are still to be paid for. 11999.5 falls half
    // a unit short of 12000, which a rounded balance would miss, and a balance that is missing or
    // unreadable is refused like one that is too small.
    struct Case {
        const char* name;
        std::optional<std::string> money;
        int tool;
        const char* log;
    } cases[] = {
        {"a little too little", "11999.5", 3, "not enoghf money"},
        {"a debt", "-200", 2, "not enoghf money"},
        {"money that cannot be read", "lots", 2, "not enoghf money"},
        {"no money saved", std::nullopt, 2, "not enoghf money"},
        {"no such tool", "99999", 4, "no defence tool 4"},
        {"a negative tool", "99999", -1, "no defence tool -1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        OpenWithStore(c.money, "1");
        top().ShowDefenceDet();
        // Taken after the opening, since opening the panel sets the marks itself; any later
        // difference would come from the refused purchase.
        const Marks before = ItemMarks();
        Log::Clear();
        top().BuyDefenceTool(c.tool);
        EXPECT_TRUE(Log::Contains(c.log));
        // For the row without saved money this also proves that the refusal does not write a
        // balance.
        EXPECT_EQ(OnDisk("money"), c.money);
        EXPECT_EQ(OnDisk("DefToolNumber"), "1");
        EXPECT_EQ(ItemMarks(), before);
        EXPECT_FALSE(PurchaseSound().isPlaying());
        // The log text decides which refusals must show the popup, so the string here has to match
        // the logged one letter for letter. A tool number outside the store is only logged.
        const bool money = std::string(c.log) == "not enoghf money";
        EXPECT_EQ(popup().activeSelf(), money);
        if (money) {
            EXPECT_EQ(TextOf(popup().GetComponent<MassageMan>()->txt_mas),
                      TextPool::English()[TextPool::kNotEnoughMoney]);
        }
    }
}

// --- The random defence opening -------------------------------------------------------------------

// A seed whose first draw of Random::Int(0, 2) is `r`.
std::uint32_t SeedFor(int r) {
    // There is no upper limit on the search: `r` has to be 0, 1 or 2, as any other value would
    // loop for ever. The matching draw is already used up on return, so the caller must seed again
    // with the result.
    for (std::uint32_t s = 1;; ++s) {
        Random::Seed(s);
        if (Random::Int(0, 2) == r) return s;
    }
}

TEST_F(DefenceToolsTest, TheRandomOpeningIsTheIntroTwiceInThreeAndElseDefenceMode) {
    // The draw takes both ends in, so there are three outcomes: 0 and 1 give the intro, 2 gives
    // defence mode.
    for (int r = 0; r <= 2; ++r) {
        SCOPED_TRACE(r);
        Restart();
        SaveCity();
        Put("HelperState", "2");
        Put("DefToday", "40");
        OpenCity();
        RunUntil(3.5);  // the city start's own intro view is over
        // Seeds again because SeedFor has used the draw it was looking for; now the first draw
        // inside SetDefOptiion is `r`, as long as nothing draws before it.
        Random::Seed(SeedFor(r));
        Log::Clear();
        // RunUntil counts from startTime, so the moment of the call is kept on the same clock and
        // the later checks are offsets from it.
        const double t = Time::time - startTime;
        top().SetDefOptiion();
        const bool defence = r == 2;
        EXPECT_TRUE(Log::Contains(defence ? "def000" : "Idle000"));
        EXPECT_EQ(Shown(top().gg_camFirst), !defence);
        EXPECT_EQ(Shown(top().gg_camDef), defence);
        EXPECT_EQ(Shown(top().gg_ObjDef), defence);
        EXPECT_EQ(Shown(top().gg_topMenu), !defence);
        EXPECT_EQ(OnDisk("DefToday"), defence ? "1000" : "40");
        EXPECT_EQ(top().InModeDef, 0);  // the opening never sets it
        // Two timers lie close together here. At 3.02 seconds the first camera is off and
        // gg_MainMenuUpdate is still on in both openings; by 3.04 defence mode has turned it off.
        // Swapping them or merging them into one step would fail one of the checks.
        RunUntil(t + 3.0 + 0.02);
        EXPECT_FALSE(Shown(top().gg_camFirst));
        EXPECT_TRUE(Shown(top().gg_MainMenuUpdate));
        RunUntil(t + 3.04);
        EXPECT_EQ(Shown(top().gg_MainMenuUpdate), !defence);
        // The defence controls come between 7.9 and 8.1 seconds after the call, and only in
        // defence mode.
        RunUntil(t + 7.9);
        EXPECT_FALSE(Shown(top().gg_UiDef));
        RunUntil(t + 8.1);
        EXPECT_EQ(Shown(top().gg_UiDef), defence);
    }
}

// --- Tap targets ----------------------------------------------------------------------------------

class TapTargetTest : public CityTest {
  protected:
    void SetUp() override {
        // The override replaces the base version, so that one has to be called by name, and first.
        CityTest::SetUp();
        AudioClips::Register("hit", 0.3f);
    }
    // A target under a holder with its bar, its explosion beside it and the hit sound.
    Enemy_Easy01& AddTarget(int blood, int tempBlood, int reward) {
        GameObject& holder = Root(scene(), "Sky");
        // The sound and the explosion hang on the holder, beside the target: the last tap hides
        // the target, and both must still work after that.
        GameObject& sound = Child(holder, "Hit");
        auto* src = sound.AddComponent<AudioSource>();
        src->clip = "hit";
        src->playOnAwake = false;
        GameObject& target = Child(holder, "Target");
        GameObject& bar = Child(target, "Bar");
        bar.AddComponent<Image>();
        auto* t = target.AddComponent<Enemy_Easy01>();
        t->man = &top();
        t->reward = reward;
        t->blood = blood;
        // A value of 0 asks the target's Start to take the health from `blood`, as the second row
        // of the tap test does.
        t->tempBlood = tempBlood;
        t->audio1 = &sound;
        t->prg = &bar;
        t->gg_expload = &Child(holder, "Blast", false);
        Step();  // its Start
        return *t;
    }
};

TEST_F(TapTargetTest, EachTapTakesOneAndTheLastPaysAndExplodes) {
    // The bar shows what is left over `blood`: with 3, the taps leave 2/3, 1/3 and 0. The length
    // of `fills` is therefore also the number of taps. In the exponent row 12345680 + 100 =
    // 12345780, written 1.234578E+07.
    struct Case {
        const char* name;
        std::string money;
        int blood, tempBlood, reward;
        std::vector<float> fills;
        std::string moneyAfter;
    } cases[] = {
        {"three taps", "1000", 3, 3, 50, {2 / 3.0f, 1 / 3.0f, 0}, "1050"},
        {"the starting blood from blood", "1000", 2, 0, 40, {0.5f, 0}, "1040"},
        {"a fraction is kept", "1250.5", 1, 1, 50, {0}, "1300.5"},
        {"exponent form", "1.234568E+07", 2, 2, 100, {0.5f, 0}, "1.234578E+07"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        SaveCity();
        Put("money", c.money);
        OpenCity();
        Enemy_Easy01& t = AddTarget(c.blood, c.tempBlood, c.reward);
        AudioSource& hit = *t.audio1->GetComponent<AudioSource>();
        for (size_t k = 0; k < c.fills.size(); ++k) {
            SCOPED_TRACE(k);
            const bool last = k + 1 == c.fills.size();
            EXPECT_FALSE(Shown(t.gg_expload));
            t.Tapped();
            EXPECT_NEAR(Fill(t.prg), c.fills[k], 1e-6f);
            EXPECT_TRUE(hit.isPlaying());
            EXPECT_EQ(t.gameObject().activeSelf(), !last);
            EXPECT_EQ(Shown(t.gg_expload), last);
            // The balance on disk must stay unchanged until the last tap; the reward is paid once,
            // not in shares.
            EXPECT_EQ(OnDisk("money"), last ? c.moneyAfter : c.money);
        }
        EXPECT_EQ(TextOf(top().txt_money), style::Digits(city::ShownNumber(c.moneyAfter)));
        EXPECT_TRUE(Shown(top().gg_money->GetChild(0)));  // the money effect
        t.Tapped();                                       // a tap that comes too late pays nothing
        EXPECT_EQ(OnDisk("money"), c.moneyAfter);
    }
}

TEST_F(TapTargetTest, TheSpawnerSendsEntryOneAtTwentySecondsThenOneEveryHundred) {
    SaveCity();
    OpenCity();
    // The spawner comes with the scene's start: a fresh one, started now.
    GameObject& holder = Root(scene(), "Spawner", false);
    // The holder is still hidden while the lists are filled, so the spawner's Start, which comes
    // after the holder is shown, finds them complete.
    auto* spawner = holder.AddComponent<EnemyEasy_Man>();
    for (int k = 0; k < 5; ++k) {
        spawner->gg_EnemiesT1.emplace_back(&Root(scene(), "T1_" + std::to_string(k), false));
        spawner->gg_EnemiesT2.emplace_back(&Root(scene(), "T2_" + std::to_string(k), false));
    }
    holder.SetActive(true);
    Step();
    startTime = Time::time;  // its Start ran in that frame
    // Gives one digit per entry, so "01100" means that entries 1 and 2 are up. It also checks that
    // the two lists go in step.
    auto shown = [&] {
        std::string s;
        for (int k = 0; k < 5; ++k) {
            const bool a = Shown(spawner->gg_EnemiesT1[k]), b = Shown(spawner->gg_EnemiesT2[k]);
            EXPECT_EQ(a, b) << "entry " << k;
            s += a ? '1' : '0';
        }
        return s;
    };
    // The times must rise, since one city runs through all the rows. Entries 1 to 4 come at about
    // 20, 120, 220 and 320 seconds; entry 0 is not shown, and nothing changes once the lists are
    // used up.
    struct Case {
        double at;
        const char* shown;
    } cases[] = {{19.9, "00000"},  {20.1, "01000"},  {119.9, "01000"}, {120.1, "01100"},
                 {220.1, "01110"}, {319.9, "01110"}, {320.1, "01111"}, {520.1, "01111"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        RunUntil(c.at);
        EXPECT_EQ(shown(), c.shown);
    }
    // One count for each firing at 20, 120, 220, 320, 420 and 520 seconds; the last two have no
    // entry left to show.
    EXPECT_EQ(spawner->counter, 6);
}

TEST_F(TapTargetTest, ListsOfUnequalLengthShowWhatTheyHaveAndSaySo) {
    SaveCity();
    OpenCity();
    GameObject& holder = Root(scene(), "Spawner", false);
    auto* spawner = holder.AddComponent<EnemyEasy_Man>();
    for (int k = 0; k < 3; ++k)
        spawner->gg_EnemiesT1.emplace_back(&Root(scene(), "T1_" + std::to_string(k), false));
    spawner->gg_EnemiesT2.emplace_back(&Root(scene(), "T2_0", false));
    Log::Clear();
    holder.SetActive(true);
    Step();
    EXPECT_TRUE(Log::Contains("tap targets: lists of 3 and 1"));
    // Called directly to save the wait. The two calls reach entries 1 and 2, which only the longer
    // list has, so the shorter one must be passed over without reading past its end.
    spawner->ShowEnemies();
    spawner->ShowEnemies();
    EXPECT_TRUE(Shown(spawner->gg_EnemiesT1[1]));
    EXPECT_TRUE(Shown(spawner->gg_EnemiesT1[2]));
    EXPECT_FALSE(Shown(spawner->gg_EnemiesT2[0]));
}

// --- Effects ------------------------------------------------------------------------------------------

TEST_F(TapTargetTest, EffectsShowAndHideTheirObjects) {
    SaveCity();
    OpenCity();
    GameObject& blast = Root(scene(), "Blast", false);
    blast.AddComponent<ResAnimMan>();
    blast.SetActive(true);
    // The effect hides itself between 0.9 and 1.0 seconds after it is shown.
    RunFor(0.9);
    EXPECT_TRUE(blast.activeSelf());
    RunFor(0.1);
    EXPECT_FALSE(blast.activeSelf());
    // The next showing counts from 0 again.
    blast.SetActive(true);
    RunFor(0.9);
    // Had the time of the first showing been carried over, the object would be hidden by now.
    EXPECT_TRUE(blast.activeSelf());
    RunFor(0.1);
    EXPECT_FALSE(blast.activeSelf());

    GameObject& debris = Root(scene(), "Debris");
    // The operation is looked up by its name as a string, so renaming it would not fail to
    // compile; the assertion is what catches it.
    ASSERT_TRUE(debris.AddComponent<AnimsResCode>()->CallOp("HideObj"));
    EXPECT_FALSE(debris.activeSelf());

    GameObject& a = Root(scene(), "A", false);
    GameObject& b = Root(scene(), "B", false);
    GameObject& loader = Root(scene(), "Loader", false);
    // The list is filled while the loader is hidden, because it acts on the list once it is shown.
    loader.AddComponent<FirstLoadingInMap>()->objs = {&a, &b};
    EXPECT_FALSE(a.activeSelf());
    loader.SetActive(true);
    Step();
    EXPECT_TRUE(a.activeSelf());
    EXPECT_TRUE(b.activeSelf());
}

}  // namespace
