#pragma once
// The store for several server processes on one PostgreSQL database. Each call borrows a
// connection from a small pool: a connection runs one transaction at a time, and a pool lets the
// request threads of one process run their statements side by side while PostgreSQL's row locks
// keep the counters exact. One connection behind a mutex would queue every request of a busy
// process behind the slowest statement. Every statement is prepared on each connection when it
// opens; values from requests are only ever bound as parameters.
//
// The password never lives in code: libpq takes it from the URL, from PGPASSWORD, or from a
// password file (the URL's passfile= parameter, PGPASSFILE or ~/.pgpass).
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <pqxx/connection>
#include <string>
#include <vector>

#include "store/Store.h"

namespace server {

// What the store makes of a "postgresql://..." URL: the text handed to libpq, without our own
// pool_size= parameter, and the pool's size.
struct PgUrl {
    std::string conninfo;
    int poolSize = 8;
};

// Parses the URL and takes pool_size=N (1..256) out of its query; false with `error` otherwise.
bool ParsePgUrl(const std::string& url, PgUrl& out, std::string& error);
// The URL with any password replaced by "***", for log lines and error messages.
std::string RedactPgUrl(const std::string& url);

class PgStore final : public Store {
  public:
    // Connects, brings the schema up to date (several processes may start at once: one migrates,
    // the others wait for it) and opens the first pooled connection. Throws StoreError.
    explicit PgStore(const PgUrl& url, std::chrono::milliseconds waitForConnection = std::chrono::seconds(5));
    ~PgStore() override;

    std::optional<UserRecord> FindUser(std::string_view name) override;
    std::optional<UserRecord> FindUserById(int64_t id) override;
    std::optional<int64_t> InsertUser(std::string_view name, std::string_view passHash, Millis now) override;
    void SetPassHash(int64_t userId, std::string_view passHash) override;
    bool RaiseScore(int64_t userId, int64_t score, Millis now) override;
    std::vector<RankRecord> TopScores(int limit) override;
    void AddSession(std::string_view tokenHash, int64_t userId, Millis now, Millis expiresAt) override;
    std::optional<int64_t> SessionUser(std::string_view tokenHash, Millis now, Millis newExpiry) override;
    std::optional<SessionRecord> FindSession(std::string_view tokenHash, Millis now) override;
    std::vector<OperationRecord> Operations() override;
    int64_t AddOperation(const OperationRecord& row) override;
    bool RemoveLastOperation(int64_t id) override;
    std::vector<VowRecord> Vows() override;
    std::optional<VowRecord> ActiveVow() override;
    int64_t AddVow(const VowRecord& row) override;
    bool RemoveVow(int64_t id) override;
    std::optional<int64_t> RaiseVow() override;
    std::vector<TaskRecord> Tasks() override;
    std::optional<TaskRecord> CurrentTask(Millis now) override;
    int64_t AddTask(const TaskRecord& row) override;
    bool RemoveTask(int64_t id) override;
    std::optional<int64_t> RaiseTaskView(Millis now, std::optional<int64_t> userId) override;
    // One transaction and one commit for the whole batch. The hot counters (the vow, the task)
    // move on this process's own shard row, so several processes writing batches at once do not
    // wait for each other's commits.
    IncrementOutcome ApplyIncrements(const IncrementBatch& batch) override;
    bool IsEmpty() override;
    void Ping() override;

    int SchemaVersion();
    // The number of steps in the schema's migration list.
    static int LatestSchemaVersion();

  private:
    class Lease;
    template <typename F>
    auto Read(F&& f);
    template <typename F>
    auto Write(F&& f);

    std::unique_ptr<pqxx::connection> Connect();
    void Migrate();

    PgUrl url_;
    std::chrono::milliseconds wait_;
    std::mutex poolMutex_;
    std::condition_variable poolFree_;
    std::vector<std::unique_ptr<pqxx::connection>> idle_;
    int open_ = 0;  // connections in the pool or lent out
    int shard_;     // this process's row of each hot counter
};

// Opens the store for a "postgresql://..." (or "postgres://...") URL. On failure gives nothing
// and says why in `error`, without the password.
std::unique_ptr<Store> OpenPgStore(const std::string& url, std::string& error);

}  // namespace server
