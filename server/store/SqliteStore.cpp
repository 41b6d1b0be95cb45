/*
 * Implements the store on SQLite: opening a database applies the schema steps it lacks, and after
 * that each method is a short run of SQL on one connection. A call picks its connection first, the
 * writer under writeMutex_ or a Reader from the pool, and then runs Query objects on it. Those
 * borrow cached statements, so they must be gone before the connection passes to another thread;
 * declaring the lock or Reader ahead of the Query ensures this, as locals are destroyed in
 * reverse. Failures surface as StoreError, and a Transaction left without Commit is rolled back.
 */
#include "store/SqliteStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <map>

namespace server {

// One connection and its prepared statements, each prepared once and reused. Every value from
// a request is bound as a parameter; no SQL text is ever built from one.
class SqliteConnection {
  public:
    // SQLITE_OPEN_NOMUTEX turns off SQLite's own locking of the connection, so two threads must
    // not use one at the same time. The writer's mutex and the exclusive loan of a Reader keep
    // that rule.
    SqliteConnection(const std::string& path, const std::string& synchronous) {
        if (sqlite3_open_v2(path.c_str(), &db_,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                            nullptr) != SQLITE_OK) {
            // A failed open usually still yields a handle, which has to be closed. The message
            // belongs to that handle, so it is copied before the close.
            const std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
            sqlite3_close(db_);
            db_ = nullptr;
            throw StoreError("cannot open " + path + ": " + why);
        }
        sqlite3_busy_timeout(db_, 5000);
        Exec("PRAGMA journal_mode=WAL");
        Exec("PRAGMA synchronous=" + synchronous);
        // SQLite keeps this setting per connection, and the schema's REFERENCES and ON DELETE
        // CASCADE clauses depend on it.
        Exec("PRAGMA foreign_keys=ON");
    }
    ~SqliteConnection() {
        // Statements go first: sqlite3_close refuses to close a connection that still has
        // unfinalized ones.
        for (auto& [sql, stmt] : statements_) sqlite3_finalize(stmt);
        sqlite3_close(db_);
    }
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    // Only for fixed text (schema, pragmas, transaction control).
    void Exec(const std::string& sql) {
        char* message = nullptr;
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
            // The text is allocated by SQLite, so it is copied into a string before being freed.
            const std::string why = message ? message : sqlite3_errmsg(db_);
            sqlite3_free(message);
            throw StoreError(why);
        }
    }
    // Returns the cached statement for this exact SQL text, compiling it on first use. The map
    // keeps its own copy of the text, so callers may pass a temporary. One text means one shared
    // statement: two live Query objects with the same SQL on one connection would disturb each
    // other. Only the first statement of a text is compiled, so scripts go through Exec.
    sqlite3_stmt* Prepare(const char* sql) {
        auto it = statements_.find(sql);
        if (it != statements_.end()) return it->second;
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK)
            throw StoreError(std::string("prepare: ") + sqlite3_errmsg(db_));
        statements_.emplace(sql, stmt);
        return stmt;
    }
    sqlite3* Handle() { return db_; }

  private:
    sqlite3* db_ = nullptr;
    std::map<std::string, sqlite3_stmt*> statements_;
};

