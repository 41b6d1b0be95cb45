// The community task in the city and its forest: the countdown, the views, the reward and the
// figures they show, against a fake server.
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "OnlineFixture.h"
#include "city/TopGameMan.h"
#include "online/protocol/Protocol.h"
#include "platform/base/Log.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Picture.h"
#include "platform/ui/Image.h"
#include "scenekit/TranslateMan.h"
#include "state/SaveAndLoad.h"

using namespace sg;
using onlinetest::OnlineTest;
using onlinetest::TaskRow;

namespace {

// --- The countdown -------------------------------------------------------------------------------

TEST_F(OnlineTest, TheCountdownShowsItsFirstTicksAndEndsWhenAPartReachesZero) {
    struct Case {
        const char* timer;
        std::vector<std::string> ticks;  // what each tick shows, the last one the end
    };
    // The hours left are 20 minus the first number, while minutes and seconds are taken as
    // written. So 14:30:15 starts from 6 h 30 min 15 s and its first tick shows 14 seconds.
    const Case cases[] = {
        {"14:30:15", {" 6 : 30 : 14", " 6 : 30 : 13"}},
        {"19:1:1", {" 0 : 59 : 0", " 0 : 0 : 0"}},  // from 1 h 1 min 1 s
        {"12:00:30", {" 0 : 0 : 0"}},               // no minutes: ends at the first tick
        {"20:15:10", {" 0 : 0 : 0"}},               // no hours left
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timer);
        Restart();
        // The texts are read only after a tick, as each one-second run below makes the countdown
        // move once.
        OpenTasks({TaskRow{.timer = c.timer}});
        for (size_t i = 0; i < c.ticks.size(); ++i) {
            Run(1.0);
            EXPECT_EQ(Shown(task->txtTimer), c.ticks[i]) << "tick " << i + 1;
            EXPECT_EQ(Shown(task->txtTimer_inDet), c.ticks[i]);
        }
        // An ended countdown must also stop its repeating call and hide both video panels; one
        // that still has time keeps all three.
        const bool ended = c.ticks.back() == " 0 : 0 : 0";
        EXPECT_EQ(task->IsInvoking(&TaskEvent::UpdateTimer), !ended);
        EXPECT_EQ(task->videoPanel->activeSelf(), !ended);
        EXPECT_EQ(task->videoPanel2->activeSelf(), !ended);
    }
}

TEST_F(OnlineTest, TheServersTimerEncodingEndsTheCountdownWithinOneTickOfItsTime) {
    // The values sit around the places where a part becomes zero: a few seconds, just over a
    // minute, 59 minutes, a full hour, 19 hours and the longest time allowed.
    for (long long seconds : {2LL, 3LL, 61LL, 3540LL, 3600LL, 19 * 3600LL, protocol::kMaxTaskSeconds}) {
        SCOPED_TRACE(seconds);
        auto c = tasks::Countdown::FromTimerText(protocol::EncodeTaskTimer(seconds));
        ASSERT_TRUE(c);
        // Starts at 1 because the last call to Tick, the one that returns false and leaves the
        // loop, is a tick as well.
        long long ticks = 1;
        std::string shown;
        while (c->Tick(shown)) ++ticks;
        EXPECT_LE(std::llabs(ticks - seconds), 1);
    }
}

TEST_F(OnlineTest, ATimerThatIsNotThreeNumbersStartsNoCountdownButTheTaskShows) {
    // Too few parts, too many, letters, nothing, and an empty middle part. A bad timer costs the
    // task only its countdown, so the figures must still be filled in.
    for (const char* timer : {"12:30", "1:2:3:4", "a:b:c", "", "1::2"}) {
        SCOPED_TRACE(timer);
        Restart();
        OpenTasks({TaskRow{.timer = timer}});
        EXPECT_FALSE(task->IsInvoking(&TaskEvent::UpdateTimer));
        EXPECT_EQ(Shown(task->txt_task_number_done), "120 / 500");
        EXPECT_TRUE(Log::Contains("no countdown"));
    }
}

