// What the save store costs the game.
//
// BM_UpgradeSaveStoreVsSqlite: the nine values that one building upgrade saves, as the game saves
// them: inside one batch (one engine frame), made durable when the batch ends. For comparison,
// in the same run and on the same disk, SQLite writes the same nine values in one transaction
// (WAL, synchronous FULL). Each side's time includes its commit. The store checkpoints about
// once a second (syncing the value files, writing the good copies, emptying the journal) and
// SQLite checkpoints its WAL every 1000 pages; the run lasts long enough that both are part of
// the averages, and the counters say how many there were. "ratio" is SQLite's time over the
// store's: 1 or more means the store is at least as fast.
//
// BM_FrameWithNothingSaved: one engine frame of a small scene in which nothing is saved, with the
// store open on a folder (store_open:1) and before the store was ever used (store_open:0). The
// frame's batch must cost nothing when it is empty.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/base/ProcessState.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/device/SaveFolder.h"
#include "state/SaveAndLoad.h"
#include "state/SaveJournal.h"

namespace fs = std::filesystem;

namespace {

struct Folder {
    fs::path path;
    explicit Folder(const char* name) {
        path = fs::temp_directory_path() / (std::string(name) + "-" + std::to_string(::getpid()));
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~Folder() { fs::remove_all(path); }
};

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point t0) {
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

int g_round = 0;

// New texts for the nine values, as an upgrade leaves them.
void AssignUpgradeValues() {
    int n = ++g_round;
    std::string levels;
    for (int i = 0; i < 62; ++i) levels += (i ? "," : "") + std::to_string(i == n % 62 ? n % 30 : 1);
    SaveAndLoad::buildings_levels = levels;
    SaveAndLoad::money = std::to_string(1200 + n);
    SaveAndLoad::glory = std::to_string(20 + n);
    SaveAndLoad::Scores = std::to_string(n);
    SaveAndLoad::exp = std::to_string(100 * (n % 10));
    SaveAndLoad::level = std::to_string(n / 10);
    SaveAndLoad::energy = std::to_string(100 - n % 100);
    SaveAndLoad::buildings_collects = "14,10," + std::to_string(n % 60);
    SaveAndLoad::DefToday = std::to_string(12 * (n % 8));
}

constexpr const char* kUpgradeValues[] = {
    "buildings_levels",   "money",   "glory", "Scores", "exp", "level", "energy",
    "buildings_collects", "DefToday"};

// The store's side: the nine saves of one upgrade in one batch, committed at its end.
double StoreSeconds() {
    const auto t0 = Clock::now();
    {
        SaveBatch batch;
        SaveAndLoad::SaveBuildings_levels();
        SaveAndLoad::SaveMoney();
        SaveAndLoad::SaveGlory();
        SaveAndLoad::SaveScores();
        SaveAndLoad::SaveExp();
        SaveAndLoad::SaveLevel();
        SaveAndLoad::SaveEnergy();
        SaveAndLoad::SaveBuildings_collects();
        SaveAndLoad::SaveDefToday();
    }
    return SecondsSince(t0);
}

std::uintmax_t JournalBytes(const fs::path& folder) {
    std::error_code ec;
    auto n = fs::file_size(folder / SaveJournal::kJournalFile, ec);
    return ec ? 0 : n;
}

struct Db {
    sqlite3* db = nullptr;
    sqlite3_stmt* put = nullptr;
    int checkpoints = 0;

    explicit Db(const fs::path& file) {
        sqlite3_open(file.c_str(), &db);
        sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "CREATE TABLE IF NOT EXISTS saved(name TEXT PRIMARY KEY, value TEXT)", nullptr,
                     nullptr, nullptr);
        sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO saved(name, value) VALUES(?, ?)", -1, &put, nullptr);
        // SQLite's own automatic checkpoint (at 1000 pages in the WAL), done here so it is counted.
        sqlite3_wal_hook(
            db,
            [](void* self, sqlite3* handle, const char* name, int pages) {
                if (pages >= 1000) {
                    sqlite3_wal_checkpoint_v2(handle, name, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
                    ++static_cast<Db*>(self)->checkpoints;
                }
                return SQLITE_OK;
            },
            this);
    }
    ~Db() {
        sqlite3_finalize(put);
        sqlite3_close(db);
    }
    bool Ok() const { return db && put; }

    double Seconds() {
        const auto t0 = Clock::now();
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        for (const char* name : kUpgradeValues) {
            const std::string& v = **SaveAndLoad::Find(name);
            sqlite3_bind_text(put, 1, name, -1, SQLITE_STATIC);
            sqlite3_bind_text(put, 2, v.c_str(), -1, SQLITE_STATIC);
            sqlite3_step(put);
            sqlite3_reset(put);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        return SecondsSince(t0);
    }
};

void BM_UpgradeSaveStoreVsSqlite(benchmark::State& state) {
    sg::ResetProcessState();
    Folder store("sangar-bench-store"), sql("sangar-bench-sqlite");
    sg::SaveFolder::SetPath(store.path.string());
    Db db(sql.path / "saved.db");
    if (!db.Ok()) {
        state.SkipWithError("SQLite cannot open its database");
        return;
    }
    // Both sides open and with their files in place before timing starts.
    AssignUpgradeValues();
    StoreSeconds();
    db.Seconds();
    db.checkpoints = 0;

    double storeTotal = 0, sqlTotal = 0, checkpointTotal = 0;
    int checkpoints = 0;
    std::uintmax_t journal = JournalBytes(store.path);
    for (auto _ : state) {
        AssignUpgradeValues();
        const double s = StoreSeconds();
        const double q = db.Seconds();
        // The journal shrinks only when a checkpoint empties it.
        const std::uintmax_t now = JournalBytes(store.path);
        if (now < journal) {
            ++checkpoints;
            checkpointTotal += s;
        }
        journal = now;
        storeTotal += s;
        sqlTotal += q;
        state.SetIterationTime(s);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["store_ms"] = storeTotal * 1e3 / n;
    state.counters["sqlite_ms"] = sqlTotal * 1e3 / n;
    state.counters["ratio"] = storeTotal > 0 ? sqlTotal / storeTotal : 0;
    state.counters["store_checkpoints"] = checkpoints;
    state.counters["store_checkpoint_ms"] = checkpoints ? checkpointTotal * 1e3 / checkpoints : 0;
    state.counters["sqlite_checkpoints"] = db.checkpoints;
    state.counters["seconds"] = storeTotal + sqlTotal;
    sg::ResetProcessState();
}
// At least five seconds of the store's time: five or more of its checkpoints in the average.
BENCHMARK(BM_UpgradeSaveStoreVsSqlite)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(5.0);

// A component that updates every frame and saves nothing.
class Idler : public sg::Component {
    SG_COMPONENT(Idler)
  public:
    int ticks = 0;
    void Update() override {
        ++ticks;
        gameObject().localPosition.x += sg::Time::deltaTime;
    }
};
SG_REGISTER(Idler) {}

void BM_FrameWithNothingSaved(benchmark::State& state) {
    const bool storeOpen = state.range(0) != 0;
    sg::ResetProcessState();
    Folder store("sangar-bench-frame");
    sg::SaveFolder::SetPath(store.path.string());
    sg::Scenes::Register(0, "Bench", [](sg::Scene& s) { s.CreateObject("Idler").AddComponent<Idler>(); });
    sg::Scenes::Load(0);
    sg::Engine::Frame(1.0f / 60);
    if (storeOpen) {
        // One save opens the store on the folder; the frames after it save nothing.
        SaveAndLoad::money = "1200";
        SaveAndLoad::SaveMoney();
    }
    for (auto _ : state) sg::Engine::Frame(1.0f / 60);
    state.SetLabel(storeOpen ? "store open on a folder" : "before any store use");
    sg::ResetProcessState();
}
BENCHMARK(BM_FrameWithNothingSaved)->ArgName("store_open")->Arg(0)->Arg(1)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
