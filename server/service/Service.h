#pragma once
// The rules of the eight scripts, free of any HTTP type: a script name, its form fields and the
// caller's address in; an outcome and a body out. The HTTP layer only maps outcomes to statuses.
#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "service/Passwords.h"
#include "service/RateLimiter.h"
#include "service/Settings.h"
#include "store/Store.h"

namespace server {

// Milliseconds since the epoch; tests pass their own.
using Clock = std::function<Millis()>;
Millis SystemClock();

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

    // Runs a script (its name as the client writes it, with or without the trailing "?").
    Answer Handle(std::string_view script, const Form& form, const std::string& ip);

    // The address pictures are served under ("http://host:port/"), once known.
    void SetPublicUrl(std::string url);
    const Settings& GetSettings() const { return settings_; }

  private:
    Answer Operations(const Form& form, const std::string& ip);
    Answer VowCounter(const std::string& ip);
    Answer VowRaise(const std::string& ip);
    Answer Ranking(const Form& form, const std::string& ip);
    Answer Login(const Form& form, const std::string& ip);
    Answer ScoreUpload(const Form& form);
    Answer Tasks(const std::string& ip);
    Answer TaskView(const Form& form, const std::string& ip);

    // A rate-limited answer, or nothing when the request may go on.
    std::optional<Answer> Limited(std::string_view bucketClass, std::string_view key, const Limit& limit);
    bool ServesVersion(const Form& form) const;
    Answer SignedIn(std::string_view word, int64_t userId);
    std::optional<int64_t> UserOfToken(const Form& form);
    std::string ImageUrl(const std::string& stored) const;

    Store& store_;
    Settings settings_;
    Clock clock_;
    RateLimiter limiter_;
    Passwords passwords_;
    mutable std::mutex urlMutex_;
    std::string publicUrl_;
    // The leaderboard answer, rebuilt at most once per rank_cache_ms.
    std::mutex rankMutex_;
    std::string rankBody_;
    Millis rankBuiltAt_ = 0;
    bool rankValid_ = false;
};

}  // namespace server