namespace {

// A statement in use: bind, step, read columns; reset when it goes out of scope.
class Query {
  public:
    Query(SqliteConnection& c, const char* sql) : db_(c.Handle()), stmt_(c.Prepare(sql)) {}
    // The statement outlives this object in the cache. Reset ends its run and lets go of the read
    // snapshot or lock it held; it does not clear parameters, so that is done separately and the
    // next user starts with all of them NULL.
    ~Query() {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    Query& Bind(int i, int64_t v) {
        Check(sqlite3_bind_int64(stmt_, i, v));
        return *this;
    }
    Query& Bind(int i, std::string_view v) {
        // SQLITE_TRANSIENT makes SQLite copy the bytes at once, so the view need not outlive this
        // call.
        Check(sqlite3_bind_text(stmt_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT));
        return *this;
    }
    Query& BindNull(int i) {
        Check(sqlite3_bind_null(stmt_, i));
        return *this;
    }
    // True while there is a row.
    bool Step() {
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        throw StoreError(sqlite3_errmsg(db_));
    }
    int64_t Int(int col) { return sqlite3_column_int64(stmt_, col); }
    std::string Text(int col) {
        // The text is fetched before its length because sqlite3_column_text may convert the value,
        // and the byte count must describe the converted form. A NULL column becomes an empty
        // string.
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, col));
        return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(stmt_, col))) : std::string();
    }
    // Counts rows changed by the last completed INSERT, UPDATE or DELETE on the connection, so
    // read it right after Step. Rows removed by a foreign key cascade are not included.
    int Changes() { return sqlite3_changes(db_); }

  private:
    void Check(int rc) {
        if (rc != SQLITE_OK) throw StoreError(std::string("bind: ") + sqlite3_errmsg(db_));
    }
    sqlite3* db_;
    sqlite3_stmt* stmt_;
};

// BEGIN IMMEDIATE ... COMMIT, rolled back when left by an exception.
class Transaction {
  public:
    // IMMEDIATE takes the write lock at the start, so what the transaction reads cannot be changed
    // by another writer before it writes. The temporary Query is reset at the end of the
    // statement.
    explicit Transaction(SqliteConnection& c) : c_(c) { Query(c_, "BEGIN IMMEDIATE").Step(); }
    // Also covers an early return without Commit. The catch is needed because an exception leaving
    // a destructor ends the program, and ROLLBACK itself fails when SQLite has already rolled back
    // after a serious error.
    ~Transaction() {
        if (!done_) {
            try {
                Query(c_, "ROLLBACK").Step();
            } catch (...) {
            }
        }
    }
    void Commit() {
        Query(c_, "COMMIT").Step();
        // Set only after COMMIT succeeded; if it throws, the destructor still attempts the
        // rollback.
        done_ = true;
    }

  private:
    SqliteConnection& c_;
    bool done_ = false;
};

// The schema, one step per version; a database is brought up to the last step when opened.
const std::vector<std::string>& Migrations() {
    // A step's position is its version: steps[0] leads to version 1. Databases that have recorded
    // a step never run it again, so a schema change belongs in a new step at the end, not in an
    // edit of an old one.
    static const std::vector<std::string> steps{
        R"(CREATE TABLE users(
             id INTEGER PRIMARY KEY,
             name TEXT NOT NULL UNIQUE,
             pass_hash TEXT NOT NULL,
             score INTEGER NOT NULL DEFAULT 0 CHECK(score >= 0),
             score_at INTEGER NOT NULL DEFAULT 0,
             created_at INTEGER NOT NULL);
           CREATE INDEX users_rank ON users(score DESC, score_at, id);
           CREATE TABLE sessions(
             token_hash TEXT PRIMARY KEY,
             user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
             created_at INTEGER NOT NULL,
             expires_at INTEGER NOT NULL);
           CREATE TABLE operations(
             id INTEGER PRIMARY KEY,
             sort INTEGER NOT NULL DEFAULT 0,
             title TEXT NOT NULL, descr TEXT NOT NULL, origin TEXT NOT NULL, destination TEXT NOT NULL,
             pos_x INTEGER NOT NULL, pos_y INTEGER NOT NULL, pos_z INTEGER NOT NULL,
             actor TEXT NOT NULL,
             gun INTEGER NOT NULL, state_p1 INTEGER NOT NULL, map INTEGER NOT NULL,
             date TEXT NOT NULL,
             counter INTEGER NOT NULL,
             kind INTEGER NOT NULL CHECK(kind IN (0, 1)));
           CREATE TABLE vows(
             id INTEGER PRIMARY KEY,
             title TEXT NOT NULL, descr TEXT NOT NULL,
             counter INTEGER NOT NULL DEFAULT 0,
             active INTEGER NOT NULL DEFAULT 1);
           CREATE TABLE tasks(
             id INTEGER PRIMARY KEY,
             text_fa TEXT NOT NULL, text_en TEXT NOT NULL, text_ar TEXT NOT NULL,
             image_url TEXT NOT NULL, date TEXT NOT NULL,
             score INTEGER NOT NULL, audio INTEGER NOT NULL, type INTEGER NOT NULL,
             box_video INTEGER NOT NULL, val TEXT NOT NULL,
             todo INTEGER NOT NULL CHECK(todo >= 1),
             done INTEGER NOT NULL DEFAULT 0,
             participants INTEGER NOT NULL DEFAULT 0,
             starts_at INTEGER NOT NULL, ends_at INTEGER NOT NULL);
           CREATE INDEX tasks_time ON tasks(ends_at, starts_at);
           CREATE TABLE task_participants(
             task_id INTEGER NOT NULL REFERENCES tasks(id) ON DELETE CASCADE,
             user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
             PRIMARY KEY(task_id, user_id));)",
    };
    return steps;
}

