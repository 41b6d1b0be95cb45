// The operations list, vows and tasks as the admin commands and the scripts use them.
#include <set>
#include <thread>
#include <vector>

#include "PgFixture.h"

namespace server::testing {
namespace {

using PgContent = PgFixture;

// Gives the fields values that mostly differ, with a negative one among them, so that a column
// stored or read in the wrong place shows up when the record is compared.
OperationRecord Mission(const std::string& title, int sort = 0) {
    OperationRecord o;
    o.sort = sort;
    o.title = title;
    o.desc = "desc of " + title;
    o.origin = "Tabriz";
    o.destination = "Urmia";
    o.posX = 2;
    o.posY = -1;
    o.posZ = 3;
    o.actor = "tank";
    o.gun = 4;
    o.stateP1 = 5;
    o.map = 1;
    o.date = "1403/01/02";
    o.counter = 6;
    o.kind = 1;
    return o;
}

// Ids must run from 1 without gaps, so a removal is accepted for the highest id alone. With 1, 2
// and 3 stored, removing 2 or the unknown 9 is refused. Removing 3 works, and the next mission
// gets 3 again, which a plain database sequence would not do because it doesn't give numbers back.
TEST_F(PgContent, OperationIdsRunWithoutGapsAndOnlyTheLastIsRemoved) {
    auto store = Open();
    EXPECT_EQ(store->AddOperation(Mission("one", 5)), 1);
    EXPECT_EQ(store->AddOperation(Mission("two", 0)), 2);
    EXPECT_EQ(store->AddOperation(Mission("three", 5)), 3);

    EXPECT_FALSE(store->RemoveLastOperation(2));  // would leave a gap
    EXPECT_FALSE(store->RemoveLastOperation(9));
    EXPECT_TRUE(store->RemoveLastOperation(3));
    EXPECT_EQ(store->AddOperation(Mission("three again", 5)), 3);

    const auto rows = store->Operations();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].title, "two");  // by sort, then id
    EXPECT_EQ(rows[1].title, "one");
    EXPECT_EQ(rows[2].title, "three again");
    // "one" was added first but is listed second, behind the mission with sort 0. Its id of 1
    // shows that sorting leaves the ids alone.
    const auto& r = rows[1];
    const auto m = Mission("one", 5);
    EXPECT_EQ(r.id, 1);
    EXPECT_EQ(std::tie(r.desc, r.origin, r.destination, r.actor, r.date),
              std::tie(m.desc, m.origin, m.destination, m.actor, m.date));
    EXPECT_EQ((std::vector<int>{r.posX, r.posY, r.posZ, r.gun, r.stateP1, r.map, r.counter, r.kind}),
              (std::vector<int>{2, -1, 3, 4, 5, 1, 6, 1}));
}

TEST_F(PgContent, OperationsAddedTogetherStillGetConsecutiveIds) {
    auto store = Open();
    std::vector<std::thread> threads;
    std::vector<int64_t> ids(16);
    // Each thread writes its own element of ids, so the vector needs no lock. The index is
    // captured by value because the loop variable moves on while the threads run.
    for (int i = 0; i < 16; ++i)
        threads.emplace_back([&, i] { ids[i] = store->AddOperation(Mission("m" + std::to_string(i))); });
    for (auto& t : threads) t.join();
    const std::set<int64_t> unique(ids.begin(), ids.end());
    // Sixteen different ids with 1 as the lowest and 16 as the highest leave no room for a gap.
    EXPECT_EQ(unique.size(), 16u);
    EXPECT_EQ(*unique.begin(), 1);
    EXPECT_EQ(*unique.rbegin(), 16);
}