// --- The list and its figures ----------------------------------------------------------------------

TEST_F(OnlineTest, TheTaskListFillsTheTextsInThePlayersLanguageAndCountsInPacks) {
    // Own views are shown both raw and in packs of ten, rounded down: 37 views make 3 packs.
    Put("videoNumber", "37");
    TranslateMan::LangTypes = 1;
    OpenTasks({TaskRow{.participants = 9, .done = 25, .todo = 500}});
    const net::HttpRequest* req = net->Last(protocol::kTasks);
    ASSERT_NE(req, nullptr);
    // The request carries exactly one form field, so an added or renamed field fails here.
    ASSERT_EQ(req->form.size(), 1u);
    EXPECT_EQ(req->form[0].name, "id");
    EXPECT_EQ(req->form[0].value, "1000");
    EXPECT_EQ(Shown(task->txt_task), "Task 0");
    EXPECT_EQ(Shown(task->txt_task_all_user), "9");
    EXPECT_EQ(Shown(task->txt_task_number_done), "25 / 500");
    EXPECT_EQ(Shown(task->txt_task_score_number), "50");
    // The community's packs are whole tens too: 500 wanted is 50 packs, and 25 done is 2, with the
    // remaining 5 not shown.
    EXPECT_EQ(Shown(task->txt_Pack_need), "50");
    EXPECT_EQ(Shown(task->txt_Pack_Created), "2");
    EXPECT_EQ(Shown(task->txt_AllMyPack_Created), "3");
    EXPECT_EQ(Shown(task->txt_AllMyVideoShow), "37");
    EXPECT_EQ(Shown(task->txt_AllMyVideoShow_top), "3");
    // The forest: the count, ten times it as income, the views undivided, one tree at 25 of 10.
    EXPECT_EQ(Shown(forest->txt_task_number_done), "25");
    EXPECT_EQ(Shown(forest->txt_income), "250");
    EXPECT_EQ(Shown(forest->txt_AllMyVideoShow_top), "37");
    EXPECT_TRUE(forest->trees[0]->activeSelf());
    EXPECT_FALSE(forest->trees[1]->activeSelf());
    // The picture's fetch failed: the placeholder stays, with a log line.
    ASSERT_NE(net->Last("task.png"), nullptr);
    EXPECT_EQ(task->img_task->GetComponent<Image>()->sprite, "task_image");
    EXPECT_TRUE(Log::Contains("ERROR: 404 Not Found"));
}

// A small PNG file, as the server's picture folder would hand it out.
std::string Png(int w, int h) {
    // Four bytes for each pixel, all of the same value; the tests look only at the size of the
    // picture, so its content does not matter.
    std::vector<unsigned char> pixels(static_cast<size_t>(w) * h * 4, 200);
    std::string out;
    // The encoder gives its bytes to the callback and passes &out back as ctx. The last argument
    // is the length of a row in bytes, 16 for a picture 4 wide.
    stbi_write_png_to_func(
        [](void* ctx, void* data, int size) {
            // Appends by length, because PNG data holds zero bytes and would be cut short if
            // treated as a C string.
            static_cast<std::string*>(ctx)->append(static_cast<char*>(data), size);
        },
        &out, w, h, 4, pixels.data(), w * 4);
    return out;
}