// Reads by position, so the indexes must follow the column order of the SELECT in Operations().
OperationRecord ReadOperation(Query& q) {
    OperationRecord r;
    r.id = q.Int(0);
    r.sort = static_cast<int>(q.Int(1));
    r.title = q.Text(2);
    r.desc = q.Text(3);
    r.origin = q.Text(4);
    r.destination = q.Text(5);
    r.posX = static_cast<int>(q.Int(6));
    r.posY = static_cast<int>(q.Int(7));
    r.posZ = static_cast<int>(q.Int(8));
    r.actor = q.Text(9);
    r.gun = static_cast<int>(q.Int(10));
    r.stateP1 = static_cast<int>(q.Int(11));
    r.map = static_cast<int>(q.Int(12));
    r.date = q.Text(13);
    r.counter = static_cast<int>(q.Int(14));
    r.kind = static_cast<int>(q.Int(15));
    return r;
}

// Expects id, title, descr, counter, active in that order, as selected by Vows() and ActiveVow().
// Any non-zero active counts as true.
VowRecord ReadVow(Query& q) {
    return VowRecord{q.Int(0), q.Text(1), q.Text(2), q.Int(3), q.Int(4) != 0};
}

// Shared by Tasks() and CurrentTask(), which append their own clauses, hence the trailing space.
// ReadTask reads these columns by position, so the two change together.
constexpr const char* kTaskSelect =
    "SELECT id, text_fa, text_en, text_ar, image_url, date, score, audio, type, box_video, val, todo, done, "
    "participants, starts_at, ends_at FROM tasks ";

TaskRecord ReadTask(Query& q) {
    TaskRecord t;
    t.id = q.Int(0);
    t.textFa = q.Text(1);
    t.textEn = q.Text(2);
    t.textAr = q.Text(3);
    t.imageUrl = q.Text(4);
    t.date = q.Text(5);
    t.score = static_cast<int>(q.Int(6));
    t.audio = static_cast<int>(q.Int(7));
    t.type = static_cast<int>(q.Int(8));
    t.boxVideo = static_cast<int>(q.Int(9));
    t.val = q.Text(10);
    t.todo = q.Int(11);
    t.done = q.Int(12);
    t.participants = q.Int(13);
    t.startsAt = q.Int(14);
    t.endsAt = q.Int(15);
    return t;
}

}  // namespace

// A read connection borrowed from the pool for one call.
class SqliteStore::Reader {
  public:
    // Takes the most recently returned connection, or opens a new one when none is idle. The pool
    // therefore grows to the largest number of simultaneous reads and keeps those connections
    // until the store is destroyed.
    explicit Reader(SqliteStore& s) : s_(s) {
        {
            std::lock_guard lock(s_.poolMutex_);
            if (!s_.readers_.empty()) {
                c_ = std::move(s_.readers_.back());
                s_.readers_.pop_back();
            }
        }
        // Opened outside the pool lock, so a slow open does not hold up other readers. If it
        // throws, the destructor does not run and no null pointer enters the pool.
        if (!c_) c_ = std::make_unique<SqliteConnection>(s_.path_, s_.synchronous_);
    }
    ~Reader() {
        std::lock_guard lock(s_.poolMutex_);
        s_.readers_.push_back(std::move(c_));
    }
    SqliteConnection& operator*() { return *c_; }

