// Players, their scores and the board, and their sessions.
#include <algorithm>
#include <random>
#include <thread>
#include <vector>

#include "PgFixture.h"

namespace server::testing {
namespace {

using PgPlayers = PgFixture;

TEST_F(PgPlayers, UsersAreInsertedAndFoundByNameAndId) {
    auto store = Open();
    // Holds a quote and SQL words. It can come back unchanged only if the store hands names to the
    // database as values and not as part of the statement text.
    const std::string tricky = "a'); DROP TABLE users;--";
    const std::string persian = "\xd8\xb9\xd9\x84\xdb\x8c";  // three letters in six bytes
    const auto a = store->InsertUser(tricky, "$argon2id$a", 10);
    const auto b = store->InsertUser(persian, "$argon2id$b", 11);
    ASSERT_TRUE(a && b);
    EXPECT_NE(*a, *b);

    const auto byName = store->FindUser(tricky);
    ASSERT_TRUE(byName);
    EXPECT_EQ(byName->id, *a);
    EXPECT_EQ(byName->name, tricky);
    EXPECT_EQ(byName->passHash, "$argon2id$a");
    EXPECT_EQ(byName->score, 0);
    ASSERT_TRUE(store->FindUserById(*b));
    EXPECT_EQ(store->FindUserById(*b)->name, persian);
    EXPECT_FALSE(store->FindUser("nobody"));
    EXPECT_FALSE(store->FindUserById(*b + 100));

    // Changes the hash of one player. The check on the second name shows that the update is
    // limited to the given id.
    store->SetPassHash(*a, "$argon2id$new");
    EXPECT_EQ(store->FindUser(tricky)->passHash, "$argon2id$new");
    EXPECT_EQ(store->FindUser(persian)->passHash, "$argon2id$b");
}

TEST_F(PgPlayers, ATakenNameGivesNothingAndOneRaceHasOneWinner) {
    auto store = Open();
    ASSERT_TRUE(store->InsertUser("ali", "h1", 1));
    // A taken name is an ordinary empty result, not an exception, and the stored hash stays that
    // of the first player.
    EXPECT_FALSE(store->InsertUser("ali", "h2", 2));
    EXPECT_EQ(store->FindUser("ali")->passHash, "h1");

    std::atomic<int> winners{0}, losers{0};
    std::vector<std::thread> threads;
    // An insert that returns an id counts as a win and an empty one as a loss. Both counters are
    // atomic because sixteen threads add to them.
    for (int i = 0; i < 16; ++i)
        threads.emplace_back(
            [&, i] { (store->InsertUser("reza", "h" + std::to_string(i), i) ? winners : losers)++; });
    for (auto& t : threads) t.join();
    EXPECT_EQ(winners, 1);
    EXPECT_EQ(losers, 15);
    EXPECT_EQ(SqlInt("SELECT COUNT(*) FROM users WHERE name = 'reza'"), 1);
    // The store is still usable after the lost races.
    EXPECT_TRUE(store->InsertUser("sara", "h", 3));
}

TEST_F(PgPlayers, ScoresOnlyRiseWhateverOrderUploadsArriveIn) {
    auto store = Open();
    const int64_t u = *store->InsertUser("ali", "h", 0);
    EXPECT_TRUE(store->RaiseScore(u, 13, 100));
    // A score must be strictly higher to be stored. After 13 at time 100, both 12 and a second 13
    // are refused, and the stored time stays 100, which matters because the board uses it to
    // settle ties.
    EXPECT_FALSE(store->RaiseScore(u, 12, 101));  // an older upload landing last
    EXPECT_FALSE(store->RaiseScore(u, 13, 102));
    EXPECT_EQ(store->FindUserById(u)->score, 13);
    EXPECT_EQ(SqlInt("SELECT score_at FROM users WHERE id = " + std::to_string(u)), 100);

    std::vector<int64_t> sent(64 * 8);
    // Fills in 1 to 512, so the highest value equals the number of uploads. The fixed seed below
    // makes the shuffle repeatable.
    for (size_t i = 0; i < sent.size(); ++i) sent[i] = static_cast<int64_t>(i) + 1;
    std::shuffle(sent.begin(), sent.end(), std::mt19937(7));
    std::vector<std::thread> threads;
    for (int t = 0; t < 64; ++t)
        threads.emplace_back([&, t] {
            // Thread t sends the eight values from t * 8 onwards, so each value is sent once.
            // Refusals are expected here, which is why the result is not checked.
            for (int k = 0; k < 8; ++k) store->RaiseScore(u, sent[t * 8 + k], 200);
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(store->FindUserById(u)->score, static_cast<int64_t>(sent.size()));
}

TEST_F(PgPlayers, TheBoardRanksByScoreThenEarlierScoreThenEarlierPlayer) {
    auto store = Open();
    EXPECT_TRUE(store->TopScores(10).empty());
    const int64_t a = *store->InsertUser("a", "h", 0);
    const int64_t b = *store->InsertUser("b", "h", 0);
    const int64_t c = *store->InsertUser("c", "h", 0);
    const int64_t d = *store->InsertUser("d", "h", 0);
    const int64_t e = *store->InsertUser("e", "h", 0);
    store->RaiseScore(a, 7, 50);
    store->RaiseScore(b, 7, 20);  // reached 7 first
    store->RaiseScore(c, 9, 60);
    store->RaiseScore(d, 5, 10);
    store->RaiseScore(e, 5, 10);  // same score, same time: the earlier player first
    store->RaiseScore(a, 7, 1);   // not a rise: a keeps its time of 50

    const auto board = store->TopScores(10);
    std::vector<int64_t> ids;
    for (const auto& r : board) ids.push_back(r.id);
    // c leads with 9. b and a both have 7, reached at 20 and at 50, so b comes first; had the
    // repeated 7 moved a's time to 1, a would have passed it. d and e tie on score and time, and
    // the lower id decides.
    EXPECT_EQ(ids, (std::vector<int64_t>{c, b, a, d, e}));
    EXPECT_EQ(board[0].name, "c");
    EXPECT_EQ(board[0].score, 9);

    const auto top3 = store->TopScores(3);
    ASSERT_EQ(top3.size(), 3u);
    // The limit cuts the list after ranking, so the third place is a, as on the full board.
    EXPECT_EQ(top3[2].id, a);
}

// The first number passed to SessionUser is the time of the call and the second the new expiry.
// Each successful lookup moves the end on, here from 500 to 1000 and then to 1500. A lookup at
// exactly 1500 finds the session expired and must not bring it back.
TEST_F(PgPlayers, SessionsKeepOnlyTheHashAndSlideTheirExpiry) {
    auto store = Open();
    const int64_t u = *store->InsertUser("ali", "h", 0);
    store->AddSession("hash-1", u, 100, 500);

    EXPECT_EQ(store->SessionUser("hash-1", 400, 1000), u);   // and now lasts until 1000
    EXPECT_EQ(store->SessionUser("hash-1", 900, 1500), u);   // past the first expiry, still valid
    EXPECT_FALSE(store->SessionUser("hash-1", 1500, 2000));  // expired at 1500
    EXPECT_FALSE(store->SessionUser("other", 100, 2000));

    // Compares the whole column list of the test's own schema, so a column added to the table,
    // such as one for the plain token, makes this fail.
    const auto columns =
        Sql("SELECT string_agg(column_name, ',' ORDER BY ordinal_position) FROM information_schema.columns "
            "WHERE table_schema = current_schema() AND table_name = 'sessions'");
    EXPECT_STREQ(columns[0][0].c_str(), "token_hash,user_id,created_at,expires_at");

    // Adding a session sweeps the expired ones.
    store->AddSession("hash-2", u, 2000, 3000);
    // hash-1 ended at 1500, before the new session was added at 2000, so one row is left.
    EXPECT_EQ(SqlInt("SELECT COUNT(*) FROM sessions"), 1);
    EXPECT_EQ(store->SessionUser("hash-2", 2500, 3500), u);
}

}  // namespace
}  // namespace server::testing
