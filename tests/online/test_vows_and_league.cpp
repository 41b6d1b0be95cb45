// The vow counter, the leaderboard and the account form of the league panel, and what happens
// to an answer that comes back after its scene has gone.
#include <gtest/gtest.h>

#include "HubFixture.h"
#include "online/ListNazrsControllers.h"
#include "online/ListRankElementsControllers.h"
#include "online/OnlineClient.h"
#include "online/online_data.h"
#include "platform/base/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextInput.h"
#include "scenekit/SceneStyle.h"
#include "scenekit/SceneUi.h"
#include "state/SaveAndLoad.h"

using namespace sg;

namespace {

// A token of 64 characters is one the client keeps; the login test below shows that "abc" is not.
const std::string kToken(64, 'a');

class Vows : public sgtest::HubFixture {};

TEST_F(Vows, TheLastRowsCounterShowsAndAFailedFetchLeavesTheText) {
    struct Case {
        std::string body;  // empty: the script fails with 500
        std::string shown;
    };
    // With the counters 40 and 41 the last row wins, so 41 is shown. An empty table, a failed
    // request and a counter that is not a number all leave the "-" the text started with, and none
    // of them may show a 0.
    const Case cases[] = {
        {sgtest::VowBody({40, 41}), style::Digits(41)},
        {sgtest::VowBody({}), "-"},
        {"", "-"},
        {R"({"arrId,0":1,"arrTitle,0":"v","arrDesc,0":"","arrCounter,0":"many"})", "-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        // Starts each case with the text as the scene builds it. Otherwise the 41 of the first
        // case could remain and hide whether a failed fetch leaves the text alone.
        Fresh();
        if (c.body.empty())
            net->AnswerStatus("GetNazrCounter.php", 500, "Internal Server Error");
        else
            net->AnswerBody("GetNazrCounter.php", c.body);
        OpenHub();
        EXPECT_EQ(kit::TextOf(news().txt_nazr.Get()), c.shown);
        EXPECT_FALSE(news().Loading_panel->activeSelf());
        EXPECT_EQ(sgtest::FieldOf(net->Last("GetNazrCounter.php"), "id"), "0");
        if (c.body.empty()) {
            EXPECT_TRUE(Log::Contains("ERROR: 500 Internal Server Error"));
        }
    }
}

TEST_F(Vows, OpeningTheVowPanelRaisesTheCounterOnce) {
    OpenHub();
    // Opening the hub reads the counter but must not raise it.
    EXPECT_EQ(net->Count("UpadeNazr.php"), 0);
    auto* vow = scene().FindComponent<ListNazrsControllers>(true);
    ASSERT_NE(vow, nullptr);
    vow->ShowNazr();
    Frames(2);
    vow->HideNazr();
    // The panel is shown a second time in the same scene. The count below stays at 1, so hiding
    // the panel does not make the next opening count as a new vow.
    vow->ShowNazr();
    Frames(2);
    EXPECT_EQ(net->Count("UpadeNazr.php"), 1);
    EXPECT_EQ(sgtest::FieldOf(net->Last("UpadeNazr.php"), "id"), "0");
}

class League : public sgtest::HubFixture {
  protected:
    // Opens the hub's league panel, which fetches the ranking.
    void OpenLeague() {
        OpenHub();
        // The ranking is asked for here and not by the hub itself. The two frames after it let the
        // answer come back and the rows be built.
        ranks().ShowLeague();
        Frames(2);
    }
    void Type(const std::string& name, const std::string& pass) {
        // Only fills the two inputs; nothing is checked or sent until RegORLOGIN. The inputs exist
        // once the scene is open, so this comes after OpenLeague.
        ranks().txt_NAME->SetText(name);
        ranks().txt_PASS->SetText(pass);
    }
    std::string Message() {
        GameObject* popup = ranks().MassageMan.Get();
        // A popup that is absent or hidden reads as an empty string, so comparing with "" means
        // that no message is on the screen.
        return popup && popup->activeSelf() ? kit::TextOf(popup) : std::string();
    }
    void SetScores(const char* scores) {
        SaveAndLoad::Scores = scores;
        // Saved as well as set, so the score survives a reload from disk when the scene opens.
        // Call it before OpenLeague.
        SaveAndLoad::SaveScores();
    }
};

TEST_F(League, TheRankingShowsAsSentAndAFailureLeavesItEmpty) {
    net->AnswerBody("ZimoGetUsersRanks.php",
                    R"({"arrId,0":4,"arrName,0":"ali","arrGroup,0":"1","arrScore,0":"90",)"
                    R"("arrId,1":2,"arrName,1":"sara","arrGroup,1":"2","arrScore,1":"75"})");
    OpenLeague();
    ASSERT_EQ(ranks().RowCount(), 2);
    // Child 1 is the second row. The rows keep the order of the answer: "sara" was sent second and
    // has the lower score.
    auto* row = ranks().ContentPanel->GetChild(1)->GetComponent<ListRankElementsControllers>();
    EXPECT_EQ(kit::TextOf(row->task_name.Get()), "sara");
    EXPECT_EQ(kit::TextOf(row->task_pos.Get()), "۲");  // in the interface's digits
    EXPECT_EQ(kit::TextOf(row->task_score.Get()), "۷۵");

    Fresh();
    net->AnswerStatus("ZimoGetUsersRanks.php", 404, "Not Found");
    OpenLeague();
    EXPECT_TRUE(Log::Contains("ERROR: 404 Not Found"));
    // A failed ranking must still take the loading panel away.
    EXPECT_FALSE(ranks().Loading_panel->activeSelf());
    EXPECT_EQ(ranks().RowCount(), 0);
}

TEST_F(League, ASignedInPlayerSeesTheirNameAndALoginForAnOlderSave) {
    struct Case {
        bool token;
        bool loginShown;
    };
    // The name is saved in both cases and only the token differs. With a token the login button is
    // hidden; a save that has a name but no token still offers it, so the player can sign in and
    // get one.
    for (const Case c : {Case{true, false}, Case{false, true}}) {
        Fresh();
        SaveAndLoad::UserName = "ali";
        SaveAndLoad::SaveUserName();
        SetScores("12");
        if (c.token) online::SetSessionToken(kToken);
        // Holding the answers back shows that the name and the score come from the save and do not
        // wait for the ranking. Fresh has to come first, as each case sets this again.
        net->immediate = false;  // before the ranking answers
        OpenLeague();
        EXPECT_TRUE(ranks().gg_name->activeSelf());
        EXPECT_EQ(kit::TextOf(ranks().gg_name.Get()), "ali");
        EXPECT_EQ(kit::TextOf(ranks().gg_txt_scores.Get()), style::Digits(12));
        EXPECT_EQ(ranks().gg_btn_login->activeSelf(), c.loginShown);
    }
}

TEST_F(League, TheLoginAnswerDecidesTheMessageTheNameAndTheUpload) {
    using onlinedata::kNameTaken;
    using onlinedata::kServerError;
    using onlinedata::kWrongPassword;
    struct Case {
        const char* what;
        std::string body;
        const char* scores;
        bool signedIn;
        bool upload;
        std::string message;
        bool token;
    };
    // Only a new registration with points uploads at once; a known player with 12 points does not.
    // An answer holding both words counts as a server error, so "error" is tested before
    // "BadPass". A bare word is not JSON and gives no message here, while an empty body or an
    // object without a result reads as a name already taken. A token that is too short is dropped,
    // but the sign-in stands.
    const Case cases[] = {
        {"object with a token", R"({"result":"EnterLogIn","token":")" + kToken + R"("})", "12", true, false,
         "", true},
        {"object with a short token", R"({"result":"EnterLogIn","token":"abc"})", "12", true, false, "",
         false},
        {"new player without points", R"("EnterRegister")", "0", true, false, "", false},
        {"new player with points", R"("EnterRegister")", "12", true, true, "", false},
        {"known player with points", R"("EnterLogIn")", "12", true, false, "", false},
        {"error and BadPass", R"("error BadPass")", "0", false, false, style::Say(kServerError), false},
        {"BadPass", R"("BadPass")", "0", false, false, style::Say(kWrongPassword), false},
        {"bare word, not JSON", "EnterLogIn", "0", false, false, "", false},
        {"empty body", "", "0", false, false, style::Say(kNameTaken), false},
        {"object without a word", "{}", "0", false, false, style::Say(kNameTaken), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        SetScores(c.scores);
        net->AnswerBody("ZimoLoginOrRegUser.php?", c.body);
        OpenLeague();
        Type("ali", "pw-secret-9");
        ranks().ShowRegOrLogin();
        ranks().RegORLOGIN();
        Frames(2);
        const net::HttpRequest* sent = net->Last("ZimoLoginOrRegUser.php?");
        ASSERT_NE(sent, nullptr);
        EXPECT_EQ(sgtest::FieldOf(sent, "NAME"), "ali");
        EXPECT_EQ(sgtest::FieldOf(sent, "PASS"), "pw-secret-9");
        // The form must carry the password and the log must not.
        EXPECT_FALSE(Log::Contains("pw-secret-9"));
        EXPECT_FALSE(ranks().Loading_panel->activeSelf());
        // Reads the name back from disk, so the check is about what was saved and not about what
        // happens to be in memory.
        SaveAndLoad::LoadUserName();
        EXPECT_EQ(SaveAndLoad::UserName.has_value(), c.signedIn);
        // The form and its button go together: both vanish on success and both stay after a
        // failure, so the player can try again.
        EXPECT_EQ(ranks().gg_panel_login->activeSelf(), !c.signedIn);
        EXPECT_EQ(ranks().gg_btn_login->activeSelf(), !c.signedIn);
        EXPECT_EQ(net->Count("ZimoUpdateRanks.php?"), c.upload ? 1 : 0);
        if (c.upload) {
            EXPECT_EQ(sgtest::FieldOf(net->Last("ZimoUpdateRanks.php?"), "Name"), "ali");
            EXPECT_EQ(sgtest::FieldOf(net->Last("ZimoUpdateRanks.php?"), "Score"), "12");
        }
        EXPECT_EQ(Message(), c.message);
        EXPECT_EQ(online::SessionToken(), c.token ? kToken : "");
    }
}

// A token kept from an earlier sign-in goes when a new sign-in brings none (it would only have
// the new account's uploads refused), and stays when the sign-in fails.
TEST_F(League, AnEarlierTokenGoesWithASignInThatBringsNone) {
    const std::string earlier(64, 'a');
    struct Case {
        const char* what;
        const char* body;
        bool kept;
    };
    const Case cases[] = {
        {"signed in, no token", R"("EnterLogIn")", false},
        {"registered, no token", R"("EnterRegister")", false},
        {"wrong password", R"("BadPass")", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        // Set after Fresh and before the sign-in, as a token left by an earlier account would be.
        online::SetSessionToken(earlier);
        net->AnswerBody("ZimoLoginOrRegUser.php?", c.body);
        OpenLeague();
        Type("reza", "pw-secret-9");
        ranks().RegORLOGIN();
        Frames(2);
        // A refused password says nothing about the earlier session, so its token is kept.
        EXPECT_EQ(online::SessionToken(), c.kept ? earlier : "");
    }
}

TEST_F(League, ShortNamesOrPasswordsAreRefusedBeforeAnythingIsSent) {
    struct Case {
        const char* name;
        const char* pass;
        bool sent;
    };
    // Both the name and the password need at least three letters. They are counted as letters and
    // not as bytes: a two-letter Persian word has four bytes in UTF-8 and would pass a check on
    // bytes.
    const Case cases[] = {
        {"ab", "secret", false}, {"ali", "pw", false}, {"", "", false},
        {"ali", "pwd", true},    {"علی", "رمز", true},  // three letters of six bytes each way
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " / " + c.pass);
        Fresh();
        OpenLeague();
        Type(c.name, c.pass);
        ranks().RegORLOGIN();
        // Read without a frame in between: the request goes out within RegORLOGIN itself, and a
        // refusal shows its message just as directly.
        EXPECT_EQ(net->Count("ZimoLoginOrRegUser.php?"), c.sent ? 1 : 0);
        EXPECT_EQ(Message(), c.sent ? "" : style::Say(onlinedata::kFillInputs));
    }
}

TEST_F(League, TheScoreUploadCarriesTheSessionToken) {
    net->AnswerBody("ZimoLoginOrRegUser.php?", R"({"result":"EnterLogIn","token":")" + kToken + R"("})");
    SetScores("5");
    OpenLeague();
    Type("ali", "pwd");
    ranks().RegORLOGIN();
    // The answer has to be handled before the upload, because the token arrives with it. An upload
    // sent earlier would have no token to carry.
    Frames(2);
    ranks().UpdateScores();
    const net::HttpRequest* up = net->Last("ZimoUpdateRanks.php?");
    ASSERT_NE(up, nullptr);
    EXPECT_EQ(sgtest::FieldOf(up, "Name"), "ali");
    EXPECT_EQ(sgtest::FieldOf(up, "Score"), "5");
    EXPECT_EQ(sgtest::FieldOf(up, "Token"), kToken);
    // The token goes into the form only. Like the password, it must not appear in the log.
    EXPECT_FALSE(Log::Contains(kToken));
}

TEST_F(League, TheMenusLeaguePopupHoldsTheRanking) {
    Scenes::Load(MenuScene);
    Step();
    GameObject* popup = scene().FindPath("/Canvas/League");
    ASSERT_NE(popup, nullptr);
    // The popup is built with the menu, but it asks for the ranking only when it is opened.
    // Loading the menu alone sends nothing.
    EXPECT_EQ(net->Count("ZimoGetUsersRanks.php"), 0);
    ASSERT_TRUE(scene().FindPath("/Canvas/Menu/League")->GetComponent<Button>()->Click());
    Frames(2);
    EXPECT_EQ(net->Count("ZimoGetUsersRanks.php"), 1);
    EXPECT_NE(scene().FindPath("/Canvas/League/Card/LoginPanel/Password"), nullptr);
    ASSERT_TRUE(scene().FindPath("/Canvas/League/Card/Close")->GetComponent<Button>()->Click());
    // Closing only hides the popup. The object stays in the scene, so the pointer taken above can
    // still be used here.
    EXPECT_FALSE(popup->activeSelf());
}

class LateAnswers : public sgtest::HubFixture {};

TEST_F(LateAnswers, AnAnswerAfterTheHubWasLeftDoesNotTouchIt) {
    net->AnswerBody("GetAllTasks3.php", sgtest::OperationsBody({{.id = 1}}));
    net->AnswerBody("GetNazrCounter.php", sgtest::VowBody({7}));
    net->AnswerBody("ZimoLoginOrRegUser.php?", R"("EnterRegister")");
    // Set before the hub opens, so that even its first requests are held until Release.
    net->immediate = false;
    OpenHub();
    ranks().ShowLeague();
    Frames(2);
    ranks().txt_NAME->SetText("ali");
    ranks().txt_PASS->SetText("pwd");
    ranks().RegORLOGIN();
    Scenes::Load(MenuScene);
    Step();
    // The operations, the vow counter, the ranking and the login are all still on their way after
    // the change of scene. No answer was scripted for the ranking, but it counts as pending too.
    ASSERT_GE(net::Http::Pending(), 4);
    // The callbacks now run with the hub's objects gone. Each has to check its own reference
    // before it touches a panel, a text or a list.
    net->Release();
    Frames(2);
    EXPECT_EQ(net::Http::Pending(), 0);
    // The server has the player now, so the name is kept even with the panel gone.
    SaveAndLoad::LoadUserName();
    EXPECT_EQ(SaveAndLoad::UserName, "ali");
}

}  // namespace
