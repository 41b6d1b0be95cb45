// The community counters under many parallel requests, and players counted once per task.
#include <algorithm>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "PgFixture.h"

namespace server::testing {
namespace {

using PgCounters = PgFixture;

// Together these make 3200 raises, the total that the parallel tests check.
constexpr int kThreads = 64;
constexpr int kRaises = 50;

TaskRecord OpenTask() {
    TaskRecord t;
    t.textFa = t.textEn = t.textAr = "t";
    t.todo = 1;
    t.startsAt = 0;
    t.endsAt = 1'000'000;
    return t;
}

// Every raise is counted once, and each caller is handed a different new count.
TEST_F(PgCounters, VowRaisesAreExactUnderParallelRequests) {
    auto store = Open();
    const int64_t vow = store->AddVow({0, "v", "d", 0, true});
    std::mutex m;
    // Collects each count handed out. Two callers given the same number would leave the set
    // smaller than 3200.
    std::set<int64_t> seen;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&] {
            for (int k = 0; k < kRaises; ++k) {
                const auto n = store->RaiseVow();
                // A failed ASSERT returns from the lambda alone: it ends this thread's raises, and
                // the join below still works.
                ASSERT_TRUE(n);
                // The lock covers the set and not the raise, so the store itself still gets the
                // calls in parallel.
                std::lock_guard lock(m);
                seen.insert(*n);
            }
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(SqlInt("SELECT counter FROM vows WHERE id = " + std::to_string(vow)), kThreads * kRaises);
    EXPECT_EQ(seen.size(), static_cast<size_t>(kThreads * kRaises));
    EXPECT_EQ(*seen.rbegin(), kThreads * kRaises);
}

TEST_F(PgCounters, TaskViewsAreExactAndEachPlayerIsCountedOnce) {
    auto store = Open();
    const int64_t task = store->AddTask(OpenTask());
    std::vector<int64_t> users;
    for (int i = 0; i < kThreads; ++i) users.push_back(*store->InsertUser("u" + std::to_string(i), "h", 0));
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int k = 0; k < kRaises; ++k) {
                // Every other view of a thread comes without a known player.
                const auto user = k % 2 ? std::nullopt : std::optional<int64_t>(users[t]);
                // Times run from 10 to 59, all inside the window. The player is passed when k is
                // even, which makes 25 views for each player.
                ASSERT_TRUE(store->RaiseTaskView(10 + k, user));
            }
        });
    for (auto& t : threads) t.join();
    const auto t = store->Tasks().at(0);
    EXPECT_EQ(t.id, task);
    EXPECT_EQ(t.done, kThreads * kRaises);
    // The 25 views of one player count as one participant, so 64 threads give 64, while done above
    // counts all 3200 views.
    EXPECT_EQ(t.participants, kThreads);
    EXPECT_EQ(SqlInt("SELECT COUNT(*) FROM task_participants"), kThreads);
}

TEST_F(PgCounters, ParticipantsAreCountedOncePerTask) {
    auto store = Open();
    const int64_t ali = *store->InsertUser("ali", "h", 0);
    const int64_t sara = *store->InsertUser("sara", "h", 0);
    const int64_t first = store->AddTask(OpenTask());
    struct Step {
        std::optional<int64_t> user;
        int64_t done, participants;
    };
    // ali's second view raises done to 2 but leaves the participants at 1. A view without a player
    // adds to done alone, and sara's first view brings the participants to 2.
    const Step steps[] = {{ali, 1, 1}, {ali, 2, 1}, {std::nullopt, 3, 1}, {sara, 4, 2}, {ali, 5, 2}};
    for (const auto& s : steps) {
        EXPECT_EQ(store->RaiseTaskView(5, s.user), s.done);
        EXPECT_EQ(store->CurrentTask(5)->participants, s.participants);
    }
    // A newer task counts its own participants from none.
    const int64_t second = store->AddTask(OpenTask());
    EXPECT_EQ(store->RaiseTaskView(5, ali), 1);
    EXPECT_EQ(store->CurrentTask(5)->id, second);
    EXPECT_EQ(store->CurrentTask(5)->participants, 1);
    // The first task keeps its two participants although ali has since been counted for the second
    // as well, so a participant is recorded per task and player.
    EXPECT_EQ(SqlInt("SELECT COUNT(*) FROM task_participants WHERE task_id = " + std::to_string(first)), 2);
}

TEST_F(PgCounters, AViewAfterTheEndIsNotCounted) {
    auto store = Open();
    TaskRecord t = OpenTask();
    t.endsAt = 100;
    store->AddTask(t);
    // The last moment inside the window is 99. At 100 the task has ended, so the call gives
    // nothing and done stays at 1.
    EXPECT_EQ(store->RaiseTaskView(99, std::nullopt), 1);
    EXPECT_FALSE(store->RaiseTaskView(100, std::nullopt));
    EXPECT_EQ(store->Tasks()[0].done, 1);
}

}  // namespace
}  // namespace server::testing
