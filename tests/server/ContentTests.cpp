// Content checks and the admin commands, the settings file, the form decoder and the demo.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "ServerFixture.h"
#include "online/protocol/Protocol.h"
#include "service/Admin.h"
#include "service/Content.h"
#include "service/Demo.h"
#include "service/Settings.h"

namespace servertest {
namespace {

// Tests the content rules, the admin commands that apply them, the demo rows, the settings reader
// and the form decoder by direct calls, with no HTTP server. The rule tests start from a valid
// record, change one field and see whether the checker returns a complaint; an empty result means
// the record is accepted. Admin and demo tests work on a SqliteStore in a temporary directory, and
// each admin step relies on the rows left by the steps before it. Attack gives the valid operation
// the cases start from, with -1 as its second type.
server::OperationRecord Attack() {
    server::OperationRecord o;
    o.title = "t";
    o.posX = 1;
    o.posY = -1;
    o.map = 2;
    return o;
}

// The cases sit on both sides of each limit: the first type runs from 0 to 4, the second from -1
// to 4, the map from 0 to 7 and the kind from 0 to 1. A posX of 100000 makes the row a link, and
// then the description must be a web address without spaces.
TEST(Content, OperationRowsTheGameCanUse) {
    struct Case {
        const char* what;
        std::function<void(server::OperationRecord&)> change;
        bool ok;
    } cases[] = {
        {"an attack row", [](auto&) {}, true},
        {"a defence row", [](auto& o) { o.kind = 1; }, true},
        {"last missile type", [](auto& o) { o.posX = 4, o.posY = 4; }, true},
        {"missile type past the last", [](auto& o) { o.posX = 5; }, false},
        {"negative missile type", [](auto& o) { o.posX = -1; }, false},
        {"second type other than -1 below 0", [](auto& o) { o.posY = -2; }, false},
        {"second type past the last", [](auto& o) { o.posY = 5; }, false},
        {"map past the last", [](auto& o) { o.map = 8; }, false},
        {"the last map", [](auto& o) { o.map = 7; }, true},
        {"negative map", [](auto& o) { o.map = -1; }, false},
        {"kind 2", [](auto& o) { o.kind = 2; }, false},
        {"negative count", [](auto& o) { o.gun = -1; }, false},
        {"invalid UTF-8", [](auto& o) { o.title = "\xc3"; }, false},
        {"a link row", [](auto& o) { o.posX = 100000, o.desc = "https://example.org/x"; }, true},
        {"a link to a file", [](auto& o) { o.posX = 100000, o.desc = "file:///etc/passwd"; }, false},
        {"an empty link", [](auto& o) { o.posX = 100000, o.desc = ""; }, false},
        {"a link with a space", [](auto& o) { o.posX = 100000, o.desc = "http://a b"; }, false},
    };
    for (const auto& c : cases) {
        // Each case changes its own copy, so a bad value cannot carry over into the next one.
        auto o = Attack();
        c.change(o);
        // The checker returns an optional that is filled only when something is wrong, hence the
        // negation.
        EXPECT_EQ(!server::content::CheckOperation(o).has_value(), c.ok) << c.what;
    }
}

TEST(Content, VowCountersFitTheClientsNumbers) {
    server::VowRecord v;
    v.title = "vow";
    // Only the first pair names its type; the list takes its element type from it, and the other
    // braces convert to that. 2147483647 is the largest 32-bit value and the next number must be
    // refused.
    for (const auto& [counter, fits] :
         {std::pair<long long, bool>{0, true}, {2147483647, true}, {2147483648LL, false}, {-1, false}}) {
        v.counter = counter;
        EXPECT_EQ(!server::content::CheckVow(v), fits) << counter;
    }
}

TEST(Content, TaskRows) {
    // Builds a new record on each call. It runs from 0 to 1, a single millisecond, so even the
    // shortest task passes.
    auto good = [] {
        server::TaskRecord t;
        t.imageUrl = "https://example.org/t.png";
        t.startsAt = 0;
        t.endsAt = 1;
        return t;
    };
    EXPECT_FALSE(server::content::CheckTask(good()));
    auto longest = good();
    // The limit is in seconds and the record in milliseconds. Exactly the limit is allowed; the
    // bad list below has the same sum with one second more.
    longest.endsAt = protocol::kMaxTaskSeconds * 1000;
    EXPECT_FALSE(server::content::CheckTask(longest)) << "19 h 40 min fits the countdown";
    // Each change alone must be enough for a refusal. Setting endsAt to 0 makes it equal to the
    // start, so a task of no length is refused too.
    struct Case {
        const char* what;
        std::function<void(server::TaskRecord&)> change;
    } bad[] = {
        {"clip past the last", [](auto& t) { t.audio = 3; }},
        {"negative reward", [](auto& t) { t.score = -1; }},
        {"target 0", [](auto& t) { t.todo = 0; }},
        {"target past 32 bits", [](auto& t) { t.todo = 3000000000LL; }},
        {"count past 32 bits", [](auto& t) { t.done = 3000000000LL; }},
        {"ends before it starts", [](auto& t) { t.endsAt = 0; }},
        {"longer than the countdown shows",
         [](auto& t) { t.endsAt = (protocol::kMaxTaskSeconds + 1) * 1000; }},
        {"picture not http", [](auto& t) { t.imageUrl = "ftp://x/y.png"; }},
        {"picture out of the folder", [](auto& t) { t.imageUrl = "img/../server.db"; }},
    };
    for (const auto& c : bad) {
        auto t = good();
        c.change(t);
        EXPECT_TRUE(server::content::CheckTask(t)) << c.what;
    }
    // A path under img/ is accepted without http, while the same folder followed by ".." is in the
    // refused list above.
    auto own = good();
    own.imageUrl = "img/task.png";
    EXPECT_FALSE(server::content::CheckTask(own));
}

// In these tests rc is 0 for a command carried out, 1 for one refused for its arguments or its
// target, and 2 for an unknown or absent command.
struct AdminRun {
    int rc;
    std::string out, err;
};

// The time passed in is fixed, so the test can work out a task's end to the millisecond.
AdminRun Admin(server::Store& store, std::vector<std::string> args) {
    std::ostringstream out, err;
    const int rc = server::RunAdmin(store, args, 1'700'000'000'000, out, err);
    return {rc, out.str(), err.str()};
}

TEST(Admin, AddsListsAndRemovesCheckedContent) {
    TempDir dir;
    // Declared after dir and therefore destroyed before it, so the store is gone when the
    // directory object ends.
    server::SqliteStore store((dir.path / "db").string());
    EXPECT_EQ(Admin(store, {"operations", "add", "title=Raid", "posx=0", "map=1", "kind=0", "gun=3"}).out,
              "added operation 1\n");
    // News shares the numbering of the operations: it becomes number 2 and is listed as a link.
    EXPECT_EQ(Admin(store, {"news", "add", "title=News", "url=https://example.org/n"}).out,
              "added operation 2\n");
    // 9 is past the last missile type, and the message has to name the argument at fault.
    const auto refused = Admin(store, {"operations", "add", "title=Bad", "posx=9", "map=1", "kind=0"});
    EXPECT_EQ(refused.rc, 1);
    EXPECT_NE(refused.err.find("posx"), std::string::npos) << refused.err;
    EXPECT_EQ(Admin(store, {"operations", "add", "title=X", "posx=0", "map=1", "kind=0", "colour=red"}).rc,
              1);
    EXPECT_EQ(Admin(store, {"operations", "add", "title=X", "posx=zero", "map=1", "kind=0"}).rc, 1);
    EXPECT_EQ(Admin(store, {"operations", "add", "title=X"}).rc, 1) << "posx, map and kind are required";
    // Taking out row 1 would leave a gap, and the game is promised consecutive ids, so only the
    // highest may go.
    EXPECT_EQ(Admin(store, {"operations", "remove", "1"}).rc, 1) << "only the last one";
    // Also proves that the refused adds stored nothing. Fields are separated by tabs, so Raid,
    // which has no description, ends in a bare tab.
    EXPECT_EQ(Admin(store, {"operations", "list"}).out,
              "1\tattack\tRaid\t\n2\tlink\tNews\thttps://example.org/n\n");
    EXPECT_EQ(Admin(store, {"operations", "remove", "2"}).rc, 0);

    EXPECT_EQ(Admin(store, {"vows", "add", "title=V", "desc=D"}).out, "added vow 1\n");
    EXPECT_EQ(Admin(store, {"vows", "add", "title=V", "active=2"}).rc, 1);
    EXPECT_EQ(Admin(store, {"vows", "list"}).out, "1\tactive\t0\tV\n");

    EXPECT_EQ(Admin(store, {"tasks", "add", "fa=f", "en=e", "ar=a", "image=img/t.png", "score=10", "audio=2",
                            "todo=100", "hours=2"})
                  .out,
              "added task 1\n");
    EXPECT_EQ(Admin(store, {"tasks", "add", "fa=f", "en=e", "ar=a", "image=img/t.png", "score=10", "audio=9",
                            "todo=100"})
                  .rc,
              1);
    // Asks one hour into a task of two hours, when it must be the current one.
    const auto task = store.CurrentTask(1'700'000'000'000 + 3600'000);
    ASSERT_TRUE(task);
    // hours=2 is 7200 seconds, so the end lies 7200000 ms after the time given to RunAdmin.
    EXPECT_EQ(task->endsAt, 1'700'000'000'000 + 7200'000);
    EXPECT_EQ(Admin(store, {"tasks", "remove", "1"}).rc, 0);
    // The task went with the line before, so removing it again is an error and not a silent
    // success.
    EXPECT_EQ(Admin(store, {"tasks", "remove", "1"}).rc, 1);
    EXPECT_EQ(Admin(store, {"nonsense", "list"}).rc, 2);
    EXPECT_EQ(Admin(store, {}).rc, 2);
}

TEST(Demo, SeedsOnlyAnEmptyStoreWithUsableRows) {
    TempDir dir;
    server::SqliteStore store((dir.path / "db").string());
    server::Passwords passwords(1, 8, 1, 1000);
    ASSERT_TRUE(server::SeedDemo(store, passwords, 0));
    EXPECT_FALSE(server::SeedDemo(store, passwords, 0));
    const auto ops = store.Operations();
    for (size_t i = 0; i < ops.size(); ++i) {
        EXPECT_EQ(ops[i].id, static_cast<int64_t>(i) + 1);
        // The demo rows have to pass the same check as rows added by hand.
        EXPECT_FALSE(server::content::CheckOperation(ops[i]));
    }
    EXPECT_TRUE(store.ActiveVow());
    // The store was seeded at time 0, so this asks one second into the demo task.
    EXPECT_TRUE(store.CurrentTask(1000));
    EXPECT_GE(store.TopScores(100).size(), 3u);
    EXPECT_EQ(store.TopScores(100)[0].name, "رستم");
}

TEST(Settings, FileThenKeys) {
    TempDir dir;
    const auto path = dir.path / "server.conf";
    // The file opens with a comment and a blank line, which the reader must skip, and one value is
    // a list with a space after its comma.
    std::ofstream(path) << "# local\n\nlisten = 0.0.0.0:9000\nrate_limits = off\nlimit_login_ip = 3/60\n"
                           "trusted_proxies = 10.0.0.1, 10.0.0.2\n";
    server::Settings s;
    std::string error;
    ASSERT_TRUE(server::LoadSettingsFile(s, path.string(), error)) << error;
    EXPECT_EQ(s.listen, "0.0.0.0:9000");
    EXPECT_FALSE(s.rateLimits);
    // A limit is written as count/seconds, so "3/60" allows 3 in 60 seconds.
    EXPECT_EQ(s.loginPerIp.count, 3);
    EXPECT_EQ(s.loginPerIp.windowSeconds, 60);
    EXPECT_EQ(s.trustedProxies, (std::vector<std::string>{"10.0.0.1", "10.0.0.2"}));
    EXPECT_EQ(s.leaderboardSize, 100) << "defaults stay";

    // Opening the stream again empties the file, so only these two lines remain. The misspelt key
    // is on the second, which is the number the error must give.
    std::ofstream(path) << "listen = x:1\nleaderbord_size = 5\n";
    EXPECT_FALSE(server::LoadSettingsFile(s, path.string(), error));
    EXPECT_NE(error.find(":2: unknown setting 'leaderbord_size'"), std::string::npos) << error;
    // The keys are known here and only the values are wrong; "10", for example, lacks the window
    // that a limit needs.
    struct Case {
        const char* key;
        const char* value;
    } bad[] = {{"leaderboard_size", "0"}, {"rank_cache_ms", "-1"}, {"rate_limits", "maybe"},
               {"limit_view_ip", "10"},   {"base_path", "api"},    {"public_url", "ftp://x/"}};
    for (const auto& c : bad) EXPECT_FALSE(server::ApplySetting(s, c.key, c.value, error)) << c.key;
    // A file that cannot be read is an error; the server must not quietly run on defaults.
    EXPECT_FALSE(server::LoadSettingsFile(s, (dir.path / "missing").string(), error));
}

// A plus becomes a space, hex digits may be in either case, a name without "=" has an empty value
// and empty pieces between "&" are skipped. An empty body is valid and has no fields, but an
// incomplete or non-hex escape fails the whole form.
TEST(Form, DecodesUrlEncodedBodies) {
    struct Case {
        const char* body;
        bool ok;
        Fields fields;
    } cases[] = {
        {"id=1000", true, {{"id", "1000"}}},
        {"NAME=a+b&PASS=%41%e2%80%8c", true, {{"NAME", "a b"}, {"PASS", "A\xe2\x80\x8c"}}},
        {"a=&b", true, {{"a", ""}, {"b", ""}}},
        {"&&id=1&", true, {{"id", "1"}}},
        {"", true, {}},
        {"a=%4", false, {}},
        {"a=%zz", false, {}},
        {"a=%", false, {}},
    };
    for (const auto& c : cases) {
        server::Form form;
        EXPECT_EQ(server::ParseForm(c.body, form), c.ok) << c.body;
        // After a failure the fields are not looked at, so callers cannot count on what a refused
        // form holds.
        if (c.ok) {
            EXPECT_EQ(form.fields, c.fields) << c.body;
        }
    }
}

}  // namespace
}  // namespace servertest
