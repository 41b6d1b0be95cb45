#pragma once
// The default store: one SQLite file in WAL mode. All writes go through one connection behind a
// mutex (SQLite allows one writer at a time anyway, and waiting on our mutex is cheaper than
// its busy loop); reads use a small pool of their own connections, which WAL lets run beside
// the writer.
#include <mutex>
#include <string>
#include <vector>

#include "store/Store.h"

struct sqlite3;

namespace server {

class SqliteConnection;

class SqliteStore final : public Store {
  public:
    // `synchronous` is SQLite's setting (FULL by default: a counted view survives a power cut).
    explicit SqliteStore(const std::string& path, const std::string& synchronous = "FULL");
    ~SqliteStore() override;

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
    IncrementOutcome ApplyIncrements(const IncrementBatch& batch) override;
    bool IsEmpty() override;
    void Ping() override;

    int SchemaVersion();

  private:
    class Reader;
    void Migrate();

    std::string path_;
    std::string synchronous_;
    std::mutex writeMutex_;
    std::unique_ptr<SqliteConnection> writer_;
    std::mutex poolMutex_;
    std::vector<std::unique_ptr<SqliteConnection>> readers_;
};

}  // namespace server
