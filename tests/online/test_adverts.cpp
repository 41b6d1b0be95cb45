// The game's own advert panel and the league-point upload.
#include <gtest/gtest.h>

#include "OnlineFixture.h"
#include "city/TopGameMan.h"
#include "drone/Tab.h"
#include "game/SceneTable.h"
#include "navigation/SceneIndex.h"
#include "online/OnlineClient.h"
#include "online/protocol/Protocol.h"
#include "platform/device/Network.h"
#include "platform/device/UrlOpener.h"
#include "platform/ui/Image.h"
#include "state/SaveAndLoad.h"

using namespace sg;
using onlinetest::OnlineTest;
using onlinetest::TaskRow;

namespace {

// Names the advert by its sprite, whether or not the panel is open; the tests check AdObj for
// that.
std::string AdvertShown(AddMan& a) {
    return a.AdPicture->sprite;
}

// AddMan::AddNumber is static: it outlives a scene change and goes back to 0 only with Restart.
// Each round of showing and entering moves it on by one.
TEST_F(OnlineTest, SixAdvertsAreOfferedInOrderInARunThenNoneUntilTheNextRun) {
    OpenTasks();
    // Type 2 pays nothing, so the loop exercises the order of the adverts alone.
    ads->RewardType = 2;
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        ads->ShowAddMySystem();
        ASSERT_TRUE(ads->AdObj->activeSelf());
        EXPECT_EQ(AdvertShown(*ads), "advert" + std::to_string(i));
        ads->EnterAd();
        EXPECT_FALSE(ads->AdObj->activeSelf());
        EXPECT_EQ(UrlOpener::Opened().back(), "https://example.org/ad" + std::to_string(i));
    }
    // The pictures have indexes 0 to 5, so 6 is past the last and the next call must leave the
    // panel closed.
    EXPECT_EQ(AddMan::AddNumber, 6);
    ads->ShowAddMySystem();
    EXPECT_FALSE(ads->AdObj->activeSelf());
    // Another scene of the same run offers none either; a new run starts again at the first.
    OpenTasks();
    ads->ShowAddMySystem();
    EXPECT_FALSE(ads->AdObj->activeSelf());
    Restart();
    OpenTasks();
    EXPECT_EQ(AddMan::AddNumber, 0);
    ads->ShowAddMySystem();
    EXPECT_EQ(AdvertShown(*ads), "advert0");
}

// Checks the two conditions one after the other; the network is switched back on in between, so
// the second refusal can come only from the picture list.
TEST_F(OnlineTest, NoAdvertIsOfferedWithoutANetworkOrWithoutItsPicture) {
    OpenTasks();
    Network::SetReachable(false);
    ads->ShowAddMySystem();
    EXPECT_FALSE(ads->AdObj->activeSelf());
    Network::SetReachable(true);
    // Two pictures leave indexes 0 and 1, so advert 2 is the first with none, though its link is
    // still in AdLinks.
    ads->AdSps.resize(2);
    AddMan::AddNumber = 2;
    ads->ShowAddMySystem();
    EXPECT_FALSE(ads->AdObj->activeSelf());
}

// Runs each reward type from the same starting saves and compares the saved files, the requests
// and the displays. Type 1 adds 50 money, type 0 adds 10 glory, and both add one league point and
// one view.
TEST_F(OnlineTest, OpeningAnAdvertPaysByItsRewardType) {
    struct Case {
        int rewardType;
        bool account;
        const char* money;   // after, from 100
        const char* glory;   // after, from 20
        const char* scores;  // after, from 4
        int views;           // view requests sent
        bool upload;
    };
    const Case cases[] = {
        {2, true, "100", "20", "4", 0, false},   // pays nothing, changes nothing
        {1, false, "150", "20", "5", 1, false},  // money; no account, no upload
        {1, true, "150", "20", "5", 1, true},
        {0, true, "100", "30", "5", 1, true},  // glory; the view goes through the forest
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rewardType) + (c.account ? " account" : " none"));
        // Both calls are needed for independent cases. The new install drops the earlier saves, or
        // videoNumber would climb past 1; the restart gives fresh request counts and sets the
        // advert number back, so every case opens advert 0.
        NewInstall();
        Restart();
        Put("money", "100");
        Put("glory", "20");
        Put("Scores", "4");
        // An account here is a saved name together with a session token; the upload checked below
        // carries both.
        if (c.account) {
            Put("UserName", "ali");
            online::SetSessionToken(std::string(64, 'a'));
        }
        // A done count of 30 lets the glory case show its one view as 31.
        OpenTasks({TaskRow{.done = 30}});
        ads->RewardType = c.rewardType;
        ads->ShowAddMySystem();
        ads->EnterAd();
        // Hands over the answers to the requests EnterAd sent before the results are read.
        Step();
        EXPECT_EQ(OnDisk("money"), c.money);
        EXPECT_EQ(OnDisk("glory"), c.glory);
        EXPECT_EQ(OnDisk("Scores"), c.scores);
        EXPECT_EQ(net->Count(protocol::kTaskView), c.views);
        // The first view counts from no saved value to "1"; without a view the name must not be
        // saved at all.
        EXPECT_EQ(OnDisk("videoNumber"), c.views ? std::optional<std::string>("1") : std::nullopt);
        EXPECT_EQ(UrlOpener::Opened().back(), "https://example.org/ad0");
        EXPECT_EQ(AddMan::AddNumber, 1);
        const net::HttpRequest* upload = net->Last(protocol::kScoreUpload);
        // Last gives null when no such request was sent. The assert ends the test on a mismatch,
        // before the form is read.
        ASSERT_EQ(upload != nullptr, c.upload);
        if (upload) {
            ASSERT_EQ(upload->form.size(), 3u);
            EXPECT_EQ(upload->form[0].value, "ali");
            // The upload must carry the raised score: from 4 the advert makes 5, and 5 is sent.
            EXPECT_EQ(upload->form[1].value, c.scores);
            EXPECT_EQ(upload->form[2].name, "Token");
            EXPECT_EQ(upload->form[2].value, std::string(64, 'a'));
        }
        if (c.rewardType == 1) {
            EXPECT_EQ(Shown(ads->gg_txt_money), "150");
        }
        if (c.rewardType == 0) {
            EXPECT_TRUE(glory->activeSelf());
            EXPECT_EQ(forest->task_number_done, 31);
            EXPECT_EQ(Shown(forest->txt_task_number_done), "31");
        }
    }
}

