// The connection pool: more requests than connections wait their turn, and connections that the
// database dropped are replaced instead of failing every request after.
#include <thread>
#include <vector>

#include "PgFixture.h"

namespace server::testing {
namespace {

using PgPool = PgFixture;

TEST_F(PgPool, MoreThreadsThanConnectionsShareThePool) {
    auto store = Open("pool_size=2");
    store->AddVow({0, "v", "d", 0, true});
    std::vector<std::thread> threads;
    for (int t = 0; t < 16; ++t)
        threads.emplace_back([&] {
            for (int k = 0; k < 20; ++k) store->RaiseVow();
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(store->ActiveVow()->counter, 320);
    EXPECT_LE(SqlInt("SELECT COUNT(*) FROM pg_stat_activity WHERE application_name = '" + schema_ + "'"), 2);
}

TEST_F(PgPool, ReadsRecoverWhenTheDatabaseDropsTheConnections) {
    auto store = Open("pool_size=4");
    store->InsertUser("ali", "h", 0);
    Sql("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE application_name = '" + schema_ + "'");
    ASSERT_TRUE(store->FindUser("ali"));
    EXPECT_TRUE(store->InsertUser("sara", "h", 0));
    EXPECT_TRUE(store->FindUser("sara"));
}

TEST_F(PgPool, AFailingDatabaseThrowsTheStoreError) {
    auto store = Open();
    Sql("DROP TABLE users CASCADE");
    EXPECT_THROW(store->FindUser("ali"), StoreError);
    EXPECT_THROW(store->InsertUser("ali", "h", 0), StoreError);
    EXPECT_THROW(store->TopScores(10), StoreError);
    // Other tables still answer on the same pool.
    EXPECT_FALSE(store->ActiveVow());
}

}  // namespace
}  // namespace server::testing