  private:
    SqliteStore& s_;
    std::unique_ptr<SqliteConnection> c_;
};

SqliteStore::SqliteStore(const std::string& path, const std::string& synchronous)
    : path_(path), synchronous_(synchronous) {
    if (synchronous_ != "FULL" && synchronous_ != "NORMAL" && synchronous_ != "OFF" &&
        synchronous_ != "EXTRA")
        throw StoreError("sqlite_synchronous must be OFF, NORMAL, FULL or EXTRA");
    // The writer creates the file and Migrate fills in the tables before any Reader can exist, so
    // reads can rely on the schema.
    writer_ = std::make_unique<SqliteConnection>(path_, synchronous_);
    Migrate();
}

// Defined here rather than in the header because destroying the unique_ptr members needs the
// complete SqliteConnection type.
SqliteStore::~SqliteStore() = default;

void SqliteStore::Migrate() {
    std::lock_guard lock(writeMutex_);
    auto& c = *writer_;
    c.Exec("CREATE TABLE IF NOT EXISTS schema_version(version INTEGER NOT NULL)");
    // The version is read inside the transaction, so two processes opening the same new file
    // cannot both apply a step. All missing steps commit together or not at all.
    Transaction t(c);
    int64_t version = 0;
    {
        Query q(c, "SELECT COALESCE(MAX(version), 0) FROM schema_version");
        if (q.Step()) version = q.Int(0);
    }
    const auto& steps = Migrations();
    if (version > static_cast<int64_t>(steps.size()))
        throw StoreError("the database is newer than this server (schema " + std::to_string(version) + ")");
    // A new database has version 0, so i starts at 0, runs steps[0] and records 1. On the next
    // open version is 1, equal to the number of steps, and the loop does nothing.
    for (size_t i = static_cast<size_t>(version); i < steps.size(); ++i) {
        c.Exec(steps[i]);
        Query(c, "INSERT INTO schema_version(version) VALUES (?)")
            .Bind(1, static_cast<int64_t>(i + 1))
            .Step();
    }
    t.Commit();
}

int SqliteStore::SchemaVersion() {
    Reader r(*this);
    Query q(*r, "SELECT COALESCE(MAX(version), 0) FROM schema_version");
    return q.Step() ? static_cast<int>(q.Int(0)) : 0;
}

std::optional<UserRecord> SqliteStore::FindUser(std::string_view name) {
    Reader r(*this);
    Query q(*r, "SELECT id, name, pass_hash, score FROM users WHERE name = ?");
    q.Bind(1, name);
    if (!q.Step()) return std::nullopt;
    return UserRecord{q.Int(0), q.Text(1), q.Text(2), q.Int(3)};
}

std::optional<UserRecord> SqliteStore::FindUserById(int64_t id) {
    Reader r(*this);
    Query q(*r, "SELECT id, name, pass_hash, score FROM users WHERE id = ?");
    q.Bind(1, id);
    if (!q.Step()) return std::nullopt;
    return UserRecord{q.Int(0), q.Text(1), q.Text(2), q.Int(3)};
}

// The UNIQUE name decides, not an earlier look-up: a taken name inserts nothing, RETURNING gives
// no row and the result is empty. Score and score_at start at their default of 0.
std::optional<int64_t> SqliteStore::InsertUser(std::string_view name, std::string_view passHash, Millis now) {
    std::lock_guard lock(writeMutex_);
    Query q(*writer_,
            "INSERT INTO users(name, pass_hash, created_at) VALUES (?, ?, ?) ON CONFLICT(name) DO NOTHING "
            "RETURNING id");
    q.Bind(1, name).Bind(2, passHash).Bind(3, now);
    if (!q.Step()) return std::nullopt;
    return q.Int(0);
}

