// The exact answers of the eight scripts: shapes, words, statuses and the update notice.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "ServerFixture.h"
#include "online/protocol/Protocol.h"
#include "service/Demo.h"

namespace servertest {
namespace {

using nlohmann::json;
// Posts forms to the Server fixture and checks status, exact body or row table. Rows turns the
// flat JSON object of a table back into a grid, so the tests can pick cells with the protocol's
// column constants. Tests that need content call Seed first or add records straight to the store.
// Time moves by changing the fixture's now, and tests that need other settings build a second
// server beside the fixture's.
const std::string kOperations(protocol::kOperations), kVowCounter(protocol::kVowCounter),
    kVowRaise(protocol::kVowRaise), kRanking(protocol::kRanking), kLogin(protocol::kLogin),
    kScoreUpload(protocol::kScoreUpload), kTasks(protocol::kTasks), kTaskView(protocol::kTaskView);

// Checks that a body is a row table of exactly columns x rows members, integers as JSON
// numbers and texts as strings, and gives its rows.
std::vector<std::vector<json>> Rows(const std::string& body, protocol::Columns columns) {
    // With exceptions off, a body that is not JSON gives a discarded value. is_object() is false
    // for it, so bad text ends as a failed expectation and an empty result, not as an exception.
    const json j = json::parse(body, nullptr, false);
    EXPECT_TRUE(j.is_object()) << body;
    // EXPECT does not stop the function, and ASSERT cannot be used in one that returns a value, so
    // the early exit is written out.
    if (!j.is_object()) return {};
    EXPECT_EQ(j.size() % columns.size(), 0u) << body;
    // The row count follows from the member count: six members under three columns make two rows,
    // and "{}" makes none. Since the name of each cell is looked up below, a table with the right
    // size and all names present has no room for a foreign member.
    std::vector<std::vector<json>> rows(j.size() / columns.size());
    for (size_t r = 0; r < rows.size(); ++r) {
        for (const auto& c : columns) {
            // A member is named by its column's prefix and the row number counted from 0, as in
            // "arrName,0".
            const std::string member = std::string(c.prefix) + std::to_string(r);
            EXPECT_TRUE(j.contains(member)) << member;
            // operator[] on a const json needs an existing key, so a missing member has to end the
            // function here.
            if (!j.contains(member)) return {};
            const json& cell = j[member];
            if (c.kind == protocol::Kind::Int)
                EXPECT_TRUE(cell.is_number_integer()) << member << " = " << cell.dump();
            else
                EXPECT_TRUE(cell.is_string()) << member << " = " << cell.dump();
            // Cells are appended in column order; indexing a row with constants such as
            // protocol::op::Id depends on it.
            rows[r].push_back(cell);
        }
    }
    return rows;
}

// GoogleTest builds a new object for each test, so no test sees another's rows, sessions or clock
// changes.
class Answers : public ::testing::Test {
  protected:
    // SeedDemo gives false on a store it has already filled, so call this once per test. A failed
    // ASSERT leaves only Seed; the calling test runs on.
    void Seed() {
        server::Passwords passwords(1, 8, 1, 1000);
        ASSERT_TRUE(server::SeedDemo(*s.store, passwords, s.now));
    }
    Server s;
};

TEST_F(Answers, EmptyStoreGivesEmptyTablesAndRefusesToCount) {
    struct Case {
        const std::string* script;
        Fields fields;
        int status;
        // nullptr leaves body and content type unchecked; it is used for the refusals, where the
        // status is the whole expectation.
        const char* body;
    } cases[] = {
        {&kOperations, {{"id", "1"}}, 200, "{}"},
        {&kVowCounter, {{"id", "0"}}, 200, "{}"},
        {&kVowRaise, {{"id", "0"}}, 409, nullptr},
        {&kRanking, {{"id", "1"}}, 200, "{}"},
        {&kTasks, {{"id", "1000"}}, 200, "{}"},
        {&kTaskView, {{"id", "1000"}}, 409, nullptr},
        {&kScoreUpload, {{"Name", "ali"}, {"Score", "3"}}, 401, nullptr},
    };
    for (const auto& c : cases) {
        const Reply r = s.Post(*c.script, c.fields);
        EXPECT_EQ(r.status, c.status) << *c.script;
        if (c.body) {
            EXPECT_EQ(r.body, c.body) << *c.script;
            EXPECT_EQ(r.contentType, "application/json; charset=utf-8") << *c.script;
        }
    }
}

TEST_F(Answers, OperationsListTheDemoRowsWithConsecutiveIds) {
    Seed();
    const Reply r = s.Post(kOperations, {{"id", "1"}});
    ASSERT_EQ(r.status, 200);
    const auto rows = Rows(r.body, protocol::kOperationColumns);
    ASSERT_EQ(rows.size(), 6u);
    // One flag for each sort of row, so the demo must contain all three. Below the link threshold,
    // a Timer of 0 marks an attack and another value a defence.
    bool attack = false, defence = false, link = false;
    for (size_t i = 0; i < rows.size(); ++i) {
        // Ids start at 1 while rows start at 0: row 0 must hold id 1 and row 5 id 6.
        EXPECT_EQ(rows[i][protocol::op::Id], static_cast<int>(i) + 1);
        const int posX = rows[i][protocol::op::PosX];
        if (posX >= protocol::kLinkRowPosX) {
            link = true;
            // In a link row the description is the address to open. rfind with position 0 tests
            // only the start of the text.
            EXPECT_EQ(rows[i][protocol::op::Desc].get<std::string>().rfind("https://", 0), 0u);
        } else {
            (rows[i][protocol::op::Timer] == 0 ? attack : defence) = true;
        }
    }
    EXPECT_TRUE(attack && defence && link);
}

TEST_F(Answers, UnservedVersionGetsTheZeroLengthAnswer) {
    server::Settings settings = TestSettings();
    settings.minClientVersion = 5;
    Server old(settings);
    // The minimum is 5, so "4" is too old and "5" is just served. Text that is not a whole 32-bit
    // number counts as unserved: "5.0", "abc", and 2147483648, one past the largest value.
    struct Case {
        const char* id;
        bool served;
    } cases[] = {{"4", false},   {"-1", false},         {"abc", false}, {"", false},
                 {"5.0", false}, {"2147483648", false}, {"5", true},    {"6", true}};
    for (const std::string* script : {&kOperations, &kRanking}) {
        for (const auto& c : cases) {
            const Reply r = old.Post(*script, {{"id", c.id}});
            EXPECT_EQ(r.status, 200) << *script << " id=" << c.id;
            // Both outcomes have status 200, so only the body tells them apart: "{}" is an empty
            // table for a served client, while a zero-length body means the version is not served.
            EXPECT_EQ(r.body, c.served ? "{}" : "") << *script << " id=" << c.id;
        }
        const Reply missing = old.Post(*script, {});
        EXPECT_EQ(missing.status, 200);
        EXPECT_EQ(missing.body, "");
    }
}

TEST_F(Answers, VowCounterShowsTheRaisedCount) {
    Seed();
    for (int i = 0; i < 3; ++i) {
        const Reply r = s.Post(kVowRaise, {{"id", "0"}});
        EXPECT_EQ(r.status, 200);
        EXPECT_EQ(r.body, "{}");
    }
    const auto rows = Rows(s.Post(kVowCounter, {{"id", "0"}}).body, protocol::kVowColumns);
    ASSERT_EQ(rows.size(), 1u);
    // The raise itself answers only "{}", so the total has to be read back through the counter
    // script. The demo vow starts at 0, and three raises give 3.
    EXPECT_EQ(rows[0][protocol::vow::Counter], 3);
}

TEST_F(Answers, LoginWords) {
    const std::string token = s.SignUp("ali", "pw-secret-9");
    EXPECT_TRUE(protocol::IsToken(token));
    // A wrong password or a refused name is a normal answer with status 200 and a quoted word; an
    // unusable password or invalid UTF-8 is a 400. The name with the right-to-left override is
    // split into two literals because a hex escape would otherwise swallow the following "bc" as
    // more digits.
    struct Case {
        const char* name;
        const char* pass;
        int status;
        const char* body;  // nullptr: a success object
    } cases[] = {
        {"ali", "pw-secret-9", 200, nullptr},
        {"ali", "wrong-pass", 200, "\"BadPass\""},
        {"ab", "pw-secret-9", 200, "\"NameRejected\""},
        {"a\xe2\x80\xae"
         "bc",
         "pw-secret-9", 200, "\"NameRejected\""},
        {"bob", "pw", 400, nullptr},
        {"bob", "\xff\xfe\xfd", 400, nullptr},
        {"b\xffob", "pw-secret-9", 400, nullptr},
    };
    for (const auto& c : cases) {
        const Reply r = s.Post(kLogin, {{"NAME", c.name}, {"PASS", c.pass}});
        EXPECT_EQ(r.status, c.status) << c.name;
        if (c.status != 200) continue;
        if (c.body) {
            EXPECT_EQ(r.body, c.body) << c.name;
            continue;
        }
        const json j = json::parse(r.body, nullptr, false);
        ASSERT_TRUE(j.is_object()) << r.body;
        // The name exists since SignUp, so the word is the one for a login; a new name would get
        // "EnterRegister".
        EXPECT_EQ(j["result"], "EnterLogIn");
        EXPECT_TRUE(protocol::IsToken(j["token"].get<std::string>()));
        EXPECT_NE(j["token"], token) << "every login gets its own session";
    }
    // The answer never echoes the name: a name holding another word must not change the message.
    s.SignUp("errorBadPass", "pw-secret-9");
    const Reply r = s.Post(kLogin, {{"NAME", "errorBadPass"}, {"PASS", "not-it"}});
    EXPECT_EQ(r.body, "\"BadPass\"");
    const Reply missing = s.Post(kLogin, {{"NAME", "ali"}});
    EXPECT_EQ(missing.status, 400);
}

TEST_F(Answers, TaskRowCarriesTheCountsAndAnAbsolutePictureUrl) {
    Seed();
    const std::string token = s.SignUp("ali", "pw-secret-9");
    EXPECT_EQ(s.Post(kTaskView, {{"id", "1000"}, {"Token", token}}).status, 200);
    EXPECT_EQ(s.Post(kTaskView, {{"id", "1000"}, {"Token", token}}).status, 200);
    EXPECT_EQ(s.Post(kTaskView, {{"id", "1000"}}).status, 200);
    const auto rows = Rows(s.Post(kTasks, {{"id", "1000"}}).body, protocol::kTaskColumns);
    ASSERT_EQ(rows.size(), 1u);
    // Two views with the token and one without make 3 here, but only 1 in the per-player count
    // below.
    EXPECT_EQ(rows[0][protocol::task::NumberDone], 3);
    EXPECT_EQ(rows[0][protocol::task::UserNumberDone], 1)
        << "a player counts once, anonymous views not at all";
    EXPECT_EQ(rows[0][protocol::task::ImageUrl],
              "http://127.0.0.1:" + std::to_string(s.port) + "/img/task.png");
    // Once the task has ended a view is not counted, and the client is told so by the status.
    s.now += 20LL * 3600 * 1000;
    EXPECT_EQ(s.Post(kTaskView, {{"id", "1000"}}).status, 409);
    EXPECT_EQ(s.Post(kTasks, {{"id", "1000"}}).body, "{}");
}

TEST_F(Answers, TaskTimerEndsWithTheTask) {
    struct Case {
        long long seconds;
        const char* timer;
    } cases[] = {{2, "19:1:1"}, {61, "19:1:60"}, {3600, "18:1:59"}, {19 * 3600, "0:19:59"}};
    for (const auto& c : cases) {
        server::TaskRecord t;
        t.textFa = t.textEn = t.textAr = "t";
        t.imageUrl = "img/t.png";
        t.startsAt = s.now;
        // Seconds become milliseconds, and the fixture's clock stands still until the request, so
        // exactly c.seconds remain.
        t.endsAt = s.now + c.seconds * 1000;
        const int64_t id = s.store->AddTask(t);
        const auto rows = Rows(s.Post(kTasks, {{"id", "1000"}}).body, protocol::kTaskColumns);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0][protocol::task::Timer], c.timer) << c.seconds;
        // The literals above pin the encoding itself and this line ties the answer to the shared
        // function. With this line alone, a changed encoding would agree with itself and pass.
        EXPECT_EQ(rows[0][protocol::task::Timer], protocol::EncodeTaskTimer(c.seconds));
        // The next case expects a single row, so this task must be gone before another is added.
        s.store->RemoveTask(id);
    }
}

