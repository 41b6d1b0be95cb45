// The shared online client against the scripted transport: row tables, the common exchange's
// outcomes, late completions, which server addresses are used and which links are opened.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "online/OnlineClient.h"
#include "online/protocol/Protocol.h"
#include "platform/base/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/device/Settings.h"
#include "platform/device/UrlOpener.h"
#include "platform/net/Http.h"

namespace {

using nlohmann::json;
using sg::Log;
using sg::net::FakeTransport;
using sg::net::Http;
using sg::net::HttpResult;

// --- Row tables

// A vow table (4 columns: id, title, desc, counter) of `rows` rows with plain values.
json VowTable(int rows) {
    // Each key is a column prefix, a comma and the row number, so row 1 gets "arrId,1" with id 2
    // and "arrCounter,1" with 101. With zero rows the result stays an empty object, not null, and
    // so is still a valid table.
    json t = json::object();
    for (int r = 0; r < rows; ++r) {
        const std::string n = std::to_string(r);
        t["arrId," + n] = r + 1;
        t["arrTitle," + n] = "title " + n;
        t["arrDesc," + n] = "desc " + n;
        t["arrCounter," + n] = 100 + r;
    }
    return t;
}

// An operations table (15 columns) of `rows` rows.
json OperationsTable(int rows) {
    // An integer cell holds r * 10 + 1 and a text cell "t" plus the row, so row 0 has 1 and "t0",
    // row 1 has 11 and "t1". A value shows which row it came from, but not which column. The row
    // number goes straight after the prefix, so any separator has to be part of the prefix.
    json t = json::object();
    for (int r = 0; r < rows; ++r)
        for (const protocol::Column& c : protocol::kOperationColumns) {
            const std::string key = std::string(c.prefix) + std::to_string(r);
            if (c.kind == protocol::Kind::Int)
                t[key] = r * 10 + 1;
            else
                t[key] = "t" + std::to_string(r);
        }
    return t;
}

TEST(ReadRows, CountsRowsFromTheMembersAndReadsThemInOrder) {
    // A table without rows is a result, not a failure: the optional is set and the vector in it is
    // empty. A caller can therefore tell "nothing to list" from an answer it could not read.
    const auto empty = online::ReadRows("{}", protocol::kOperationColumns);
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());

    json ops = OperationsTable(2);
    ops["stray"] = true;  // the 31st member: 31 / 15 is still 2 rows, and it is never read
    ASSERT_EQ(ops.size(), 31u);
    const auto two = online::ReadRows(ops.dump(), protocol::kOperationColumns);
    ASSERT_TRUE(two);
    ASSERT_EQ(two->size(), 2u);
    // Cells are addressed as [row][column], in the order of the column table and not of the JSON
    // members. Columns 0 and 14 are integer columns here and column 1 is a text column.
    EXPECT_EQ((*two)[0][0].number, 1);
    EXPECT_EQ((*two)[1][0].number, 11);
    EXPECT_EQ((*two)[1][1].text, "t1");
    EXPECT_EQ((*two)[1][14].text, "11");  // an integer cell keeps its decimal text too

    // Member order in the object does not matter; rows still come 0, 1, 2.
    const auto shuffled = online::ReadRows(
        R"({"arrCounter,2":3,"arrId,1":"2","arrTitle,0":"a","arrDesc,2":"","arrId,0":1,"arrDesc,0":"",
            "arrCounter,0":1,"arrTitle,2":"c","arrId,2":3,"arrDesc,1":"","arrTitle,1":"b","arrCounter,1":2})",
        protocol::kVowColumns);
    ASSERT_TRUE(shuffled);
    // Twelve members over four columns give three rows. The input also mixes "2" as a string with
    // 1 and 3 as numbers in the same column, which must not upset the count or the order.
    ASSERT_EQ(shuffled->size(), 3u);
    EXPECT_EQ((*shuffled)[0][1].text, "a");
    EXPECT_EQ((*shuffled)[1][1].text, "b");
    EXPECT_EQ((*shuffled)[2][1].text, "c");
}

