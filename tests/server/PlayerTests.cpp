// Players: score uploads only with the player's own session, the board's order and ranks,
// sign-up races, names, and passwords that never reach the disk.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <thread>

#include "ServerFixture.h"
#include "online/protocol/Protocol.h"

namespace servertest {
namespace {

using nlohmann::json;
// Follows players over HTTP: they sign up, upload scores with their session token, and the ranking
// is read back. Upload and Board wrap the two scripts, so most tests are a series of uploads and a
// look at the resulting board. Sessions, ties and the cached board depend on time, which the tests
// move through the fixture's now. The sign-up tests also look into the store and its files.
const std::string kRanking(protocol::kRanking), kLogin(protocol::kLogin),
    kScoreUpload(protocol::kScoreUpload);

// All three are text because the ranking sends them as JSON strings; converting a number to
// std::string here would throw.
struct Ranked {
    std::string name, rank, score;
};

std::vector<Ranked> Board(const Server& s) {
    const Reply r = s.Post(kRanking, {{"id", "1"}});
    const json j = json::parse(r.body, nullptr, false);
    std::vector<Ranked> out;
    // An answer that is not a table, such as a zero-length one, gives an empty board.
    if (!j.is_object()) return out;
    // A player takes four members, of which three are read here, so eight members are two players.
    EXPECT_EQ(j.size() % 4, 0u);
    for (size_t i = 0; i < j.size() / 4; ++i) {
        const std::string n = std::to_string(i);
        out.push_back({j["arrName," + n], j["arrGroup," + n], j["arrScore," + n]});
    }
    return out;
}

Reply Upload(const Server& s, const std::string& name, const std::string& score, const std::string& token) {
    Fields f{{"Name", name}, {"Score", score}};
    // An empty token leaves the field out altogether, so the "no token" case tests a missing field
    // and not a blank one.
    if (!token.empty()) f.emplace_back("Token", token);
    return s.Post(kScoreUpload, f);
}

TEST(Scores, OnlyTheOwnSessionMayUpload) {
    Server s;
    const std::string ali = s.SignUp("ali", "pw-secret-9");
    const std::string reza = s.SignUp("reza", "pw-secret-8");
    ASSERT_EQ(Upload(s, "ali", "10", ali).status, 200);
    // 401 means that the token leads to no session; 403 means that the session is good but belongs
    // to someone else.
    struct Case {
        const char* what;
        std::string token;
        int status;
    } cases[] = {
        {"no token", "", 401},
        {"unknown token", std::string(64, 'a'), 401},
        {"not a token", "xyz", 401},
        {"upper-case hex", std::string(64, 'A'), 401},
        {"another player's token", reza, 403},
    };
    for (const auto& c : cases) EXPECT_EQ(Upload(s, "ali", "999999", c.token).status, c.status) << c.what;
    const auto board = Board(s);
    // Only ali has uploaded, yet there are two rows: signing up alone puts a player on the board.
    ASSERT_EQ(board.size(), 2u);
    EXPECT_EQ(board[0].name, "ali");
    EXPECT_EQ(board[0].score, "10") << "no refused upload changed the board";
}

TEST(Scores, ScoreTextMustBeAWholeInt32) {
    Server s;
    const std::string token = s.SignUp("ali", "pw-secret-9");
    // Signs, spaces, exponents, hex and trailing letters are all refused, though a lenient number
    // parser would take several of them. 2147483648 is one past the largest allowed score.
    for (const char* bad : {"-1", "1e3", "2147483648", "5.0", " 5", "5 ", "+5", "", "0x10", "12abc"})
        EXPECT_EQ(Upload(s, "ali", bad, token).status, 400) << "'" << bad << "'";
    EXPECT_EQ(Upload(s, "ali", "2147483647", token).status, 200);
    EXPECT_EQ(Board(s)[0].score, "2147483647");
}

TEST(Scores, OutOfOrderUploadsKeepTheHighest) {
    Server s;
    const std::string token = s.SignUp("ali", "pw-secret-9");
    EXPECT_EQ(Upload(s, "ali", "13", token).status, 200);
    // The lower score is accepted with 200 and simply does not replace the higher one, so a late
    // upload is no error for the client.
    EXPECT_EQ(Upload(s, "ali", "12", token).status, 200);
    EXPECT_EQ(Board(s)[0].score, "13");
}

TEST(Scores, SessionsExpireUnlessUsed) {
    Server s;
    const std::string token = s.SignUp("ali", "pw-secret-9");
    s.now += 170LL * 24 * 3600 * 1000;
    EXPECT_EQ(Upload(s, "ali", "1", token).status, 200) << "used within 180 days: slides on";
    // This is 349 days after the sign-up, so it passes only because the upload at day 170 started
    // the 180 days anew.
    s.now += 179LL * 24 * 3600 * 1000;
    EXPECT_EQ(Upload(s, "ali", "2", token).status, 200);
    // One day more than the 180 since the last use, and the same token is refused.
    s.now += 181LL * 24 * 3600 * 1000;
    EXPECT_EQ(Upload(s, "ali", "3", token).status, 401);
}

TEST(Board, CompetitionRanksAndEarlierScoreFirst) {
    Server s;
    // The late seven signs up before the early one, so a tie settled by sign-up order would come
    // out wrong.
    const struct {
        const char* name;
        const char* score;
    } players[] = {{"p-five", "5"}, {"p-seven-late", "7"}, {"p-nine", "9"}, {"p-seven-early", "7"}};
    std::vector<std::string> tokens;
    for (const auto& p : players) tokens.push_back(s.SignUp(p.name, "pw-secret-9"));
    // Upload order fixes the tie: the early seven reaches 7 before the late one.
    const int order[] = {0, 3, 1, 2};
    for (const int i : order) {
        // Moves the clock a second for each upload, so that the two sevens get different times.
        s.now += 1000;
        ASSERT_EQ(Upload(s, players[i].name, players[i].score, tokens[i]).status, 200);
    }
    const auto board = Board(s);
    ASSERT_EQ(board.size(), 4u);
    // Equal scores share rank 2 and the next player is 4th, not 3rd.
    const Ranked expected[] = {
        {"p-nine", "1", "9"}, {"p-seven-early", "2", "7"}, {"p-seven-late", "2", "7"}, {"p-five", "4", "5"}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(board[i].name, expected[i].name) << i;
        EXPECT_EQ(board[i].rank, expected[i].rank) << i;
        EXPECT_EQ(board[i].score, expected[i].score) << i;
    }
}

TEST(Board, ShowsTheTopNOnly) {
    server::Settings settings = TestSettings();
    settings.leaderboardSize = 2;
    Server s(settings);
    for (const char* name : {"aaa", "bbb", "ccc"}) s.SignUp(name, "pw-secret-9");
    const json j = json::parse(s.Post(kRanking, {{"id", "1"}}).body);
    // Two rows of four members each, although three players signed up.
    EXPECT_EQ(j.size(), 8u);
}

TEST(Board, CachedAnswerIsRebuiltAfterItsTime) {
    server::Settings settings = TestSettings();
    settings.rankCacheMs = 1000;
    Server s(settings);
    // This read fills the cache with the empty board, which the next one must still get after a
    // player has joined.
    EXPECT_EQ(s.Post(kRanking, {{"id", "1"}}).body, "{}");
    s.SignUp("ali", "pw-secret-9");
    EXPECT_EQ(s.Post(kRanking, {{"id", "1"}}).body, "{}") << "still the cached board";
    // An age of exactly rankCacheMs already counts as too old.
    s.now += 1000;
    EXPECT_EQ(Board(s).size(), 1u);
}

TEST(SignUp, ParallelSignUpsOfOneNameMakeOnePlayer) {
    Server s;
    constexpr int kNames = 8;
    std::vector<std::string> answers(kNames * 2);
    std::vector<std::thread> threads;
    // Threads 0 and 1 both ask for racer0, with password-0 and password-1, and so on in pairs.
    // Each thread writes only its own element of answers, so no lock is needed.
    for (int i = 0; i < kNames * 2; ++i)
        threads.emplace_back([&, i] {
            answers[i] = s.Post(kLogin, {{"NAME", "racer" + std::to_string(i / 2)},
                                         {"PASS", "password-" + std::to_string(i)}})
                             .body;
        });
    for (auto& t : threads) t.join();
    for (int n = 0; n < kNames; ++n) {
        const std::string& a = answers[2 * n];
        const std::string& b = answers[2 * n + 1];
        const bool aWon = a.find("EnterRegister") != std::string::npos;
        const bool bWon = b.find("EnterRegister") != std::string::npos;
        // Exactly one of the pair may register. The other then finds the name taken under a
        // different password and gets "BadPass".
        EXPECT_NE(aWon, bWon) << a << " / " << b;
        EXPECT_EQ((aWon ? b : a), "\"BadPass\"");
        EXPECT_TRUE(s.store->FindUser("racer" + std::to_string(n)));
    }
    // Eight names must give eight players; a name stored twice would make the board longer.
    EXPECT_EQ(s.store->TopScores(100).size(), static_cast<size_t>(kNames));
}

TEST(SignUp, NamesAreStoredVerbatimWithinTheRules) {
    Server s;
    // Length is counted in letters, not bytes: two Persian letters are four bytes and still too
    // short. The limits are 3 and 32. Direction overrides, isolates and line breaks are refused,
    // while the zero-width non-joiner, which Persian spelling needs, is allowed.
    struct Case {
        std::string name;
        bool accepted;
    } cases[] = {
        {"a'); DROP TABLE users;--", true},
        {"\xd8\xb9\xd9\x84\xdb\x8c", true},                      // three Persian letters, six bytes
        {"\xd9\x85\xdb\x8c\xe2\x80\x8c\xd8\xb1\xd9\x88", true},  // with a zero-width non-joiner
        {"\xd8\xb9\xd9\x84", false},                             // two letters
        {"ab\xe2\x80\xae"
         "cd",
         false},  // right-to-left override
        {"ab\xe2\x81\xa6"
         "cd",
         false},  // an isolate
        {"ab\ncd", false},
        {std::string(32, 'x'), true},
        {std::string(33, 'y'), false},
    };
    for (const auto& c : cases) {
        const Reply r = s.Post(kLogin, {{"NAME", c.name}, {"PASS", "pw-secret-9"}});
        EXPECT_EQ(r.status, 200) << c.name;
        EXPECT_EQ(r.body.find("EnterRegister") != std::string::npos, c.accepted) << c.name << ": " << r.body;
        if (!c.accepted) {
            EXPECT_EQ(r.body, "\"NameRejected\"");
        }
    }
    bool listed = false;
    // The name with quotes and SQL in it has to come back from the board unchanged.
    for (const auto& row : Board(s)) listed |= row.name == "a'); DROP TABLE users;--";
    EXPECT_TRUE(listed);
}

// Reads in binary so that the bytes stay as they are on disk. A file that cannot be opened gives
// an empty string.
std::string FileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(SignUp, NoClearPasswordOrTokenOnDisk) {
    Server s;
    const std::string token = s.SignUp("ali", "pw-secret-9");
    s.Post(kLogin, {{"NAME", "ali"}, {"PASS", "pw-secret-9"}});
    ASSERT_EQ(Upload(s, "ali", "4", token).status, 200);
    const auto user = s.store->FindUser("ali");
    ASSERT_TRUE(user);
    // Argon2 hashes in their usual text form begin with the variant's name, so this shows which
    // algorithm made the stored value.
    EXPECT_EQ(user->passHash.rfind("$argon2id$", 0), 0u);
    int files = 0;
    // The server is still running, so the scan includes the write-ahead log beside the database.
    for (const auto& entry : std::filesystem::directory_iterator(s.dir.path)) {
        const std::string bytes = FileText(entry.path());
        ++files;
        EXPECT_EQ(bytes.find("pw-secret-9"), std::string::npos) << entry.path();
        EXPECT_EQ(bytes.find(token), std::string::npos) << entry.path();
    }
    EXPECT_GE(files, 2) << "the database and its write-ahead log";
    // The name must be found where the password was not. Without this, files that could not be
    // read would pass the searches above as empty text.
    EXPECT_NE(FileText(s.dbPath.string() + "-wal").find("ali"), std::string::npos) << "the log was read";
}

}  // namespace
}  // namespace servertest
