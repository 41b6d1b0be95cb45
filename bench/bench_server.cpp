// What the server's hot paths cost, side by side in one run, on a SQLite file in a fresh folder.
//
// BM_CounterIncrement: one vow raise through the service (rules and store; no HTTP), at
// synchronous FULL, from 1 and from 8 threads at once. items_per_second is raises per second.
//
// BM_LeaderboardRead: the ranking answer with 100,000 players on the board, with the answer
// cache as configured (rank_cache_ms 1000) and with no cache (every read walks the top of the
// score index). "p99_ms" is the 99th percentile of one read; the goal is below 5 ms.
//
// BM_Login: one login of an existing player on one thread at the configured hash cost (the
// interactive limits, about 64 MiB and two passes). Logins are bound by the hash, so compare
// logins per second per core only at equal cost.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "online/protocol/Protocol.h"
#include "service/Service.h"
#include "store/SqliteStore.h"

namespace {

struct Folder {
    Folder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "sangar-bench-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~Folder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

server::Settings BenchSettings() {
    server::Settings s;
    s.rateLimits = false;
    return s;
}

void BM_CounterIncrement(benchmark::State& state) {
    static Folder* folder = nullptr;
    static std::unique_ptr<server::SqliteStore> store;
    static std::unique_ptr<server::Service> service;
    if (state.thread_index() == 0) {
        folder = new Folder;
        store = std::make_unique<server::SqliteStore>((folder->path / "db").string());
        store->AddVow({0, "v", "", 0, true});
        service = std::make_unique<server::Service>(*store, BenchSettings());
    }
    const server::Form form{{{"id", "0"}}};
    for (auto _ : state) {
        const auto a = service->Handle(protocol::kVowRaise, form, "127.0.0.1");
        if (a.outcome != server::Outcome::Ok) state.SkipWithError("raise refused");
    }
    state.SetItemsProcessed(state.iterations());
    if (state.thread_index() == 0) {
        service.reset();
        store.reset();
        delete folder;
    }
}
BENCHMARK(BM_CounterIncrement)->Threads(1)->Threads(8)->UseRealTime();

// 100,000 players written straight into the file in one transaction (the fill is not measured).
struct Board {
    Board() {
        const std::string path = (folder.path / "db").string();
        store = std::make_unique<server::SqliteStore>(path);
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(
            db, "INSERT INTO users(name, pass_hash, score, score_at, created_at) VALUES (?, 'x', ?, ?, 0)",
            -1, &stmt, nullptr);
        for (int i = 0; i < 100000; ++i) {
            const std::string name = "player" + std::to_string(i);
            sqlite3_bind_text(stmt, 1, name.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int64(stmt, 2, (i * 7919LL) % 50000);
            sqlite3_bind_int64(stmt, 3, i);
            sqlite3_step(stmt);
            sqlite3_reset(stmt);
        }
        sqlite3_finalize(stmt);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    Folder folder;
    std::unique_ptr<server::SqliteStore> store;
};

void BM_LeaderboardRead(benchmark::State& state) {
    static Board board;
    server::Settings settings = BenchSettings();
    settings.rankCacheMs = static_cast<int>(state.range(0));
    server::Service service(*board.store, settings);
    const server::Form form{{{"id", "1"}}};
    std::vector<double> ms;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const auto a = service.Handle(protocol::kRanking, form, "127.0.0.1");
        benchmark::DoNotOptimize(a.body.data());
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(ms.begin(), ms.end());
    if (!ms.empty()) state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    state.counters["players"] = 100000;
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LeaderboardRead)->ArgName("rank_cache_ms")->Arg(1000)->Arg(0);

void BM_Login(benchmark::State& state) {
    Folder folder;
    server::SqliteStore store((folder.path / "db").string());
    server::Service service(store, BenchSettings());
    const server::Form form{{{"NAME", "ali"}, {"PASS", "pw-secret-9"}}};
    service.Handle(protocol::kLogin, form, "127.0.0.1");  // registers
    for (auto _ : state) {
        const auto a = service.Handle(protocol::kLogin, form, "127.0.0.1");
        if (a.body.find("EnterLogIn") == std::string::npos) state.SkipWithError("login failed");
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Login)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