TEST_F(PgContent, TheNewestActiveVowIsTheOneCounted) {
    auto store = Open();
    // With no vow stored, both calls give an empty result instead of a count of 0.
    EXPECT_FALSE(store->ActiveVow());
    EXPECT_FALSE(store->RaiseVow());

    const int64_t old = store->AddVow({0, "old", "d", 40, true});
    const int64_t current = store->AddVow({0, "current", "d", 7, true});
    const int64_t idle = store->AddVow({0, "idle", "d", 0, false});
    ASSERT_TRUE(store->ActiveVow());
    // idle was added last but is inactive, so the choice falls on current. Raising it turns its 7
    // into 8, and old keeps its 40.
    EXPECT_EQ(store->ActiveVow()->id, current);
    EXPECT_EQ(store->RaiseVow(), 8);
    EXPECT_EQ(store->Vows().size(), 3u);
    EXPECT_EQ(store->Vows()[2].active, false);

    EXPECT_TRUE(store->RemoveVow(current));
    EXPECT_FALSE(store->RemoveVow(current));
    // Once current is removed, the next newest active vow takes over with its own count, so the
    // raise below gives 41.
    EXPECT_EQ(store->ActiveVow()->id, old);
    EXPECT_EQ(store->RaiseVow(), 41);
    EXPECT_TRUE(store->RemoveVow(old));
    EXPECT_FALSE(store->RaiseVow());  // only an inactive one left
    EXPECT_EQ(store->Vows()[0].id, idle);
}

// Builds a task with the given time window. done and participants are left at their defaults, and
// the test expects both to be stored as 0.
TaskRecord Task(const std::string& en, Millis startsAt, Millis endsAt) {
    TaskRecord t;
    t.textFa = "fa " + en;
    t.textEn = en;
    t.textAr = "ar " + en;
    t.imageUrl = "https://example.invalid/img/t.png";
    t.date = "today";
    t.score = 3;
    t.audio = 2;
    t.type = 1;
    t.boxVideo = 4;
    t.val = "v";
    t.todo = 100;
    t.startsAt = startsAt;
    t.endsAt = endsAt;
    return t;
}

TEST_F(PgContent, TheCurrentTaskHasStartedAndNotEndedAndIsTheNewest) {
    auto store = Open();
    const int64_t a = store->AddTask(Task("a", 0, 100));
    const int64_t b = store->AddTask(Task("b", 50, 150));
    const int64_t later = store->AddTask(Task("later", 1000, 2000));
    struct Case {
        Millis now;
        std::optional<int64_t> current;
    };
    // The start belongs to the window and the end does not. At 49 only a is open. At 50 both a and
    // b are, and the newer b wins. At 150 b has just ended, and nothing is current until later
    // starts at 1000.
    for (const Case& c : {Case{-1, {}}, Case{0, a}, Case{49, a}, Case{50, b}, Case{120, b}, Case{150, {}},
                          Case{999, {}}, Case{1000, later}, Case{2000, {}}}) {
        const auto t = store->CurrentTask(c.now);
        EXPECT_EQ(t ? std::optional<int64_t>(t->id) : std::nullopt, c.current) << "at " << c.now;
    }
    // The result is taken without a check because a runs from 0 to 100 and is the one task open at
    // 10.
    const auto t = *store->CurrentTask(10);
    EXPECT_EQ(std::tie(t.textFa, t.textEn, t.textAr, t.imageUrl, t.date, t.val),
              std::tie("fa a", "a", "ar a", "https://example.invalid/img/t.png", "today", "v"));
    EXPECT_EQ((std::vector<int64_t>{t.score, t.audio, t.type, t.boxVideo, t.todo, t.done, t.participants,
                                    t.startsAt, t.endsAt}),
              (std::vector<int64_t>{3, 2, 1, 4, 100, 0, 0, 0, 100}));

    EXPECT_EQ(store->RaiseTaskView(120, std::nullopt), 1);  // counted on b
    EXPECT_FALSE(store->RaiseTaskView(150, std::nullopt));  // b ended, nothing current
    EXPECT_EQ(store->Tasks().size(), 3u);
    EXPECT_EQ(store->Tasks()[1].done, 1);
    EXPECT_TRUE(store->RemoveTask(b));
    EXPECT_FALSE(store->RemoveTask(b));
    // At 60 b would have been current. With b removed, the older a is found again, since it stays
    // open until 100.
    EXPECT_EQ(store->CurrentTask(60)->id, a);
}

}  // namespace
}  // namespace server::testing