void SqliteStore::SetPassHash(int64_t userId, std::string_view passHash) {
    std::lock_guard lock(writeMutex_);
    Query(*writer_, "UPDATE users SET pass_hash = ? WHERE id = ?").Bind(1, passHash).Bind(2, userId).Step();
}

bool SqliteStore::RaiseScore(int64_t userId, int64_t score, Millis now) {
    std::lock_guard lock(writeMutex_);
    // Comparison and write are one statement. With 50 stored, sending 50 changes nothing and
    // returns false, leaving score_at alone; sending 60 updates both. An unknown player also gives
    // false.
    Query q(*writer_, "UPDATE users SET score = ?2, score_at = ?3 WHERE id = ?1 AND score < ?2");
    q.Bind(1, userId).Bind(2, score).Bind(3, now).Step();
    return q.Changes() > 0;
}

std::vector<RankRecord> SqliteStore::TopScores(int limit) {
    Reader r(*this);
    // The order matches the users_rank index, so the top rows can be read from it without sorting
    // the table. SQLite treats a negative LIMIT as no limit.
    Query q(*r, "SELECT id, name, score FROM users ORDER BY score DESC, score_at, id LIMIT ?");
    q.Bind(1, static_cast<int64_t>(limit));
    std::vector<RankRecord> out;
    while (q.Step()) out.push_back({q.Int(0), q.Text(1), q.Int(2)});
    return out;
}

void SqliteStore::AddSession(std::string_view tokenHash, int64_t userId, Millis now, Millis expiresAt) {
    std::lock_guard lock(writeMutex_);
    // Expired sessions are swept here, so the table stays the size of the active players.
    Query(*writer_, "DELETE FROM sessions WHERE expires_at <= ?").Bind(1, now).Step();
    // An unknown userId breaks the foreign key and a repeated token hash the primary key; both
    // throw. The sweep above is a separate commit and stays done.
    Query(*writer_, "INSERT INTO sessions(token_hash, user_id, created_at, expires_at) VALUES (?, ?, ?, ?)")
        .Bind(1, tokenHash)
        .Bind(2, userId)
        .Bind(3, now)
        .Bind(4, expiresAt)
        .Step();
}

std::optional<int64_t> SqliteStore::SessionUser(std::string_view tokenHash, Millis now, Millis newExpiry) {
    std::lock_guard lock(writeMutex_);
    // Check and extension are one statement, so a session cannot expire between them. The limit is
    // exclusive: one with expires_at 1000 is already refused at now 1000, which matches the sweep
    // in AddSession.
    Query q(
        *writer_,
        "UPDATE sessions SET expires_at = ?3 WHERE token_hash = ?1 AND expires_at > ?2 RETURNING user_id");
    q.Bind(1, tokenHash).Bind(2, now).Bind(3, newExpiry);
    if (!q.Step()) return std::nullopt;
    const int64_t user = q.Int(0);
    // Runs the statement to its end, so that the automatic commit happens inside Step, where a
    // failure throws.
    while (q.Step()) {
    }
    return user;
}

std::optional<SessionRecord> SqliteStore::FindSession(std::string_view tokenHash, Millis now) {
    Reader r(*this);
    Query q(*r, "SELECT user_id, expires_at FROM sessions WHERE token_hash = ?1 AND expires_at > ?2");
    q.Bind(1, tokenHash).Bind(2, now);
    if (!q.Step()) return std::nullopt;
    return SessionRecord{q.Int(0), q.Int(1)};
}

std::vector<OperationRecord> SqliteStore::Operations() {
    Reader r(*this);
    Query q(
        *r,
        "SELECT id, sort, title, descr, origin, destination, pos_x, pos_y, pos_z, actor, gun, state_p1, map, "
        "date, counter, kind FROM operations ORDER BY sort, id");
    std::vector<OperationRecord> out;
    while (q.Step()) out.push_back(ReadOperation(q));
    return out;
}