TEST(ReadRows, CellKinds) {
    // In the rows with usable false, number and text are only placeholders. The loop skips them
    // before they are compared.
    struct Case {
        const char* name;
        json id;     // put into the integer cell "arrId,0"
        json title;  // put into the text cell "arrTitle,0"
        bool usable;
        int number;
        const char* text;
    };
    // The int32 limits are tested from both sides: 2147483647 is read, and 2147483648 is refused
    // both as a number and as text. The lowest value is written as -2147483647 - 1 because the
    // literal 2147483648 does not fit in an int. Text is accepted only as an optional minus and
    // digits, so "+1", " 5" and "5.0" all fail.
    const Case cases[] = {
        {"number", 5, "x", true, 5, "x"},
        {"string", "5", "x", true, 5, "x"},
        {"negative", "-7", "x", true, -7, "x"},
        {"lowest int32", -2147483648LL, "x", true, -2147483647 - 1, "x"},
        {"highest int32", 2147483647, "x", true, 2147483647, "x"},
        {"a number as text", 1, 12, true, 1, "12"},
        {"float", 5.0, "x", false, 0, ""},
        {"float text", "5.0", "x", false, 0, ""},
        {"true", true, "x", false, 0, ""},
        {"null", nullptr, "x", false, 0, ""},
        {"array", json::array(), "x", false, 0, ""},
        {"object", json::object(), "x", false, 0, ""},
        {"trailing letters", "12abc", "x", false, 0, ""},
        {"plus sign", "+1", "x", false, 0, ""},
        {"empty", "", "x", false, 0, ""},
        {"spaces", " 5", "x", false, 0, ""},
        {"past int32", 2147483648LL, "x", false, 0, ""},
        {"past int32 as text", "2147483648", "x", false, 0, ""},
        {"bool text cell", 1, false, false, 0, ""},
        {"null text cell", 1, nullptr, false, 0, ""},
        {"array text cell", 1, json::array({"a"}), false, 0, ""},
    };
    for (const Case& c : cases) {
        // A fresh, valid one-row table for each case means that only the replaced id or title can
        // make it unusable. A single bad cell is expected to refuse the table as a whole, not to
        // leave a default value in that cell.
        json t = VowTable(1);
        t["arrId,0"] = c.id;
        t["arrTitle,0"] = c.title;
        const auto rows = online::ReadRows(t.dump(), protocol::kVowColumns);
        EXPECT_EQ(rows.has_value(), c.usable) << c.name;
        // The first half keeps an empty optional from being dereferenced below when the
        // expectation above has just failed. The second leaves out the placeholder fields.
        if (!rows || !c.usable) continue;
        ASSERT_EQ(rows->size(), 1u) << c.name;
        EXPECT_EQ((*rows)[0][0].number, c.number) << c.name;
        EXPECT_EQ((*rows)[0][1].text, c.text) << c.name;
    }
}

TEST(ReadRows, AStringAndANumberGiveTheSameRecord) {
    json asText = VowTable(1), asNumber = VowTable(1);
    asText["arrId,0"] = "5";
    asNumber["arrId,0"] = 5;
    const auto a = online::ReadRows(asText.dump(), protocol::kVowColumns);
    const auto b = online::ReadRows(asNumber.dump(), protocol::kVowColumns);
    ASSERT_TRUE(a && b);
    EXPECT_EQ((*a)[0][0].number, (*b)[0][0].number);
    // The kept text must match as well: the number 5 has to give the same "5" that the string
    // brought, so code reading either field sees no difference between the two forms.
    EXPECT_EQ((*a)[0][0].text, (*b)[0][0].text);
}

TEST(ReadRows, OneMissingMemberSpoilsTheWholeTable) {
    json lastRowShort = VowTable(3);
    lastRowShort.erase("arrTitle,1");  // 11 members: 2 rows, and row 1 lacks its title
    json strayInstead = VowTable(2);
    strayInstead.erase("arrCounter,1");
    strayInstead["status"] = "ok";  // 8 members again, but not the right ones
    json gap = VowTable(2);
    // Eight members still mean two rows, numbered 0 and 1. Row 0 lacks its id, and the added
    // "arrId,2" lies outside the counted rows, so it cannot fill the hole.
    gap.erase("arrId,0");
    gap["arrId,2"] = 3;
    for (const json& t : {lastRowShort, strayInstead, gap})
        EXPECT_FALSE(online::ReadRows(t.dump(), protocol::kVowColumns)) << t.dump();
}

TEST(ReadRows, OnlyAJsonObjectIsATable) {
    // The list covers several ways to fail: no JSON at all, JSON cut short, a trailing comma, text
    // after a complete object, and valid JSON whose top level is an array, a string, a number or
    // null. An array holding a proper row object is refused too.
    for (const char* body : {"", "  \n", "[]", "[{\"arrId,0\":1}]", "\"EnterLogIn\"", "5", "null", "{",
                             "{\"arrId,0\":1,}", "ok", "{\"arrId,0\":1}garbage"})
        EXPECT_FALSE(online::ReadRows(body, protocol::kVowColumns)) << body;
}

// --- The exchange