TEST_F(Answers, RoutesOutsideTheScripts) {
    // The temporary stream is closed at the end of the statement, so the bytes are on disk before
    // a request asks for them.
    std::ofstream(s.dir.path / "pic.png") << "PNGDATA";
    server::Settings settings = TestSettings();
    settings.imageDir = s.dir.path.string();
    Server withImages(settings);
    // A script exists but takes no GET, hence 405, while unknown names and paths leading out of
    // the image folder are 404.
    struct Case {
        const char* path;
        int status;
    } cases[] = {{"/healthz", 200},         {"/GetAllTasks3.php", 405}, {"/ZimoLoginOrRegUser.php", 405},
                 {"/nothing.php", 404},     {"/img/pic.png", 200},      {"/img/none.png", 404},
                 {"/img/../server.db", 404}};
    for (const auto& c : cases) EXPECT_EQ(withImages.Get(c.path).status, c.status) << c.path;
    EXPECT_EQ(withImages.Get("/img/pic.png").body, "PNGDATA");
    EXPECT_EQ(withImages.Post("nothing.php", {{"id", "1"}}).status, 404);
    // A script's name is matched as written: its dot is no wildcard.
    EXPECT_EQ(withImages.Post("GetAllTasks3Xphp", {{"id", "1"}}).status, 404);
}