int64_t SqliteStore::AddOperation(const OperationRecord& o) {
    std::lock_guard lock(writeMutex_);
    // The id is computed in the INSERT itself: 1 for an empty table, otherwise the highest plus
    // one. It takes no parameter, so the 15 bound values begin with sort, and the id in the given
    // record is ignored.
    Query q(*writer_,
            "INSERT INTO operations(id, sort, title, descr, origin, destination, pos_x, pos_y, pos_z, actor, "
            "gun, "
            "state_p1, map, date, counter, kind) VALUES ((SELECT COALESCE(MAX(id), 0) + 1 FROM operations), "
            "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING id");
    q.Bind(1, int64_t{o.sort}).Bind(2, o.title).Bind(3, o.desc).Bind(4, o.origin).Bind(5, o.destination);
    q.Bind(6, int64_t{o.posX}).Bind(7, int64_t{o.posY}).Bind(8, int64_t{o.posZ}).Bind(9, o.actor);
    q.Bind(10, int64_t{o.gun}).Bind(11, int64_t{o.stateP1}).Bind(12, int64_t{o.map}).Bind(13, o.date);
    q.Bind(14, int64_t{o.counter}).Bind(15, int64_t{o.kind});
    q.Step();
    return q.Int(0);
}

bool SqliteStore::RemoveLastOperation(int64_t id) {
    std::lock_guard lock(writeMutex_);
    // With ids 1 to 5, removing 3 matches nothing and returns false; removing 5 succeeds, and the
    // next AddOperation hands out 5 again.
    Query q(*writer_, "DELETE FROM operations WHERE id = ?1 AND id = (SELECT MAX(id) FROM operations)");
    q.Bind(1, id).Step();
    return q.Changes() > 0;
}

std::vector<VowRecord> SqliteStore::Vows() {
    Reader r(*this);
    Query q(*r, "SELECT id, title, descr, counter, active FROM vows ORDER BY id");
    std::vector<VowRecord> out;
    while (q.Step()) out.push_back(ReadVow(q));
    return out;
}

std::optional<VowRecord> SqliteStore::ActiveVow() {
    Reader r(*this);
    // Several vows may be marked active, as AddVow leaves the others alone. The highest id wins,
    // and removing that one makes the next lower active vow count again.
    Query q(*r,
            "SELECT id, title, descr, counter, active FROM vows WHERE active = 1 ORDER BY id DESC LIMIT 1");
    if (!q.Step()) return std::nullopt;
    return ReadVow(q);
}

int64_t SqliteStore::AddVow(const VowRecord& v) {
    std::lock_guard lock(writeMutex_);
    Query q(*writer_, "INSERT INTO vows(title, descr, counter, active) VALUES (?, ?, ?, ?) RETURNING id");
    q.Bind(1, v.title).Bind(2, v.desc).Bind(3, v.counter).Bind(4, int64_t{v.active ? 1 : 0}).Step();
    return q.Int(0);
}

bool SqliteStore::RemoveVow(int64_t id) {
    std::lock_guard lock(writeMutex_);
    Query q(*writer_, "DELETE FROM vows WHERE id = ?");
    q.Bind(1, id).Step();
    return q.Changes() > 0;
}

std::optional<int64_t> SqliteStore::RaiseVow() {
    std::lock_guard lock(writeMutex_);
    // Picks the same vow as ActiveVow. Without an active one MAX gives NULL, which equals no id,
    // so no row is updated or returned.
    Query q(*writer_,
            "UPDATE vows SET counter = counter + 1 WHERE id = (SELECT MAX(id) FROM vows WHERE active = 1) "
            "RETURNING counter");
    if (!q.Step()) return std::nullopt;
    return q.Int(0);
}

std::vector<TaskRecord> SqliteStore::Tasks() {
    Reader r(*this);
    Query q(*r, (std::string(kTaskSelect) + "ORDER BY id").c_str());
    std::vector<TaskRecord> out;
    while (q.Step()) out.push_back(ReadTask(q));
    return out;
}