// The city gets the task, the forest and the adverts from the scene table, and its manager
// sends the league points through the advert panel.
TEST_F(OnlineTest, TheCityHasItsTaskPanelsAndSendsTheScoresThroughTheAdvertPanel) {
    // Uses the game's own scene table and not the hand-built scene, so the wiring itself is under
    // test. The fixture's task, forest and ads pointers stay null here, and the components are
    // looked up in the scene.
    RegisterSceneTable();
    Scenes::Load(CityScene);
    Step();
    ASSERT_EQ(Scenes::ActiveIndex(), CityScene);
    auto* top = scene().FindComponent<TopGameMan>(true);
    auto* a = scene().FindComponent<AddMan>(true);
    auto* t = scene().FindComponent<TaskEvent>(true);
    auto* f = scene().FindComponent<TaskEvent2>(true);
    ASSERT_TRUE(top && a && t && f);
    // Compares addresses: the manager and the advert panel must refer to the very components found
    // in this scene, not to others of the same type.
    EXPECT_EQ(top->addmann.Get(), a);
    EXPECT_EQ(a->taskEv.Get(), f);
    EXPECT_EQ(a->AdSps.size(), 6u);
    EXPECT_EQ(t->diverPack, 10);
    ASSERT_TRUE(a->gg_Att_Panel);
    EXPECT_EQ(f->trees.size(), 6u);
    // Every object field of the three is set.
    for (Component* c : std::initializer_list<Component*>{a, t, f})
        for (const FieldInfo& field : c->Type().fields) {
            // An unset reference reads as "none". Searching inside the text also catches one unset
            // entry in a list, such as one tree of the six.
            const std::string v = field.get(c);
            EXPECT_TRUE(v != "none" && v.find("none") == std::string::npos)
                << c->Type().name << "." << field.name;
        }
    EXPECT_EQ(net->Count(protocol::kTasks), 2);
    // The name has to be there before the call, as the reward cases expect no upload without an
    // account.
    Put("UserName", "ali");
    EXPECT_TRUE(top->addmann->CallOp("UpdateScores"));
    Step();
    EXPECT_EQ(net->Count(protocol::kScoreUpload), 1);
}

TEST_F(OnlineTest, TheDroneHubCountsItsAdvertsViewForTheCommunityTask) {
    RegisterSceneTable();
    Scenes::Load(DroneSceneIndex());
    Step();
    auto* f = scene().FindComponent<TaskEvent2>(true);
    auto* tab = scene().FindComponent<Tab>(true);
    ASSERT_TRUE(f && tab);
    EXPECT_TRUE(tab->countView);  // connected to the task by the game
    EXPECT_EQ(net->Count(protocol::kTasks), 1);
    // The advert's reward counts one view through the task; the server's yes raises the views.
    Put("videoNumber", "4");
    // Scripted before the reward, so the view request finds this answer. The request is counted at
    // once, but the saved number is read only after the step that delivers the answer: 4 becomes
    // 5.
    net->AnswerBody(std::string(protocol::kTaskView), "{}");
    tab->AdReward();
    EXPECT_EQ(net->Count(protocol::kTaskView), 1);
    Step();
    EXPECT_EQ(OnDisk("videoNumber"), "5");
}

}  // namespace
