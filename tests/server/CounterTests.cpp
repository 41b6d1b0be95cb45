// Community counters under many parallel clients, and the rate limits on a clock the test moves.
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "ServerFixture.h"
#include "online/protocol/Protocol.h"
#include "service/Demo.h"
#include "service/RateLimiter.h"

namespace servertest {
namespace {

// Checks that parallel posts lose no count and that the rate limits refuse, refill and report the
// wait. The counter test and the 429 test go over HTTP; Limits calls the service directly so that
// it can choose the client's address and move the clock, and the last test drives RateLimiter
// alone. A limit is a count and a window in seconds, kept as a bucket that starts full and refills
// evenly: 10 in 300 seconds gives one back every 30.
TEST(Counters, ParallelRaisesAreAllCounted) {
    server::Settings settings = TestSettings();
    // One server thread for each client, so the raises can really overlap.
    settings.threads = 64;
    Server s(settings);
    server::Passwords passwords(1, 8, 1, 1000);
    ASSERT_TRUE(server::SeedDemo(*s.store, passwords, s.now));
    constexpr int kClients = 64, kPosts = 10;
    std::atomic<int> failures{0};
    std::vector<std::thread> clients;
    for (int c = 0; c < kClients; ++c)
        clients.emplace_back([&] {
            for (int i = 0; i < kPosts; ++i) {
                if (const Reply r = s.Post(std::string(protocol::kVowRaise), {{"id", "0"}}); r.status != 200)
                    ++failures, ADD_FAILURE() << r.status << " " << r.body;
                if (s.Post(std::string(protocol::kTaskView), {{"id", "1000"}}).status != 200) ++failures;
            }
        });
    // The threads use s and failures by reference, so they must end before the totals are read and
    // the locals go.
    for (auto& t : clients) t.join();
    EXPECT_EQ(failures, 0);
    // 64 clients with 10 posts each make 640, and the demo counter starts at 0. An update lost
    // between two threads would leave a smaller number.
    EXPECT_EQ(s.store->ActiveVow()->counter, kClients * kPosts);
    EXPECT_EQ(s.store->CurrentTask(s.now)->done, kClients * kPosts);
}

class Limits : public ::testing::Test {
  protected:
    Limits() : store((dir.path / "db").string()), service(store, LimitedSettings(), [this] { return now; }) {}
    static server::Settings LimitedSettings() {
        server::Settings s = TestSettings();
        s.rateLimits = true;
        return s;
    }
    server::Answer Login(const std::string& name, const std::string& ip,
                         const std::string& pass = "pw-secret-9") {
        server::Form form{{{"NAME", name}, {"PASS", pass}}};
        return service.Handle(protocol::kLogin, form, ip);
    }
    TempDir dir;
    server::SqliteStore store;
    server::Millis now = 1'700'000'000'000;
    server::Service service;
};

// Every attempt counts against its address, except where that name logged in from that address
// before: such a place has a limit of its own.
TEST_F(Limits, AnAddressGetsTenTriesAtNamesNotKnownThere) {
    ASSERT_NE(Login("ali", "10.0.0.1").body.find("EnterRegister"), std::string::npos);  // ali's place
    now += 5 * 60 * 1000;
    for (int i = 0; i < 5; ++i)
        ASSERT_NE(Login("name" + std::to_string(i), "10.9.0.1").body.find("EnterRegister"), std::string::npos)
            << i;
    // Two guesses at each of five names: no name's limit is reached, the address's is.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(Login("name" + std::to_string(i % 5), "10.0.0.1", "not-the-password").body, "\"BadPass\"")
            << i;
    const auto limited = Login("reza", "10.0.0.1");
    EXPECT_EQ(limited.outcome, server::Outcome::TooMany);
    EXPECT_GE(limited.retryAfter, 1);
    EXPECT_LE(limited.retryAfter, 30) << "one login refills every 30 s";
    EXPECT_NE(Login("ali", "10.0.0.1").body.find("EnterLogIn"), std::string::npos)
        << "a player who logged in from this address before is not held back by the others behind it";
    EXPECT_NE(Login("reza", "10.0.0.2").body.find("EnterRegister"), std::string::npos)
        << "another address is not affected";
    now += 5 * 60 * 1000;
    EXPECT_NE(Login("reza", "10.0.0.1").body.find("EnterLogIn"), std::string::npos) << "refilled";
}

// Against a name only refused passwords count: the owner's own logins never use up the name's
// limit, and where the owner logged in before, nobody else's wrong passwords lock them out.
TEST_F(Limits, TheOwnerLogsInPastWrongPasswordsFromElsewhere) {
    ASSERT_NE(Login("ali", "10.0.1.1").body.find("EnterRegister"), std::string::npos);
    for (int i = 0; i < 20; ++i)
        EXPECT_NE(Login("ali", "10.0.2." + std::to_string(i)).body.find("EnterLogIn"), std::string::npos)
            << "right passwords from new places: " << i;
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(Login("ali", "10.0.3." + std::to_string(i), "guess-" + std::to_string(i)).body,
                  "\"BadPass\"")
            << i;
    struct Case {
        const char* what;
        const char* name;
        const char* ip;
        const char* pass;
        server::Outcome outcome;
        const char* word;  // in the body, when answered
    } cases[] = {
        {"another guess from a new address", "ali", "10.0.4.1", "guess-x", server::Outcome::TooMany, nullptr},
        {"even the right password from a new place", "ali", "10.0.4.2", "pw-secret-9",
         server::Outcome::TooMany, nullptr},
        {"the owner where they registered", "ali", "10.0.1.1", "pw-secret-9", server::Outcome::Ok,
         "EnterLogIn"},
        {"the owner where they logged in before", "ali", "10.0.2.7", "pw-secret-9", server::Outcome::Ok,
         "EnterLogIn"},
        {"another name", "reza", "10.0.4.1", "pw-secret-9", server::Outcome::Ok, "EnterRegister"},
    };
    for (const auto& c : cases) {
        const auto a = Login(c.name, c.ip, c.pass);
        EXPECT_EQ(a.outcome, c.outcome) << c.what;
        if (c.word) {
            EXPECT_NE(a.body.find(c.word), std::string::npos) << c.what << ": " << a.body;
        }
    }
    // A known place has a limit of its own: guesses from it run out there, and only there.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(Login("ali", "10.0.1.1", "typo").body, "\"BadPass\"") << i;
    EXPECT_EQ(Login("ali", "10.0.1.1").outcome, server::Outcome::TooMany);
    EXPECT_NE(Login("ali", "10.0.2.7").body.find("EnterLogIn"), std::string::npos);
}

// Many players behind one carrier address: writes that carry a session token are limited per
// player, the anonymous ones per address.
TEST_F(Limits, WritesWithATokenAreLimitedPerPlayer) {
    server::Settings settings = LimitedSettings();
    settings.viewPerIp = {3, 3600};
    settings.vowPerIp = {3, 3600};
    server::Service limited(store, settings, [this] { return now; });
    const auto token = [&](const std::string& name) {
        const auto a =
            limited.Handle(protocol::kLogin, {{{"NAME", name}, {"PASS", "pw-secret-9"}}}, "10.1.0." + name);
        return a.body.substr(a.body.find("\"token\":\"") + 9, 64);
    };
    store.AddVow({0, "v", "", 0, true});
    server::TaskRecord t;
    t.todo = 10;
    t.startsAt = 0;
    t.endsAt = now + 3600 * 1000;
    store.AddTask(t);
    const std::string ali = token("ali"), sara = token("sara");
    for (const std::string_view script : {protocol::kTaskView, protocol::kVowRaise}) {
        for (const std::string* player : {&ali, &sara})
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(limited.Handle(script, {{{"id", "1"}, {"Token", *player}}}, "10.5.5.5").outcome,
                          server::Outcome::Ok)
                    << script << " " << i;
        EXPECT_EQ(limited.Handle(script, {{{"id", "1"}, {"Token", ali}}}, "10.5.5.5").outcome,
                  server::Outcome::TooMany)
            << script;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(limited.Handle(script, {{{"id", "1"}}}, "10.5.5.5").outcome, server::Outcome::Ok)
                << script;
        EXPECT_EQ(limited.Handle(script, {{{"id", "1"}}}, "10.5.5.5").outcome, server::Outcome::TooMany)
            << script;
        EXPECT_EQ(
            limited.Handle(script, {{{"id", "1"}, {"Token", std::string(64, 'a')}}}, "10.5.5.5").outcome,
            server::Outcome::TooMany)
            << script << ": an unknown token is the address's";
    }
    EXPECT_EQ(store.ActiveVow()->counter, 9);
    EXPECT_EQ(store.CurrentTask(now)->participants, 2);
}

TEST(AddressKeys, IPv6IsLimitedByItsSlash64) {
    struct Case {
        const char* ip;
        const char* key;
    } cases[] = {
        {"10.0.0.1", "10.0.0.1"},
        {"2001:db8:1:2:3:4:5:6", "2001:db8:1:2::/64"},
        {"2001:db8:1:2:ffff::1", "2001:db8:1:2::/64"},
        {"::1", "::/64"},
        {"not an address", "not an address"},
    };
    for (const auto& c : cases) EXPECT_EQ(server::AddressKey(c.ip), c.key) << c.ip;
}

TEST_F(Limits, RegistrationsPerAddressAreFewer) {
    for (int i = 0; i < 5; ++i)
        EXPECT_NE(Login("new" + std::to_string(i), "10.0.3.1").body.find("EnterRegister"), std::string::npos);
    // The sixth attempt is still under the ten logins allowed, so it is the registration limit
    // that refuses it.
    EXPECT_EQ(Login("new5", "10.0.3.1").outcome, server::Outcome::TooMany);
    EXPECT_FALSE(store.FindUser("new5"));
}

TEST(LimitsOverHttp, TooManyCarriesRetryAfter) {
    server::Settings settings = TestSettings();
    settings.rateLimits = true;
    // Two reads in 60 seconds refill one every 30, which is the exact wait expected below while
    // the fixture's clock stands still.
    settings.readsPerIp = {2, 60};
    Server s(settings);
    const std::string script(protocol::kOperations);
    EXPECT_EQ(s.Post(script, {{"id", "1"}}).status, 200);
    EXPECT_EQ(s.Post(script, {{"id", "1"}}).status, 200);
    const Reply r = s.Post(script, {{"id", "1"}});
    EXPECT_EQ(r.status, 429);
    EXPECT_EQ(r.retryAfter, "30");
}

}  // namespace
}  // namespace servertest