std::optional<TaskRecord> SqliteStore::CurrentTask(Millis now) {
    Reader r(*this);
    // The time window includes its start and excludes its end: a task from 1000 to 2000 is current
    // at 1000 but not at 2000. RaiseTaskView and ApplyIncrements repeat this condition and must
    // stay in step with it.
    Query q(*r, (std::string(kTaskSelect) + "WHERE starts_at <= ?1 AND ends_at > ?1 ORDER BY id DESC LIMIT 1")
                    .c_str());
    q.Bind(1, now);
    if (!q.Step()) return std::nullopt;
    return ReadTask(q);
}

int64_t SqliteStore::AddTask(const TaskRecord& t) {
    std::lock_guard lock(writeMutex_);
    Query q(*writer_,
            "INSERT INTO tasks(text_fa, text_en, text_ar, image_url, date, score, audio, type, box_video, "
            "val, todo, "
            "done, participants, starts_at, ends_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
            "RETURNING id");
    q.Bind(1, t.textFa).Bind(2, t.textEn).Bind(3, t.textAr).Bind(4, t.imageUrl).Bind(5, t.date);
    q.Bind(6, int64_t{t.score})
        .Bind(7, int64_t{t.audio})
        .Bind(8, int64_t{t.type})
        .Bind(9, int64_t{t.boxVideo});
    q.Bind(10, t.val).Bind(11, t.todo).Bind(12, t.done).Bind(13, t.participants).Bind(14, t.startsAt);
    q.Bind(15, t.endsAt).Step();
    return q.Int(0);
}

bool SqliteStore::RemoveTask(int64_t id) {
    std::lock_guard lock(writeMutex_);
    // The task's rows in task_participants go with it through the cascade, but only the task
    // itself counts in Changes().
    Query q(*writer_, "DELETE FROM tasks WHERE id = ?");
    q.Bind(1, id).Step();
    return q.Changes() > 0;
}

std::optional<int64_t> SqliteStore::RaiseTaskView(Millis now, std::optional<int64_t> userId) {
    std::lock_guard lock(writeMutex_);
    auto& c = *writer_;
    Transaction t(c);
    int64_t taskId = 0;
    {
        Query q(c, "SELECT id FROM tasks WHERE starts_at <= ?1 AND ends_at > ?1 ORDER BY id DESC LIMIT 1");
        q.Bind(1, now);
        if (!q.Step()) return std::nullopt;
        taskId = q.Int(0);
    }
    int64_t newcomer = 0;
    // The primary key on (task_id, user_id) makes a repeat visit insert nothing, so newcomer is 1
    // on the first view and 0 later. With done 9 and participants 4, two views by one new player
    // give 10 and 5, then 11 and 5. An unknown player breaks the foreign key, which throws and
    // undoes the view.
    if (userId) {
        Query q(c, "INSERT INTO task_participants(task_id, user_id) VALUES (?, ?) ON CONFLICT DO NOTHING");
        q.Bind(1, taskId).Bind(2, *userId).Step();
        newcomer = q.Changes();
    }
    // The block resets the query before Commit: a RETURNING statement that gave a row but has not
    // reached its end is still a pending write, and SQLite refuses to commit over it.
    std::optional<int64_t> done;
    {
        Query q(c,
                "UPDATE tasks SET done = done + 1, participants = participants + ?3 WHERE id = ?1 AND "
                "ends_at > ?2 "
                "RETURNING done");
        q.Bind(1, taskId).Bind(2, now).Bind(3, newcomer);
        if (q.Step()) done = q.Int(0);
    }
    if (!done) return std::nullopt;
    t.Commit();
    return done;
}