TEST_F(OnlineTest, ADownloadedPictureReplacesThePlaceholderAndABrokenOneLeavesIt) {
    struct Case {
        const char* what;
        std::string body;
        bool replaced;
    };
    const Case cases[] = {
        {"a PNG file", Png(4, 3), true},
        {"not a picture", "<html>moved</html>", false},
        {"an empty answer", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        // The answer has to be in place before the tasks open, since opening them fetches the
        // picture.
        net->AnswerBody("task.png", c.body);
        OpenTasks();
        const Image* image = task->img_task->GetComponent<Image>();
        if (c.replaced) {
            EXPECT_NE(image->sprite, "task_image");
            // The sprite's new name leads to the stored picture, and its size of 4 by 3 proves
            // that the served bytes were decoded.
            const Picture* shown = Pictures::Find(image->sprite);
            ASSERT_NE(shown, nullptr);
            EXPECT_EQ(shown->width, 4);
            EXPECT_EQ(shown->height, 3);
        } else {
            EXPECT_EQ(image->sprite, "task_image");
        }
    }
}

// The trees are count / pack - 1 in whole numbers, kept between 0 and 4: 39 / 10 is 3 packs and
// gives 2 trees, while 1000 / 10 would give 99 and stops at 4. A pack of 0 must give no trees
// instead of a division by zero, and a negative count gives none.
TEST_F(OnlineTest, TheForestShowsATreeForEachPackBeyondTheFirst) {
    struct Case {
        int count, pack, shown;
    };
    for (const Case& c : {Case{19, 10, 0}, Case{20, 10, 1}, Case{39, 10, 2}, Case{40, 10, 3},
                          Case{1000, 10, 4}, Case{1000, 0, 0}, Case{-5, 10, 0}}) {
        SCOPED_TRACE(std::to_string(c.count) + " / " + std::to_string(c.pack));
        Restart();
        diverPack = c.pack;
        OpenTasks({TaskRow{.done = c.count}});
        int shown = 0;
        for (const ObjectRef& t : forest->trees) shown += t->activeSelf();
        EXPECT_EQ(shown, c.shown);
    }
}

TEST_F(OnlineTest, AClipIndexOutsideTheListSetsNoClip) {
    struct Case {
        int audio;
        const char* clip;
    };
    // The server counts clips from 1, so 1 picks "voice1". Past the end, negative or huge, the
    // clip stays empty, and choosing a clip never starts it playing.
    for (const Case& c :
         {Case{1, "voice1"}, Case{2, "voice2"}, Case{3, ""}, Case{-1, ""}, Case{1 << 30, ""}}) {
        SCOPED_TRACE(c.audio);
        Restart();
        OpenTasks({TaskRow{.audio = c.audio}});
        EXPECT_EQ(task->task_audio->clip, c.clip);
        EXPECT_FALSE(task->task_audio->isPlaying());
    }
}

TEST_F(OnlineTest, AnUnusableTaskListShowsNothingAndStartsNoCountdown) {
    // An empty list, an object without a usable record, text that is not JSON, and an empty
    // object. Unlike a bad timer, these leave even the figures blank.
    for (const char* body : {"[]", "{\"arrId,0\": 1}", "not json", "{}"}) {
        SCOPED_TRACE(body);
        Restart();
        OpenTasksAnswering(body);
        EXPECT_TRUE(task->items.empty());
        EXPECT_FALSE(task->IsInvoking(&TaskEvent::UpdateTimer));
        EXPECT_EQ(Shown(task->txt_task_number_done), "");
    }
}

// --- Views and the reward ----------------------------------------------------------------------

TEST_F(OnlineTest, AConfirmedViewThatReachesTheTargetPaysTheRewardOncePerTask) {
    // Two things decide the reward: the player's own views, counting this one, must reach 5, and
    // the task's id must differ from the last one rewarded.
    struct Case {
        const char* lastViews;
        const char* lastId;  // nullptr: no task rewarded on this device
        bool reward;
    };
    const Case cases[] = {
        {"4", nullptr, true},   // 4 -> 5 own views
        {"3", nullptr, false},  // 4 is not enough
        {"4", "7", false},      // this task paid already
        {"4", "6", true},       // an earlier task did
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lastViews) + " " + (c.lastId ? c.lastId : "-"));
        // A rewarded case saves id 7 on the device, so the next one needs a new install; the
        // nullptr cases rely on no id being there.
        NewInstall();
        Restart();
        Put("event_task_lastVideoNumber", c.lastViews);
        if (c.lastId) Put("event_task_lastIdSuccess", c.lastId);
        OpenTasks({TaskRow{.id = 7, .done = 499, .todo = 500, .score = 50}});
        TopGameMan::GamePlayState = 1;
        // Reports the view; the Step after it lets the answer be handled, and the counts are
        // checked only then.
        task->UpdateTaskOn();
        Step();
        // The shared count goes from 499 to 500 in all four cases, whether or not this player is
        // paid.
        EXPECT_EQ(task->task_number_done, 500);
        EXPECT_EQ(Shown(task->txt_task_number_done), "500 / 500");
        EXPECT_EQ(task->gg_rewardPanel->activeSelf(), c.reward);
        EXPECT_EQ(task->videoPanel->activeSelf(), !c.reward);
        if (c.reward) {
            EXPECT_EQ(Shown(task->txt_reward), "+  50");
            // The reward panel takes the city's input by setting the state to -1; without a reward
            // it stays at 1.
            EXPECT_EQ(TopGameMan::GamePlayState, -1);
            EXPECT_EQ(OnDisk("event_task_lastIdSuccess"), "7");
            // The own views start again from 0, so that the next task needs a full set of its own.
            EXPECT_EQ(OnDisk("event_task_lastVideoNumber"), "0");
        } else {
            EXPECT_EQ(TopGameMan::GamePlayState, 1);
        }
    }
}

