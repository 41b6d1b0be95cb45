// The schema: made on a fresh database, left alone when already current, migrated once when
// several processes start together, and refused when it is newer than this server.
#include <thread>
#include <vector>

#include "PgFixture.h"

namespace server::testing {
namespace {

using PgSchema = PgFixture;

TEST_F(PgSchema, AFreshDatabaseGetsTheWholeSchemaAndIsEmpty) {
    auto store = Open();
    EXPECT_EQ(store->SchemaVersion(), PgStore::LatestSchemaVersion());
    EXPECT_TRUE(store->IsEmpty());
    // Sql sets the search_path on each connection, so current_schema() is this test's own schema
    // and a table of the same name elsewhere is not counted.
    for (const char* table : {"users", "sessions", "operations", "vows", "tasks", "task_participants",
                              "vow_shards", "task_shards"})
        EXPECT_EQ(SqlInt(std::string("SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = "
                                     "current_schema() AND table_name = '") +
                         table + "'"),
                  1)
            << table;
}

TEST_F(PgSchema, ReopeningKeepsTheDataAndMigratesNothing) {
    int64_t user = 0;
    {
        // The inner scope destroys the first store before the second opens, so what is found
        // afterwards was read back from the database.
        auto store = Open();
        user = store->InsertUser("ali", "$argon2id$x", 1).value();
    }
    auto again = Open();
    EXPECT_EQ(again->SchemaVersion(), PgStore::LatestSchemaVersion());
    // The table holds one row per schema version, so a second run of the migrations would show up
    // as extra rows or as an error on opening.
    EXPECT_EQ(SqlInt("SELECT COUNT(*) FROM schema_version"), PgStore::LatestSchemaVersion());
    ASSERT_TRUE(again->FindUser("ali"));
    EXPECT_EQ(again->FindUser("ali")->id, user);
    EXPECT_FALSE(again->IsEmpty());
}

TEST_F(PgSchema, ProcessesStartingTogetherMigrateOnce) {
    std::vector<std::thread> threads;
    std::atomic<int> opened{0};
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([&] {
            std::string error;
            PgUrl url;
            ParsePgUrl(url_, url, error);
            // An exception that leaves a thread's function ends the whole test program, so a
            // StoreError is turned into a test failure here.
            try {
                PgStore store(url);
                ++opened;
            } catch (const StoreError& e) {
                ADD_FAILURE() << e.what();
            }
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(opened, 8);
    EXPECT_EQ(SqlInt("SELECT COUNT(*) FROM schema_version"), PgStore::LatestSchemaVersion());
}

TEST_F(PgSchema, ADatabaseNewerThanTheServerIsRefused) {
    // The temporary store is gone by the end of this statement; it is opened only to create the
    // schema_version table that the insert needs.
    Open();
    Sql("INSERT INTO schema_version(version) VALUES (" + std::to_string(PgStore::LatestSchemaVersion() + 1) +
        ")");
    std::string error;
    EXPECT_EQ(OpenPgStore(url_, error), nullptr);
    EXPECT_NE(error.find("newer than this server"), std::string::npos) << error;
}

// The board is read through the (score DESC, score_at, id) index, not by sorting every player.
TEST_F(PgSchema, TheBoardIsReadThroughTheScoreIndex) {
    auto store = Open();
    // The scores run from 0 to 996, so each is shared by 20 or 21 players and score_at has ties to
    // break. ANALYZE gives the planner current statistics to choose by.
    Sql("INSERT INTO users(name, pass_hash, score, score_at, created_at) "
        "SELECT 'p' || i, 'h', i % 997, i, 0 FROM generate_series(1, 20000) AS i; ANALYZE users");
    const auto plan =
        Sql("EXPLAIN SELECT id, name, score FROM users ORDER BY score DESC, score_at, id LIMIT 100");
    std::string text;
    for (const auto& row : plan) text += row[0].c_str() + std::string("\n");
    EXPECT_NE(text.find("users_rank"), std::string::npos) << text;
    // This also rules out an "Incremental Sort", where the index supplies only part of the order.
    EXPECT_EQ(text.find("Sort"), std::string::npos) << text;
}

}  // namespace
}  // namespace server::testing
