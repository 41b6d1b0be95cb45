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
    // The service gets its time from a lambda that reads now on each call, so assigning now in a
    // test moves the service's clock at once.
    Limits() : store((dir.path / "db").string()), service(store, LimitedSettings(), [this] { return now; }) {}
    // Static because the constructor calls it while the members are still being built.
    static server::Settings LimitedSettings() {
        server::Settings s = TestSettings();
        s.rateLimits = true;
        return s;
    }
    // The password is the same for all names, so the first call registers a name and later ones
    // log in with success.
    server::Answer Login(const std::string& name, const std::string& ip) {
        server::Form form{{{"NAME", name}, {"PASS", "pw-secret-9"}}};
        return service.Handle(protocol::kLogin, form, ip);
    }
    TempDir dir;
    server::SqliteStore store;
    // Must stay above service: members are built in this order, and the service is given a clock
    // that reads now.
    server::Millis now = 1'700'000'000'000;
    server::Service service;
};

TEST_F(Limits, EleventhLoginFromOneAddressWaitsForTheWindow) {
    for (int i = 0; i < 10; ++i) {
        // Different names, so only the address's bucket fills (not the name's, nor registration's).
        if (i < 5)
            EXPECT_EQ(Login("user" + std::to_string(i), "10.0.0.1").outcome, server::Outcome::Ok) << i;
        else
            EXPECT_EQ(Login("user0", "10.0.0.1").outcome, server::Outcome::Ok) << i;
    }
    const auto limited = Login("user1", "10.0.0.1");
    EXPECT_EQ(limited.outcome, server::Outcome::TooMany);
    EXPECT_GE(limited.retryAfter, 1);
    EXPECT_LE(limited.retryAfter, 30) << "one login refills every 30 s";
    EXPECT_EQ(Login("user1", "10.0.0.2").outcome, server::Outcome::Ok) << "another address is not affected";
    // Five minutes is the whole login window, so the address has its full ten again.
    now += 5 * 60 * 1000;
    for (int i = 0; i < 10; ++i) EXPECT_EQ(Login("user2", "10.0.0.1").outcome, server::Outcome::Ok) << i;
}

TEST_F(Limits, EleventhLoginForOneNameIsRefusedFromAnyAddress) {
    // Ten addresses with one login each leave the address buckets nearly full; only the bucket of
    // the name empties.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(Login("ali", "10.0.1." + std::to_string(i)).outcome, server::Outcome::Ok) << i;
    EXPECT_EQ(Login("ali", "10.0.2.1").outcome, server::Outcome::TooMany);
    // The same address succeeds with another name, so the refusal above was due to the name.
    EXPECT_EQ(Login("reza", "10.0.2.1").outcome, server::Outcome::Ok);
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