TEST_F(OnlineTest, ALaterViewForTheRewardedTaskPaysNothingMore) {
    // With 9 saved the view makes 10, well past the target of 5, so the reward asks for at least
    // the target and not exactly that number.
    Put("event_task_lastVideoNumber", "9");
    OpenTasks({TaskRow{.id = 7, .done = 499, .todo = 500}});
    task->UpdateTaskOn();
    Step();
    ASSERT_TRUE(task->gg_rewardPanel->activeSelf());
    task->getRewardForAll();
    // Five more views bring the reset count back up to 5, the target. Only the saved id 7 now
    // holds back a second payment. The shared count ends at 499 + 1 + 5 = 505.
    for (int i = 0; i < 5; ++i) {
        task->UpdateTaskOn();
        Step();
    }
    EXPECT_FALSE(task->gg_rewardPanel->activeSelf());
    EXPECT_EQ(task->task_number_done, 505);
    EXPECT_EQ(OnDisk("event_task_lastVideoNumber"), "5");
}

// No view is sent here. The timer has no hours left, so the first tick ends the countdown, and
// that end alone must check the 5 saved views and pay.
TEST_F(OnlineTest, TheEndOfTheCountdownPaysAPlayerWhoseViewsReachedTheTarget) {
    Put("event_task_lastVideoNumber", "5");
    OpenTasks({TaskRow{.done = 500, .todo = 500, .timer = "20:1:1"}});
    Run(1.0);
    EXPECT_TRUE(task->gg_rewardPanel->activeSelf());
    EXPECT_FALSE(task->videoPanel->activeSelf());
}

TEST_F(OnlineTest, AViewTheServerDidNotCountRaisesNothing) {
    struct Case {
        int status;
        const char* body;
        const char* log;
    };
    // The third case is the subtle one: status 200 with the body "ok" is no confirmation either,
    // so the status alone must not count the view.
    for (const Case& c : {Case{500, "", "ERROR: 500 Internal Server Error"},
                          Case{409, "", "ERROR: 409 Conflict"}, Case{200, "ok", nullptr}}) {
        SCOPED_TRACE(c.status);
        NewInstall();
        Restart();
        Put("event_task_lastVideoNumber", "4");
        Put("videoNumber", "11");
        OpenTasks({TaskRow{.done = 499, .todo = 500}});
        if (c.status == 200)
            net->AnswerBody(std::string(protocol::kTaskView), c.body);
        else
            net->AnswerStatus(std::string(protocol::kTaskView), c.status,
                              c.status == 500 ? "Internal Server Error" : "Conflict");
        task->UpdateTaskOn();
        forest->UpdateTaskOn();
        Step();
        // Both views did reach the server, one from the task and one from the forest, so the
        // unchanged numbers below come from the answers and not from requests that were never
        // sent.
        EXPECT_EQ(net->Count(protocol::kTaskView), 2);
        EXPECT_EQ(OnDisk("event_task_lastVideoNumber"), "4");
        EXPECT_EQ(OnDisk("videoNumber"), "11");
        EXPECT_EQ(task->task_number_done, 499);
        EXPECT_EQ(forest->task_number_done, 499);
        EXPECT_FALSE(task->gg_rewardPanel->activeSelf());
        if (c.log) {
            EXPECT_TRUE(Log::Contains(c.log));
        }
    }
}