namespace servertest {
namespace {

// Past a hundred thousand buckets the refilled ones are dropped, each judged by its own class's
// limit: a flood of quick reads must not hand an emptied login bucket back full.
TEST(LimitBuckets, PruningKeepsAnEmptiedLoginBucketWhateverTheFloodsClass) {
    server::RateLimiter limiter;
    const server::Limit login{10, 300}, reads{120, 60};
    int64_t now = 1'000'000;
    // Take gives 0 when the request may pass and otherwise a positive wait.
    for (int i = 0; i < 10; ++i) ASSERT_EQ(limiter.Take("login", "10.0.0.1", login, now), 0);
    EXPECT_GT(limiter.Take("login", "10.0.0.1", login, now), 0);
    now += 61'000;  // the reads refill in a minute; the login bucket has two of its ten back
    // Each read uses a new key, so the buckets pass the hundred thousand at which pruning starts.
    for (int i = 0; i < 100'001; ++i) limiter.Take("reads", "ip" + std::to_string(i), reads, now);
    // 61 seconds at one per 30 give back two logins, so two pass and the third must wait. Had the
    // bucket been dropped, a new one would start with ten and the third would pass.
    EXPECT_EQ(limiter.Take("login", "10.0.0.1", login, now), 0);
    EXPECT_EQ(limiter.Take("login", "10.0.0.1", login, now), 0);
    EXPECT_GT(limiter.Take("login", "10.0.0.1", login, now), 0);
}

}  // namespace
}  // namespace servertest
