// The nine values that one building upgrade saves, written durably: by the save store (one
// atomic file each) and, for comparison in the same run, by SQLite in one transaction (WAL,
// synchronous FULL). The "ratio" counter is SQLite's time over the store's: 1 or more means the
// store is at least as fast.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/base/ProcessState.h"
#include "platform/device/SaveFolder.h"
#include "state/SaveAndLoad.h"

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

int g_round = 0;

void AssignUpgradeValues() {
    int n = ++g_round;
    SaveAndLoad::buildings_levels =
        "1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,"
        "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,";
    SaveAndLoad::money = std::to_string(1200 + n);
    SaveAndLoad::glory = std::to_string(20 + n);
    SaveAndLoad::Scores = std::to_string(n);
    SaveAndLoad::exp = std::to_string(100 * (n % 10));
    SaveAndLoad::level = std::to_string(n / 10);
    SaveAndLoad::energy = std::to_string(100 - n % 100);
    SaveAndLoad::buildings_collects = "14,10," + std::to_string(n % 60);
    SaveAndLoad::DefToday = std::to_string(12 * (n % 8));
}

double StoreSeconds() {
    AssignUpgradeValues();
    auto t0 = std::chrono::steady_clock::now();
    SaveAndLoad::SaveBuildings_levels();
    SaveAndLoad::SaveMoney();
    SaveAndLoad::SaveGlory();
    SaveAndLoad::SaveScores();
    SaveAndLoad::SaveExp();
    SaveAndLoad::SaveLevel();
    SaveAndLoad::SaveEnergy();
    SaveAndLoad::SaveBuildings_collects();
    SaveAndLoad::SaveDefToday();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

struct Db {
    sqlite3* db = nullptr;
    sqlite3_stmt* put = nullptr;
    explicit Db(const fs::path& file) {
        sqlite3_open(file.c_str(), &db);
        sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "CREATE TABLE IF NOT EXISTS saved(name TEXT PRIMARY KEY, value TEXT)", nullptr,
                     nullptr, nullptr);
        sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO saved(name, value) VALUES(?, ?)", -1, &put, nullptr);
    }
    ~Db() {
        sqlite3_finalize(put);
        sqlite3_close(db);
    }
    double Seconds() {
        AssignUpgradeValues();
        auto t0 = std::chrono::steady_clock::now();
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        for (auto name : {"buildings_levels", "money", "glory", "Scores", "exp", "level", "energy",
                          "buildings_collects", "DefToday"}) {
            const std::string& v = **SaveAndLoad::Find(name);
            sqlite3_bind_text(put, 1, name, -1, SQLITE_STATIC);
            sqlite3_bind_text(put, 2, v.c_str(), -1, SQLITE_STATIC);
            sqlite3_step(put);
            sqlite3_reset(put);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
};

void BM_UpgradeSaveStoreVsSqlite(benchmark::State& state) {
    sg::ResetProcessState();
    Folder store("sangar-bench-store"), sql("sangar-bench-sqlite");
    sg::SaveFolder::SetPath(store.path.string());
    Db db(sql.path / "saved.db");
    double storeTotal = 0, sqlTotal = 0;
    for (auto _ : state) {
        double s = StoreSeconds();
        double q = db.Seconds();
        storeTotal += s;
        sqlTotal += q;
        state.SetIterationTime(s);
    }
    state.counters["store_ms"] = storeTotal * 1e3 / state.iterations();
    state.counters["sqlite_ms"] = sqlTotal * 1e3 / state.iterations();
    state.counters["ratio"] = storeTotal > 0 ? sqlTotal / storeTotal : 0;
    sg::ResetProcessState();
}
BENCHMARK(BM_UpgradeSaveStoreVsSqlite)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace

BENCHMARK_MAIN();