TEST_F(OnlineTest, AForestViewRaisesTheCountIncomeAndViewsButPaysNoReward) {
    Put("event_task_lastVideoNumber", "9");
    Put("videoNumber", "2147483647");  // stays at the limit
    // One below the largest int: the first view reaches the limit and the second must stay there
    // instead of wrapping to a negative number.
    OpenTasks({TaskRow{.done = 2147483646, .todo = 500}});
    forest->UpdateTaskOn();
    forest->UpdateTaskOn();
    Step();
    EXPECT_EQ(forest->task_number_done, 2147483647);
    // Ten times the limit does not fit in 32 bits, so the income has to be worked out in a wider
    // type.
    EXPECT_EQ(Shown(forest->txt_income), "21474836470");
    EXPECT_EQ(OnDisk("videoNumber"), "2147483647");
    // 9 + 2 = 11 own views are past the target, but views made in the forest only save the count
    // and never open the reward.
    EXPECT_EQ(OnDisk("event_task_lastVideoNumber"), "11");
    EXPECT_FALSE(task->gg_rewardPanel->activeSelf());
}

TEST_F(OnlineTest, CollectingTheRewardAddsTheGoldAndGivesTheCityBackItsInput) {
    struct Case {
        const char* gold;  // nullptr: never saved
        const char* after;
    };
    // Absent gold counts as 0, and a fraction survives the addition: 2.5 + 50 is saved as 52.5, so
    // the value must not be cut to a whole number.
    for (const Case& c : {Case{"1000", "1050"}, Case{nullptr, "50"}, Case{"2.5", "52.5"}}) {
        SCOPED_TRACE(c.gold ? c.gold : "absent");
        NewInstall();
        Restart();
        if (c.gold) Put("gold", c.gold);
        Put("event_task_lastVideoNumber", "4");
        OpenTasks({TaskRow{.done = 499, .todo = 500, .score = 50}});
        task->UpdateTaskOn();
        Step();
        ASSERT_TRUE(task->gg_rewardPanel->activeSelf());
        task->getRewardForAll();
        EXPECT_EQ(OnDisk("gold"), c.after);
        EXPECT_FALSE(task->gg_rewardPanel->activeSelf());
        // Input does not come back at once: the state is still -1 right after collecting and is 1
        // a quarter of a second later.
        EXPECT_EQ(TopGameMan::GamePlayState, -1);
        Run(0.25);
        EXPECT_EQ(TopGameMan::GamePlayState, 1);
    }
}

TEST_F(OnlineTest, AViewCompletingAfterTheCityWasLeftStillCountsOnTheDevice) {
    Put("videoNumber", "3");
    OpenTasks();
    // Holds the answers back so that the three views are still open when the scene changes;
    // Release then delivers them.
    net->immediate = false;
    task->UpdateTaskOn();
    forest->UpdateTaskOn();
    ads->UpdateTaskOn();
    OpenOtherScene();
    net->Release();
    Step();
    // 3 + 3 = 6 views, and the task's own count goes from nothing to 3. Saving must therefore not
    // depend on the city's objects still being there.
    EXPECT_EQ(OnDisk("videoNumber"), "6");
    EXPECT_EQ(OnDisk("event_task_lastVideoNumber"), "3");
}

}  // namespace