IncrementOutcome SqliteStore::ApplyIncrements(const IncrementBatch& batch) {
    IncrementOutcome out;
    std::lock_guard lock(writeMutex_);
    auto& c = *writer_;
    Transaction t(c);
    if (batch.vowRaises > 0) {
        Query q(
            c,
            "UPDATE vows SET counter = counter + ?1 WHERE id = (SELECT MAX(id) FROM vows WHERE active = 1) "
            "RETURNING counter");
        q.Bind(1, batch.vowRaises);
        if (q.Step()) out.vowCounter = q.Int(0);
    }
    if (batch.taskViews > 0) {
        std::optional<int64_t> taskId;
        {
            Query q(c,
                    "SELECT id FROM tasks WHERE starts_at <= ?1 AND ends_at > ?1 ORDER BY id DESC LIMIT 1");
            q.Bind(1, batch.now);
            if (q.Step()) taskId = q.Int(0);
        }
        // Without a current task the views and viewers are dropped and taskDone stays empty, while
        // the rest of the batch still goes through.
        if (taskId) {
            std::vector<int64_t> viewers = batch.viewers;
            std::sort(viewers.begin(), viewers.end());
            // std::unique removes only neighbouring repeats, hence the sort: 7, 3, 7 becomes 3, 7.
            // Views and viewers are counted apart, so 5 views with these two add 5 to done and at
            // most 2 to participants.
            viewers.erase(std::unique(viewers.begin(), viewers.end()), viewers.end());
            int64_t newcomers = 0;
            for (const int64_t user : viewers) {
                // Through the players' table, so a player removed meanwhile fails nobody else's view.
                Query q(
                    c,
                    "INSERT INTO task_participants(task_id, user_id) SELECT ?1, id FROM users WHERE id = ?2 "
                    "ON CONFLICT DO NOTHING");
                q.Bind(1, *taskId).Bind(2, user).Step();
                newcomers += q.Changes();
            }
            Query q(c,
                    "UPDATE tasks SET done = done + ?2, participants = participants + ?3 WHERE id = ?1 "
                    "RETURNING done");
            q.Bind(1, *taskId).Bind(2, batch.taskViews).Bind(3, newcomers);
            if (q.Step()) out.taskDone = q.Int(0);
        }
    }
    if (!batch.scores.empty()) {
        // Each player's highest score of the batch, once.
        std::vector<std::pair<int64_t, int64_t>> scores = batch.scores;
        // Sorts by player, then highest score first, so the loop keeps the first entry per player.
        // (7,50), (3,20), (7,80) becomes (3,20), (7,80), (7,50), and the last is skipped. The
        // WHERE clause would refuse it anyway; skipping saves a statement.
        std::sort(scores.begin(), scores.end(), [](const auto& a, const auto& b) {
            return a.first != b.first ? a.first < b.first : a.second > b.second;
        });
        for (size_t i = 0; i < scores.size(); ++i) {
            if (i > 0 && scores[i].first == scores[i - 1].first) continue;
            Query q(c, "UPDATE users SET score = ?2, score_at = ?3 WHERE id = ?1 AND score < ?2");
            q.Bind(1, scores[i].first).Bind(2, scores[i].second).Bind(3, batch.now).Step();
        }
    }
    for (const std::string& hash : batch.slides) {
        // The comparison keeps a later expiry in place, and a hash no longer in the table updates
        // nothing.
        Query q(c, "UPDATE sessions SET expires_at = ?2 WHERE token_hash = ?1 AND expires_at < ?2");
        q.Bind(1, hash).Bind(2, batch.slideTo).Step();
    }
    t.Commit();
    return out;
}

// Reads the small version table instead of counting the content tables, so the check stays cheap
// as data grows. A failure to open or read throws.
void SqliteStore::Ping() {
    Reader r(*this);
    Query q(*r, "SELECT COUNT(*) FROM schema_version");
    q.Step();
}

bool SqliteStore::IsEmpty() {
    Reader r(*this);
    // Sessions and task participants need no count of their own, since their foreign keys require
    // a user or a task to exist.
    Query q(*r,
            "SELECT (SELECT COUNT(*) FROM users) + (SELECT COUNT(*) FROM operations) + (SELECT COUNT(*) FROM "
            "vows) + "
            "(SELECT COUNT(*) FROM tasks)");
    return q.Step() && q.Int(0) == 0;
}

}  // namespace server
