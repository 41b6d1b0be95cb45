// Batches of increments from several server processes at once (each with its own store, as
// each process has its own writer), and the health check while the database refuses everyone.
#include <algorithm>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <thread>
#include <vector>

#include "PgFixture.h"

namespace server::testing {
namespace {

using PgBatches = PgFixture;

// Four writers apply batches that overlap in every row they touch, players in any order: every
// increment is counted once, every player is a participant once and keeps the highest score
// sent, and no batch is lost to two writers waiting on each other.
TEST_F(PgBatches, WritersOfSeveralProcessesCountExactly) {
    auto setup = Open();
    setup->AddVow({0, "v", "d", 0, true});
    TaskRecord t;
    t.textFa = t.textEn = t.textAr = "t";
    t.todo = 1;
    t.startsAt = 0;
    t.endsAt = 1'000'000;
    setup->AddTask(t);
    std::vector<int64_t> users;
    for (int i = 0; i < 40; ++i) users.push_back(*setup->InsertUser("player" + std::to_string(i), "h", 0));

    constexpr int kWriters = 4, kBatches = 150;
    std::mutex m;
    int64_t raises = 0, views = 0;
    std::set<int64_t> viewers;
    std::map<int64_t, int64_t> best;
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w)
        writers.emplace_back([&, w] {
            auto store = Open();
            std::mt19937 random(static_cast<unsigned>(w + 1));
            for (int b = 0; b < kBatches; ++b) {
                IncrementBatch batch;
                batch.now = 10 + b;
                batch.vowRaises = 1 + static_cast<int64_t>(random() % 50);
                batch.taskViews = 1 + static_cast<int64_t>(random() % 50);
                for (int k = 0; k < 8; ++k) batch.viewers.push_back(users[random() % users.size()]);
                for (int k = 0; k < 12; ++k)
                    batch.scores.emplace_back(users[random() % users.size()],
                                              static_cast<int64_t>(random() % 100000));
                std::shuffle(batch.scores.begin(), batch.scores.end(), random);
                const auto out = store->ApplyIncrements(batch);
                ASSERT_TRUE(out.vowCounter && out.taskDone);
                std::lock_guard lock(m);
                raises += batch.vowRaises;
                views += batch.taskViews;
                viewers.insert(batch.viewers.begin(), batch.viewers.end());
                for (const auto& [user, score] : batch.scores) best[user] = std::max(best[user], score);
            }
        });
    for (auto& w : writers) w.join();
    EXPECT_EQ(setup->ActiveVow()->counter, raises);
    const auto task = setup->CurrentTask(10);
    ASSERT_TRUE(task);
    EXPECT_EQ(task->done, views);
    EXPECT_EQ(task->participants, static_cast<int64_t>(viewers.size()));
    for (const auto& [user, score] : best) EXPECT_EQ(setup->FindUserById(user)->score, score) << user;
    // The counts are the rows' own and their shards' together, whichever way they were raised.
    EXPECT_EQ(setup->RaiseVow(), raises + 1);
    EXPECT_EQ(setup->RaiseTaskView(10, std::nullopt), views + 1);
    EXPECT_EQ(setup->Vows().at(0).counter, raises + 1);
    EXPECT_EQ(setup->Tasks().at(0).done, views + 1);
}

TEST_F(PgBatches, PingFailsWhileTheDatabaseRefusesConnections) {
    auto store = Open();
    EXPECT_NO_THROW(store->Ping());
    const std::string db = Sql("SELECT current_database()")[0][0].as<std::string>();
    // From another database: one cannot shut the door of the database one is in.
    pqxx::connection admin(AppendQuery(base_, "dbname=postgres"));
    pqxx::nontransaction tx(admin);
    tx.exec("ALTER DATABASE " + tx.quote_name(db) + " ALLOW_CONNECTIONS false");
    tx.exec("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE application_name = " +
            tx.quote(schema_));
    EXPECT_THROW(store->Ping(), StoreError);
    tx.exec("ALTER DATABASE " + tx.quote_name(db) + " ALLOW_CONNECTIONS true");
    EXPECT_NO_THROW(store->Ping()) << "and it answers again once the database does";
}

}  // namespace
}  // namespace server::testing