class ExchangeTest : public sgtest::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The address and the transport are set after the base class has prepared the engine and
        // before any test starts an exchange. An https base with a trailing slash is one that
        // ScriptUrl accepts, so the tests reach the fake unless they override it.
        sg::Settings::Override("server_url", "https://game.example/sangar/");
        fake = std::make_shared<FakeTransport>();
        Http::SetTransport(fake);
        StartScene([this](sg::Scene& s) {
            loading = &s.CreateObject("Loading");
            update = &s.CreateObject("Update");
            failed = &s.CreateObject("ServerDown");
        });
        // Both result notices start hidden, while the loading object stays active as created. A
        // test can then see an exchange hide the one and show the others.
        update->SetActive(false);
        failed->SetActive(false);
    }
    // The order matters: loading, update, failed. The notices are passed as ObjectRefs and not as
    // raw pointers because an answer can arrive after the scene has been unloaded, when a
    // reference gives null but a pointer would dangle.
    online::Notices Both() { return {sg::ObjectRef(loading), sg::ObjectRef(update), sg::ObjectRef(failed)}; }

    // Shared with Http, so the test can still script answers and read the recorded requests after
    // handing the transport over.
    std::shared_ptr<FakeTransport> fake;
    // The scene owns these three objects. The pointers are valid only while that scene is loaded,
    // so a test that loads another scene must not follow them afterwards.
    sg::GameObject* loading = nullptr;
    sg::GameObject* update = nullptr;
    sg::GameObject* failed = nullptr;
};

TEST_F(ExchangeTest, OutcomesOfOneExchange) {
    // Follows the transport's idea of success: any 2xx is ok and leaves failure empty. A 204 is
    // therefore ok here, yet the table expects "ERROR: 204 No Content", a line the exchange has to
    // build from the status and the reason.
    auto Status = [](int status, std::string reason, std::string body = {}) {
        HttpResult r;
        r.ok = status >= 200 && status < 300;
        r.status = status;
        r.reason = reason;
        r.body = std::move(body);
        if (!r.ok) r.failure = std::to_string(status) + " " + reason;
        return r;
    };
    auto Body = [&](std::string body) { return Status(200, "OK", std::move(body)); };
    HttpResult refused;
    refused.failure = "Couldn't connect to server";
    // Status 200 together with ok false: an exchange that looked at the status alone would take
    // this for a good answer.
    HttpResult tooLarge = Status(200, "OK");
    tooLarge.ok = false;
    tooLarge.failure = "body too large";

    struct Case {
        const char* name;
        HttpResult answer;
        const char* logLine;  // null: no "ERROR: " line at all
        bool reachesCaller;
        bool updateShown;
    };
    // A JSON body does not rescue a 500. Among the 200s, a body that does not parse counts as a
    // failure and is logged by its size, not its content: {"arrId,0": is 11 bytes. White space and
    // {} reach the caller without a notice, and only a body of exactly zero bytes also asks for an
    // update.
    const Case cases[] = {
        {"404", Status(404, "Not Found"), "ERROR: 404 Not Found", false, false},
        {"500 with a JSON body", Status(500, "Internal Server Error", "{}"),
         "ERROR: 500 Internal Server Error", false, false},
        {"redirect", Status(301, "Moved Permanently"), "ERROR: 301 Moved Permanently", false, false},
        {"no content", Status(204, "No Content"), "ERROR: 204 No Content", false, false},
        {"connection refused", refused, "ERROR: Couldn't connect to server", false, false},
        {"too large", tooLarge, "ERROR: body too large", false, false},
        // A 200 from something other than our server (a captive portal's page, say).
        {"truncated JSON", Body("{\"arrId,0\":"), "ERROR: the answer is not JSON (11 bytes)", false, false},
        {"bare word", Body("ok"), "ERROR: the answer is not JSON (2 bytes)", false, false},
        {"a web page", Body("<html>Sign in to the network</html>"), "ERROR: the answer is not JSON", false,
         false},
        {"white space", Body(" \r\n\t"), nullptr, true, false},
        {"empty object", Body("{}"), nullptr, true, false},
        {"zero-length 200", Body(""), nullptr, true, true},
    };
    for (const Case& c : cases) {
        // Loading and update are put back before each case, but failed is left as the previous
        // case set it. The white space case follows one that showed it, so it passes only if the
        // exchange itself hides the failure notice when an answer arrives.
        loading->SetActive(true);
        update->SetActive(false);
        Log::Clear();
        fake->Answer(std::string(protocol::kRanking), c.answer);
        int reached = 0;
        std::string body = "unset";
        online::Exchange(protocol::kRanking, {{"id", "1"}}, Both(), [&](const std::string& b) {
            ++reached;
            body = b;
        });
        EXPECT_TRUE(loading->activeSelf()) << c.name << ": completions wait for the main loop";
        Step();
        EXPECT_FALSE(loading->activeSelf()) << c.name;
        EXPECT_EQ(update->activeSelf(), c.updateShown) << c.name;
        // The player is told the server could not be reached exactly when no answer came.
        EXPECT_EQ(failed->activeSelf(), c.logLine != nullptr) << c.name;
        EXPECT_EQ(reached, c.reachesCaller ? 1 : 0) << c.name;
        if (c.reachesCaller) {
            // The body must arrive unchanged. The white space case would fail here if the exchange
            // trimmed it on the way.
            EXPECT_EQ(body, c.answer.body) << c.name;
        }
        if (c.logLine)
            EXPECT_TRUE(Log::Contains(c.logLine)) << c.name;
        else
            EXPECT_FALSE(Log::Contains("ERROR: ")) << c.name;
    }
    // A shown update notice is hidden again by the next answer with a body.
    fake->AnswerBody(std::string(protocol::kRanking), "");
    // Neither form fields nor a callback are required; an empty function here must not be called.
    // The update notice still has to appear, as it belongs to the exchange and not to the caller.
    online::Exchange(protocol::kRanking, {}, Both(), {});
    Step();
    EXPECT_TRUE(update->activeSelf());
    fake->AnswerBody(std::string(protocol::kRanking), "{}");
    online::Exchange(protocol::kRanking, {}, Both(), {});
    Step();
    EXPECT_FALSE(update->activeSelf());
}

