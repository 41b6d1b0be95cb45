#pragma once
// The rules of the eight scripts, free of any HTTP type: a script name, its form fields and the
// caller's address in; an outcome and a body out. The HTTP layer only maps outcomes to statuses.
//
// Handle never blocks its caller. The store's reads run on a pool of their own and the password
// hashes on another, so reads never wait behind a flood of logins; every increment (vow raises,
// task views, score uploads) goes to the group-commit writer, which answers once its batch is on
// disk.
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "service/Clock.h"
#include "service/Committer.h"
#include "service/KnownLogins.h"
#include "service/Passwords.h"
#include "service/RateLimiter.h"
#include "service/Settings.h"
#include "service/TaskPool.h"
#include "store/Store.h"

namespace server {

// A decoded form, in the order sent.
struct Form {
    std::vector<std::pair<std::string, std::string>> fields;
    // The first field of that name, or nothing.
    const std::string* Get(std::string_view name) const;
};

enum class Outcome {
    Ok,            // 200 with the body
    UpdateNotice,  // 200 with an empty body: this client version is no longer served
    BadRequest,    // 400
    Unauthorized,  // 401
    Forbidden,     // 403
    NotFound,      // 404
    Conflict,      // 409: nothing to count (no vow, no current task)
    TooMany,       // 429, with retryAfter
    Failed,        // 500
    Busy,          // 503
};

struct Answer {
    Outcome outcome = Outcome::Ok;
    std::string body;
    int64_t retryAfter = 0;
};

class Service {
  public:
    Service(Store& store, Settings settings, Clock clock = SystemClock);
    // Answers everything already handed over (each request still gets its answer), then stops.
    ~Service();
    Service(const Service&) = delete;
    Service& operator=(const Service&) = delete;

    using Done = std::function<void(Answer)>;
    // Runs a script (its name as the client writes it, with or without the trailing "?").
    // `done` is called exactly once, on one of the service's threads, or on the caller's when
    // the answer needs nothing from the store.
    void Handle(std::string_view script, const Form& form, const std::string& ip, Done done);
    // The same, waiting for the answer.
    Answer Handle(std::string_view script, const Form& form, const std::string& ip);

    // Whether the store answers a read: done(true) or done(false), once.
    void Health(std::function<void(bool)> done);

    // The address pictures are served under ("http://host:port/"), once known.
    void SetPublicUrl(std::string url);
    const Settings& GetSettings() const { return settings_; }
    // Batches and requests the group-commit writer has written so far.
    Committer::Counts Written() const { return committer_.Written(); }

  private:
    // Runs `job` on the read pool; a StoreError becomes a 500, a full pool a 503.
    void OnReads(Done done, std::function<Answer()> job);
    // Runs `job` on the read pool, which answers through the Done it is given; a StoreError
    // thrown by it becomes a 500, a full pool a 503.
    void OnReadsThen(Done done, std::function<void(Done)> job);
    Answer Operations(const Form& form, const std::string& address);
    Answer VowCounter(const std::string& address);
    void VowRaise(const Form& form, const std::string& address, Done done);
    // The board's checks, and its answer when the cached one serves; nothing when it must be built.
    std::optional<Answer> RankingAtOnce(const Form& form, const std::string& address);
    Answer BuildRanking();
    void Login(const Form& form, const std::string& address, Done done);
    void ScoreUpload(const Form& form, Done done);
    Answer Tasks(const std::string& address);
    void TaskView(const Form& form, const std::string& address, Done done);

    // A login's own limit, taken before its hash and given back when the password was right.
    struct LoginLimit {
        std::string bucketClass, key;
    };
    Answer LoginOnHashWorker(const std::string& name, const std::string& pass, const std::string& address,
                             const std::optional<LoginLimit>& taken, int64_t queuedAtMs);

    // A rate-limited answer, or nothing when the request may go on.
    std::optional<Answer> Limited(std::string_view bucketClass, std::string_view key, const Limit& limit);
    bool ServesVersion(const Form& form) const;
    Answer SignedIn(std::string_view word, int64_t userId);
    // The player of a session token, as the store knows them.
    struct Player {
        int64_t id = 0;
        std::string name;
    };
    using WithPlayer = std::function<void(std::optional<Player>, Done)>;
    // Finds the player whose session token the form carries and goes on with them (or with
    // nothing: no token, or no such session). From the cache of sessions in use, on the caller's
    // thread, when it knows the token; from the store on the read pool otherwise. The session
    // slides on when due.
    void OfToken(const Form& form, Done done, WithPlayer next);
    std::optional<Player> CachedPlayer(const std::string& tokenHash, Millis now);
    std::optional<Player> StoredPlayer(const std::string& tokenHash, Millis now);
    std::string ImageUrl(const std::string& stored) const;
    static Committer::Done CountedAnswer(Done done);

    Store& store_;
    Settings settings_;
    Clock clock_;
    Millis sessionMs_;
    RateLimiter limiter_;
    KnownLogins known_;
    Passwords passwords_;
    mutable std::mutex urlMutex_;
    std::string publicUrl_;
    // The leaderboard answer, rebuilt at most once per rank_cache_ms; while one request rebuilds
    // it, the others are given the previous one rather than waiting.
    std::mutex rankMutex_;
    std::string rankBody_;
    Millis rankBuiltAt_ = 0;
    bool rankValid_ = false;
    bool rankBuilding_ = false;
    // Sessions in use, by the hash of their token: a player's requests need no read of the store
    // for their session while it is known here (a minute at most, then it is read again).
    struct KnownSession {
        Player player;
        Millis expiresAt = 0;
        Millis readAt = 0;
    };
    std::mutex sessionMutex_;
    std::unordered_map<std::string, KnownSession> sessions_;
    // Last, so they stop first: the pools finish their jobs, which may still hand increments to
    // the writer, and the writer then writes and answers what is left.
    Committer committer_;
    TaskPool reads_;
    TaskPool hashes_;
};

}  // namespace server
