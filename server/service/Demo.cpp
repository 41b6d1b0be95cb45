/*
 * Fills an empty store with sample content. SeedDemo writes the operations, the vow, the task and
 * then the rival players, in that order. The operations and the task pass the same content checks
 * that other rows must meet, and a refusal ends the seeding with an exception.
 */
#include "service/Demo.h"

#include <stdexcept>

#include "service/Content.h"

namespace server {

namespace {

// The rows are fixed in this code, so a refusal means the code itself is wrong; hence a
// logic_error rather than a reason handed back.
void Add(Store& store, const OperationRecord& row) {
    if (const auto why = content::CheckOperation(row)) throw std::logic_error("demo operation: " + *why);
    store.AddOperation(row);
}

}  // namespace

bool SeedDemo(Store& store, Passwords& passwords, Millis now) {
    // This test comes before any write, so seeding a store that already holds data changes
    // nothing.
    if (!store.IsEmpty()) return false;
    // Attack rows: two missile types each on maps of rising difficulty; defence rows: the hub
    // waves share the map numbers. Ids follow in order from 1, as the unlocking needs.
    Add(store, {0, 0, "عملیات مرز غربی", "انبارهای مرزی را نابود کنید", "پایگاه", "مرز غربی", 0, 1, 0, "ارتش",
                4, 2, 0, "1403/01/01", 2, 0});
    Add(store, {0, 0, "پدافند دره", "آسمان دره را نگه دارید", "دره", "دره", 0, -1, 6, "سپاه", 0, 0, 1,
                "1403/01/02", 0, 1});
    Add(store, {0, 0, "عملیات پالایشگاه", "پالایشگاه دشمن را از کار بیندازید", "پایگاه", "پالایشگاه", 2, 3, 0,
                "ارتش", 3, 3, 2, "1403/01/03", 3, 0});
    Add(store, {0, 0, "پدافند بندر", "بندر را از حمله هوایی حفظ کنید", "بندر", "بندر", 0, -1, 8, "سپاه", 0, 0,
                3, "1403/01/04", 0, 1});
    Add(store, {0, 0, "عملیات پایگاه هوایی", "باند پرواز را ویران کنید", "پایگاه", "پایگاه هوایی", 4, 1, 0,
                "ارتش", 4, 4, 4, "1403/01/05", 4, 0});
    // 100000 in posX makes this a link row: CheckOperation then wants a URL in desc and does not
    // look at the remaining numbers.
    Add(store, {0, 0, "اخبار بازی", "https://example.org/sangar/news", "", "", 100000, -1, 0, "", 0, 0, 0,
                "1403/01/06", 0, 0});

    store.AddVow({0, "نذر همگانی", "برای پیروزی", 0, true});

    TaskRecord task;
    task.textFa = "هر بازدید یک نهال می‌کارد";
    task.textEn = "Every view plants a sapling";
    task.textAr = "كل مشاهدة تزرع شتلة";
    // A path under "img/" is stored without a host; Service::ImageUrl puts the public address in
    // front when the task is sent.
    task.imageUrl = "img/task.png";
    task.date = "1403/01/01";
    task.score = 100;
    task.audio = 0;
    task.todo = 500;
    task.startsAt = now;
    // 19 hours stay below the 19 h 40 min that CheckTask allows, so raising this much further
    // makes the seeding throw.
    task.endsAt = now + 19LL * 3600 * 1000;
    if (const auto why = content::CheckTask(task)) throw std::logic_error("demo task: " + *why);
    store.AddTask(task);

    // Rivals with random passwords nobody knows: they only fill the board.
    const struct {
        const char* name;
        // Two rivals share 95 on purpose of the ranking: the board shows ranks 1, 2, 2, 4, 5.
        int64_t score;
    } rivals[] = {{"رستم", 120}, {"آرش", 95}, {"Sohrab", 95}, {"گردآفرید", 60}, {"Kaveh", 30}};
    for (const auto& rival : rivals) {
        bool busy = false;
        // The token serves as the password and is dropped once hashed.
        const auto hash = passwords.Hash(Passwords::NewToken(), busy);
        if (!hash) throw std::runtime_error("demo: could not hash a password");
        if (const auto id = store.InsertUser(rival.name, *hash, now)) store.RaiseScore(*id, rival.score, now);
    }
    return true;
}

}  // namespace server