TEST_F(ExchangeTest, TheFormGoesToTheScriptWithItsFieldsInOrder) {
    fake->AnswerBody(std::string(protocol::kLogin), "\"EnterLogIn\"");
    // Empty notices are allowed: with no objects to show or hide, the exchange only sends the
    // form. The quoted word it gets back is valid JSON, though not a table.
    online::Exchange(protocol::kLogin, {{"NAME", "ali"}, {"PASS", "pw-secret-9"}}, {}, {});
    Step();
    const sg::net::HttpRequest* sent = fake->Last(protocol::kLogin);
    ASSERT_NE(sent, nullptr);
    // The question mark is part of the script's name and stays in the address. The fields travel
    // in the POST form, so neither the name nor the password shows up in the URL.
    EXPECT_EQ(sent->url, "https://game.example/sangar/ZimoLoginOrRegUser.php?");
    EXPECT_EQ(sent->method, sg::net::HttpRequest::Method::Post);
    ASSERT_EQ(sent->form.size(), 2u);
    EXPECT_EQ(sent->form[0].name, "NAME");
    EXPECT_EQ(sent->form[1].name, "PASS");
    EXPECT_EQ(sent->form[1].value, "pw-secret-9");
    // The password is looked for in every log line, as no message of the exchange may repeat what
    // the form carried.
    for (const std::string& line : Log::Lines())
        EXPECT_EQ(line.find("pw-secret-9"), std::string::npos) << line;
}

TEST_F(ExchangeTest, AnAnswerAfterItsSceneWasUnloadedTouchesNothingOfIt) {
    // With immediate off, the fake holds its answers until Release. That leaves room to change the
    // scene between the request and its completion.
    fake->immediate = false;
    fake->AnswerBody(std::string(protocol::kRanking), "");
    int ran = 0;
    bool callerGone = false;
    sg::ObjectRef ref(loading);  // what a caller holds of itself
    // The empty body is chosen because it would show the update notice, whose object is gone by
    // then. The callback looks its object up through the reference at the time it runs, which is
    // the pattern a real caller needs.
    online::Exchange(protocol::kRanking, {}, Both(), [&ran, &callerGone, ref](const std::string&) {
        ++ran;
        if (sg::GameObject* o = ref.Get())
            o->SetActive(true);
        else
            callerGone = true;
    });
    sg::Scenes::Register(1, "Elsewhere", [](sg::Scene& s) { s.CreateObject("Other"); });
    sg::Scenes::Load(1);
    Step();
    ASSERT_EQ(scene().Find("Loading"), nullptr);  // the caller's objects are gone
    // Changing the scene does not cancel a request. It stays pending, and its callback still runs
    // once the answer comes.
    EXPECT_EQ(Http::Pending(), 1);
    fake->Release();
    Step();
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(callerGone);
    EXPECT_EQ(Http::Pending(), 0);
}