TEST_F(Answers, BadBodiesAreRefused) {
    // PostRaw sends the text as given, which lets the test write broken escapes: here digits that
    // are not hex, next an escape cut short after one digit.
    EXPECT_EQ(s.PostRaw(kLogin, "NAME=ali&PASS=%zz").status, 400);
    EXPECT_EQ(s.PostRaw(kLogin, "NAME=ali&PASS=%4").status, 400);
    // The body is 9014 bytes long, and the answer is about its size (413), not about the password
    // in it.
    EXPECT_EQ(s.PostRaw(kLogin, "NAME=ali&PASS=" + std::string(9000, 'x')).status, 413);
    // The escapes themselves are well formed; the request fails because the decoded bytes are not
    // valid UTF-8.
    EXPECT_EQ(s.PostRaw(kOperations, "id=%C0%AF").status, 400) << "overlong UTF-8";
}

TEST_F(Answers, NoPasswordOrTokenInTheLog) {
    const std::string token = s.SignUp("ali", "pw-secret-9");
    s.Post(kLogin, {{"NAME", "ali"}, {"PASS", "pw-secret-9"}});
    s.Post(kScoreUpload, {{"Name", "ali"}, {"Score", "5"}, {"Token", token}});
    // Sign-up, login and upload should leave a line each. Without the wait the scan could run
    // before the last one has arrived and miss what it holds.
    s.WaitForLog(3);
    std::lock_guard lock(s.logMutex);
    ASSERT_GE(s.log.size(), 3u);
    for (const auto& line : s.log) {
        EXPECT_EQ(line.find("pw-secret-9"), std::string::npos) << line;
        EXPECT_EQ(line.find(token), std::string::npos) << line;
        EXPECT_EQ(line.find("127.0.0.1"), 0u) << line;
    }
    // Shows that the login really was logged, with its path and status; otherwise the searches
    // above could pass on lines that say nothing of it.
    EXPECT_TRUE(std::any_of(s.log.begin(), s.log.end(), [](const std::string& line) {
        return line.find("/ZimoLoginOrRegUser.php 200") != std::string::npos;
    }));
}

}  // namespace
}  // namespace servertest
