#pragma once
// The server's storage. Every counter moves in one statement of the database (never a read, add
// and write in C++), so parallel requests can never lose an increment; scores only ever rise.
// A failing database throws StoreError; the service turns that into an error answer.
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace server {

struct StoreError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Times are milliseconds since the epoch, from the service's clock.
using Millis = int64_t;

struct UserRecord {
    int64_t id = 0;
    std::string name;
    std::string passHash;
    int64_t score = 0;
};

struct RankRecord {
    int64_t id = 0;
    std::string name;
    int64_t score = 0;
};

// One row of the operations list: a mission (kind 0 attack, 1 defence) or a link row.
struct OperationRecord {
    int64_t id = 0;
    int sort = 0;
    std::string title, desc, origin, destination;
    int posX = 0, posY = -1, posZ = 0;
    std::string actor;
    int gun = 0, stateP1 = 0, map = 0;
    std::string date;
    int counter = 0;
    int kind = 0;
};

struct VowRecord {
    int64_t id = 0;
    std::string title, desc;
    int64_t counter = 0;
    bool active = false;
};

struct SessionRecord {
    int64_t userId = 0;
    Millis expiresAt = 0;
};

// Increments gathered from many requests, written together in one transaction with one sync:
// one UPDATE ... + n per counter however many requests asked for it.
struct IncrementBatch {
    Millis now = 0;
    int64_t vowRaises = 0;  // +n on the active vow
    int64_t taskViews = 0;  // +n on the current task
    // The known players among those views, each counted once as a participant (may repeat).
    std::vector<int64_t> viewers;
    // (player, score): score = MAX(score, sent), any order, a player may appear more than once.
    std::vector<std::pair<int64_t, int64_t>> scores;
    // Sessions in use whose expiry moves on to `slideTo` (never back).
    std::vector<std::string> slides;
    Millis slideTo = 0;
};

struct IncrementOutcome {
    std::optional<int64_t> vowCounter;  // the count after the raises; none without an active vow
    std::optional<int64_t> taskDone;    // the count after the views; none without a current task
};

struct TaskRecord {
    int64_t id = 0;
    std::string textFa, textEn, textAr;
    std::string imageUrl;
    std::string date;
    int score = 0, audio = 0, type = 0, boxVideo = 0;
    std::string val;
    int64_t todo = 1, done = 0, participants = 0;
    Millis startsAt = 0, endsAt = 0;
};

class Store {
  public:
    virtual ~Store() = default;

    // Players. InsertUser gives the new id, or nothing when the name is taken (a lost race).
    virtual std::optional<UserRecord> FindUser(std::string_view name) = 0;
    virtual std::optional<UserRecord> FindUserById(int64_t id) = 0;
    virtual std::optional<int64_t> InsertUser(std::string_view name, std::string_view passHash,
                                              Millis now) = 0;
    virtual void SetPassHash(int64_t userId, std::string_view passHash) = 0;
    // score = MAX(score, sent); the time is kept only when the score rises. True when it rose.
    virtual bool RaiseScore(int64_t userId, int64_t score, Millis now) = 0;
    // Highest first; ties go to the earlier score, then the earlier player.
    virtual std::vector<RankRecord> TopScores(int limit) = 0;

    // Sessions, kept only as the hash of their token. SessionUser also slides the expiry.
    virtual void AddSession(std::string_view tokenHash, int64_t userId, Millis now, Millis expiresAt) = 0;
    virtual std::optional<int64_t> SessionUser(std::string_view tokenHash, Millis now, Millis newExpiry) = 0;
    // The same look-up as a read only: the session's player and expiry, if it has not expired.
    virtual std::optional<SessionRecord> FindSession(std::string_view tokenHash, Millis now) = 0;

    // The operations list, ordered by (sort, id). Ids run 1, 2, 3 ... without gaps, because the
    // client unlocks a mission by its id: AddOperation takes the next one, and only the last row
    // can be removed.
    virtual std::vector<OperationRecord> Operations() = 0;
    virtual int64_t AddOperation(const OperationRecord& row) = 0;
    virtual bool RemoveLastOperation(int64_t id) = 0;

    // Vows: the active one (the newest of those marked active) is the one counted.
    virtual std::vector<VowRecord> Vows() = 0;
    virtual std::optional<VowRecord> ActiveVow() = 0;
    virtual int64_t AddVow(const VowRecord& row) = 0;
    virtual bool RemoveVow(int64_t id) = 0;
    // +1 on the active vow; the new count, or nothing without an active vow.
    virtual std::optional<int64_t> RaiseVow() = 0;

    // Tasks: the current one has started and not yet ended (the newest such).
    virtual std::vector<TaskRecord> Tasks() = 0;
    virtual std::optional<TaskRecord> CurrentTask(Millis now) = 0;
    virtual int64_t AddTask(const TaskRecord& row) = 0;
    virtual bool RemoveTask(int64_t id) = 0;
    // +1 on the current task, and the player (when known) counted once as a participant; the new
    // count, or nothing without a current task.
    virtual std::optional<int64_t> RaiseTaskView(Millis now, std::optional<int64_t> userId) = 0;

    // Everything in the batch in one transaction: either all of it is on disk when this returns,
    // or it throws and none of it is. Reading the new counts is part of the same transaction.
    // This default applies one increment at a time; the real stores override it.
    virtual IncrementOutcome ApplyIncrements(const IncrementBatch& batch) {
        IncrementOutcome out;
        for (int64_t i = 0; i < batch.vowRaises; ++i) out.vowCounter = RaiseVow();
        for (int64_t i = 0; i < batch.taskViews; ++i) {
            std::optional<int64_t> viewer;
            if (static_cast<size_t>(i) < batch.viewers.size()) viewer = batch.viewers[static_cast<size_t>(i)];
            out.taskDone = RaiseTaskView(batch.now, viewer);
            if (!out.taskDone) break;
        }
        for (const auto& [user, score] : batch.scores) RaiseScore(user, score, batch.now);
        return out;
    }

    // True when nothing at all has been stored yet (the demo content goes only into such a store).
    virtual bool IsEmpty() = 0;
    // Throws StoreError when the store does not answer (for the health check).
    virtual void Ping() { IsEmpty(); }
};

}  // namespace server