TEST_F(ExchangeTest, AProcessResetForgetsAnswersStillOnTheWay) {
    fake->immediate = false;
    int ran = 0;
    online::Exchange(protocol::kRanking, {}, Both(), [&](const std::string&) { ++ran; });
    EXPECT_EQ(Http::Pending(), 1);
    // The reset has to come before Release, so that the late call meets an Http that no longer
    // knows the request. The fixture's own pointer keeps the old fake alive to make that call.
    Restart();
    fake->Release();  // the old transport still calls back: the answer is dropped
    Step();
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(Http::Pending(), 0);
}

TEST_F(ExchangeTest, WhichServerAddressesAreUsed) {
    struct Case {
        const char* base;
        const char* url;  // empty: refused
    };
    const Case cases[] = {
        {"https://game.example/sangar/", "https://game.example/sangar/GetAllTasks3.php"},
        {"https://game.example:8443/", "https://game.example:8443/GetAllTasks3.php"},
        {"http://127.0.0.1:8080/", "http://127.0.0.1:8080/GetAllTasks3.php"},
        {"http://localhost/s/", "http://localhost/s/GetAllTasks3.php"},
        {"http://[::1]:9000/", "http://[::1]:9000/GetAllTasks3.php"},
        {"http://game.example/", ""},  // the password would travel in the clear
        {"http://127.0.0.1.game.example/", ""},
        {"http://localhost@game.example/", ""},
        {"https://user:pw@game.example/", ""},
        {"https://game.example/sangar", ""},  // no trailing slash
        {"https://game.example", ""},
        {"https:///", ""},
        {"ftp://game.example/", ""},
        {"file:///srv/", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        sg::Settings::Override("server_url", c.base);
        // The setting is read at each call, so an override takes effect at once. The script name
        // is appended directly to the base, which is why a base without its trailing slash is
        // refused: "sangar" and "GetAllTasks3.php" would run together.
        EXPECT_EQ(online::ScriptUrl(protocol::kOperations), c.url) << c.base;
    }
}

TEST_F(ExchangeTest, ARefusedAddressSendsNothingAndFailsOnTheMainLoop) {
    sg::Settings::Override("server_url", "http://game.example/");
    online::Exchange(protocol::kLogin, {{"NAME", "ali"}, {"PASS", "pw"}}, Both(), {});
    // A refusal is known at once but still completes on the next step, like any other answer.
    // Callers can rely on the notices not changing inside the call to Exchange.
    EXPECT_TRUE(loading->activeSelf());
    Step();
    EXPECT_TRUE(fake->requests.empty());
    EXPECT_FALSE(loading->activeSelf());
    EXPECT_TRUE(Log::Contains("ERROR: insecure server URL"));
}

TEST_F(ExchangeTest, PicturesAreFetchedFromWebAddressesOnly) {
    fake->AnswerBody("/img/task.png", "PNG");
    std::vector<HttpResult> results;
    for (const char* url : {"https://game.example/img/task.png", "file:///etc/passwd", "javascript:x", ""})
        online::GetImage(url, [&](const HttpResult& r) { results.push_back(r); });
    Step();
    // A refused address still calls back, with ok false, so a caller waiting for its picture is
    // not left hanging. Results come in the order of the calls, which lets index 0 stand for the
    // one good address.
    ASSERT_EQ(results.size(), 4u);
    EXPECT_TRUE(results[0].ok);
    EXPECT_EQ(results[0].body, "PNG");
    for (size_t i = 1; i < results.size(); ++i) EXPECT_FALSE(results[i].ok) << i;
    // The three refused addresses do not reach the transport at all.
    ASSERT_EQ(fake->requests.size(), 1u);
    EXPECT_EQ(fake->requests[0].method, sg::net::HttpRequest::Method::Get);
}

TEST_F(ExchangeTest, OnlyWebAndStoreLinksAreOpened) {
    struct Case {
        const char* url;
        bool opened;
    };
    const Case cases[] = {
        {"https://game.example/news", true},
        {"http://game.example/news", true},
        {"myket://details?id=org.sangar.game", true},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"data:text/html,x", false},
        {"intent://x", false},
        {"", false},
    };
    for (const Case& c : cases) {
        // The list of opened links keeps growing over the loop, so each case compares its size
        // before and after the call.
        const size_t before = sg::UrlOpener::Opened().size();
        online::OpenLink(c.url);
        EXPECT_EQ(sg::UrlOpener::Opened().size() - before, c.opened ? 1u : 0u) << c.url;
    }
    EXPECT_TRUE(Log::Contains("link not opened (only http and https): javascript:alert(1)"));
}

}  // namespace
