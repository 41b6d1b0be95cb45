// The store's contract, run on every backend: SQLite always, PostgreSQL when SANGAR_PG_URL names
// a scratch database the suite may fill.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "ServerFixture.h"

namespace servertest {
namespace {

// Runs one set of store tests against several backends. Each backend is a name paired with an
// opener; the instantiation turns the list into test parameters, and the fixture calls the opener
// before a test body runs, so the bodies work only through the abstract store. Times are passed in
// as plain numbers, which lets expiries and task windows be checked at their exact bounds without
// waiting. The plain tests at the end use no fixture: they open stores themselves to check
// reopening and failed opens.
struct Backend {
    std::string name;
    std::function<std::unique_ptr<server::Store>(const TempDir&)> open;
};

// The list is built when the tests are registered, before any of them runs, so it holds openers
// rather than open stores. Each test then opens its own store in SetUp.
std::vector<Backend> Backends() {
    std::vector<Backend> out{{"sqlite", [](const TempDir& dir) {
                                  std::string error;
                                  auto store =
                                      server::OpenStore("sqlite:" + (dir.path / "store.db").string(), error);
                                  // An ASSERT would not compile here, because it returns void and
                                  // this lambda returns a store. The failure is recorded with its
                                  // reason, and SetUp does the stopping.
                                  EXPECT_TRUE(store) << error;
                                  return store;
                              }}};
    // Unset and empty both leave SQLite as the only backend. The lambda takes its own copy of the
    // URL, since it runs long after this pointer was read.
    if (const char* url = std::getenv("SANGAR_PG_URL"); url && *url)
        out.push_back({"postgresql", [url = std::string(url)](const TempDir&) {
                           std::string error;
                           auto store = server::OpenStore(url, error);
                           EXPECT_TRUE(store) << error;
                           return store;
                       }});
    return out;
}

class StoreContract : public ::testing::TestWithParam<Backend> {
  protected:
    void SetUp() override {
        store = GetParam().open(dir);
        // A fatal failure in SetUp makes the framework skip the test body, so the bodies may use
        // the store without checking it.
        ASSERT_TRUE(store);
    }
    // Declared before the store so that it is destroyed after it: the store closes its file first,
    // then the folder is removed.
    TempDir dir;
    std::unique_ptr<server::Store> store;
};

TEST_P(StoreContract, UsersAreUniqueByExactName) {
    EXPECT_TRUE(store->IsEmpty());
    const auto id = store->InsertUser("ali", "h1", 1);
    ASSERT_TRUE(id);
    EXPECT_FALSE(store->InsertUser("ali", "h2", 2)) << "a taken name gives nothing";
    EXPECT_TRUE(store->InsertUser("Ali", "h3", 3)) << "names compare exactly";
    // Still h1, so the refused insert did not overwrite the hash with h2.
    EXPECT_EQ(store->FindUser("ali")->passHash, "h1");
    EXPECT_EQ(store->FindUserById(*id)->name, "ali");
    store->SetPassHash(*id, "h4");
    EXPECT_EQ(store->FindUser("ali")->passHash, "h4");
    EXPECT_FALSE(store->FindUser("nobody"));
    EXPECT_FALSE(store->IsEmpty());
}

TEST_P(StoreContract, ScoresOnlyRiseAndKeepTheirTime) {
    // The player a is inserted first but reaches 7 later (200 against 100), so a tie broken by
    // insertion order instead of time would fail below.
    const int64_t a = *store->InsertUser("a", "h", 0);
    const int64_t b = *store->InsertUser("b", "h", 0);
    EXPECT_TRUE(store->RaiseScore(b, 7, 100));
    EXPECT_TRUE(store->RaiseScore(a, 7, 200));
    EXPECT_FALSE(store->RaiseScore(b, 7, 300)) << "the same score again keeps b's earlier time";
    EXPECT_FALSE(store->RaiseScore(b, 3, 400));
    const auto top = store->TopScores(10);
    ASSERT_EQ(top.size(), 2u);
    EXPECT_EQ(top[0].id, b);
    EXPECT_EQ(top[0].score, 7);
    EXPECT_EQ(top[1].id, a);
    EXPECT_EQ(store->TopScores(1).size(), 1u);
}

TEST_P(StoreContract, SessionsSlideAndExpire) {
    const int64_t u = *store->InsertUser("a", "h", 0);
    store->AddSession("hash", u, 0, 1000);
    // The arguments are the time now and the new expiry. The session ends at 1000, so 999 finds it
    // and moves the end to 2000; 1999 then moves it to 3000. The call at exactly 3000 finds
    // nothing: the end itself is already too late.
    EXPECT_EQ(store->SessionUser("hash", 999, 2000), u);
    EXPECT_EQ(store->SessionUser("hash", 1999, 3000), u) << "the expiry moved to 2000";
    EXPECT_FALSE(store->SessionUser("hash", 3000, 4000));
    EXPECT_FALSE(store->SessionUser("other", 0, 1));
}

TEST_P(StoreContract, OperationIdsStayConsecutive) {
    server::OperationRecord o;
    o.title = "t";
    EXPECT_EQ(store->AddOperation(o), 1);
    o.sort = -1;
    EXPECT_EQ(store->AddOperation(o), 2);
    EXPECT_EQ(store->AddOperation(o), 3);
    EXPECT_FALSE(store->RemoveLastOperation(2)) << "a gap would lock the missions after it";
    EXPECT_TRUE(store->RemoveLastOperation(3));
    // The removed id is handed out again, so a backend cannot rely on a sequence that never reuses
    // numbers.
    EXPECT_EQ(store->AddOperation(o), 3);
    const auto rows = store->Operations();
    ASSERT_EQ(rows.size(), 3u);
    // Rows 2 and 3 have sort -1 and row 1 keeps the default, so the first row added comes last.
    EXPECT_EQ(rows[0].id, 2) << "ordered by sort, then id";
    EXPECT_EQ(rows[2].id, 1);
}

TEST_P(StoreContract, TheNewestActiveVowIsCounted) {
    EXPECT_FALSE(store->RaiseVow());
    store->AddVow({0, "old", "", 5, true});
    const int64_t current = store->AddVow({0, "new", "", 10, true});
    store->AddVow({0, "draft", "", 0, false});
    // Three vows exist: the draft is newest but inactive, and the older active one stands at 5.
    // Only the middle one moves, from 10 to 11.
    EXPECT_EQ(store->RaiseVow(), 11);
    EXPECT_EQ(store->ActiveVow()->id, current);
    EXPECT_TRUE(store->RemoveVow(current));
    // The older active vow takes over at 5 and becomes 6, which also shows that the earlier raise
    // left it alone.
    EXPECT_EQ(store->RaiseVow(), 6);
    EXPECT_EQ(store->Vows().size(), 2u);
}

TEST_P(StoreContract, TaskViewsCountWhileTheTaskRuns) {
    server::TaskRecord t;
    t.startsAt = 1000;
    t.endsAt = 2000;
    t.todo = 5;
    const int64_t id = store->AddTask(t);
    const int64_t u = *store->InsertUser("a", "h", 0);
    EXPECT_FALSE(store->RaiseTaskView(999, std::nullopt)) << "not started";
    // The window includes its start and excludes its end: 1000 counts and 2000 does not.
    EXPECT_EQ(store->RaiseTaskView(1000, u), 1);
    EXPECT_EQ(store->RaiseTaskView(1500, u), 2);
    EXPECT_EQ(store->RaiseTaskView(1999, std::nullopt), 3);
    EXPECT_FALSE(store->RaiseTaskView(2000, u)) << "ended";
    const auto task = store->CurrentTask(1500);
    ASSERT_TRUE(task);
    EXPECT_EQ(task->id, id);
    EXPECT_EQ(task->done, 3);
    // Three views but one participant: the same player viewed twice, and the view without a user
    // adds to the count alone.
    EXPECT_EQ(task->participants, 1);
    EXPECT_FALSE(store->CurrentTask(2000));
    EXPECT_TRUE(store->RemoveTask(id));
    EXPECT_TRUE(store->Tasks().empty());
}

// A batch of increments from many requests: each counter moves once by the batch's count, each
// player is a participant once and keeps the highest score sent, and sessions slide forward only.
TEST_P(StoreContract, ABatchOfIncrementsIsWrittenTogether) {
    store->AddVow({0, "v", "", 10, true});
    server::TaskRecord t;
    t.startsAt = 0;
    t.endsAt = 5000;
    t.todo = 100;
    const int64_t task = store->AddTask(t);
    const int64_t a = *store->InsertUser("aaa", "h", 0), b = *store->InsertUser("bbb", "h", 0);
    store->RaiseScore(b, 50, 1);
    store->AddSession("s1", a, 0, 1000);
    store->AddSession("s2", a, 0, 9000);

    server::IncrementBatch batch;
    batch.now = 100;
    batch.vowRaises = 3;
    batch.taskViews = 4;
    // The view count is carried separately from this list. The four entries give two participants,
    // because a repeats and the last id matches no user.
    batch.viewers = {a, a, b, 999999};  // the last is no player at all
    batch.scores = {{a, 5}, {a, 9}, {a, 7}, {b, 20}};
    // With a target of 5000, s1 moves on from 1000 while s2 stays at 9000. The unknown hash must
    // not make the batch fail.
    batch.slides = {"s1", "s2", "unknown"};
    batch.slideTo = 5000;
    const auto out = store->ApplyIncrements(batch);
    EXPECT_EQ(out.vowCounter, 13);
    EXPECT_EQ(out.taskDone, 4);
    const auto current = store->CurrentTask(100);
    ASSERT_TRUE(current);
    EXPECT_EQ(current->id, task);
    EXPECT_EQ(current->participants, 2);
    const auto top = store->TopScores(10);
    ASSERT_EQ(top.size(), 2u);
    EXPECT_EQ(top[0].id, b);
    EXPECT_EQ(top[0].score, 50) << "a lower score does not lower it";
    EXPECT_EQ(top[1].score, 9) << "the highest of the batch";
    // Looked up at 2000, past the first expiry of 1000, so the session is found only if the slide
    // was stored.
    EXPECT_EQ(store->FindSession("s1", 2000)->expiresAt, 5000) << "slid on";
    EXPECT_EQ(store->FindSession("s2", 2000)->expiresAt, 9000) << "never back";
    EXPECT_FALSE(store->FindSession("s1", 5000));

    // Nothing to count: no active vow, no current task; the rest of the batch still goes in.
    server::IncrementBatch late;
    // Past the task's end at 5000, so its two views have nowhere to go and its total stays at 4.
    late.now = 6000;
    late.vowRaises = 1;
    late.taskViews = 2;
    late.scores = {{a, 11}};
    store->RemoveVow(store->ActiveVow()->id);
    const auto none = store->ApplyIncrements(late);
    EXPECT_FALSE(none.vowCounter);
    EXPECT_FALSE(none.taskDone);
    EXPECT_EQ(store->Tasks()[0].done, 4);
    EXPECT_EQ(store->FindUserById(a)->score, 11);
}

// The backend's name becomes part of the test name, so it must be unique and hold only characters
// the framework accepts there, such as letters and digits.
INSTANTIATE_TEST_SUITE_P(Backends, StoreContract, ::testing::ValuesIn(Backends()),
                         [](const auto& info) { return info.param.name; });

TEST(SqliteStore, ReopeningKeepsDataAndSchema) {
    TempDir dir;
    const std::string path = (dir.path / "s.db").string();
    {
        // The inner scope closes this store before the same path is opened again, so what is read
        // later comes from the file.
        server::SqliteStore s(path);
        s.InsertUser("ali", "h", 0);
        EXPECT_EQ(s.SchemaVersion(), 1);
    }
    server::SqliteStore again(path);
    EXPECT_EQ(again.SchemaVersion(), 1);
    EXPECT_TRUE(again.FindUser("ali"));
}

TEST(SqliteStore, OpenStoreNamesWhatItCannotOpen) {
    std::string error;
    // Three ways to fail: an unknown scheme, whose message must show the accepted form, a scheme
    // without a path, and a path in a folder that does not exist. Each gives an empty result, not
    // an exception.
    EXPECT_FALSE(server::OpenStore("mysql://x", error));
    EXPECT_NE(error.find("sqlite:PATH"), std::string::npos);
    EXPECT_FALSE(server::OpenStore("sqlite:", error));
    EXPECT_FALSE(server::OpenStore("sqlite:/no/such/folder/x.db", error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace servertest
