/*
 * Answers the game's requests: Handle picks a handler by script name, and the handler passes its
 * Answer to Done. Store reads run on reads_, password hashing on hashes_, and increments go to
 * committer_, so Done may run on the caller's thread, on a worker or on the committer's writer. A
 * full queue answers Busy. Handlers that accept a session token go through OfToken first, which
 * finds the player in the session cache or the store. The session cache, the ranking cache and the
 * public URL each have their own mutex.
 */
#include "service/Service.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <future>
#include <thread>

#include "online/protocol/Protocol.h"

namespace server {

namespace {

constexpr Millis kDayMs = 24LL * 3600 * 1000;
// Jobs that may wait for a read or a hash before new requests are told the server is busy.
constexpr std::size_t kMaxQueuedReads = 100000;
constexpr std::size_t kMaxQueuedHashes = 10000;
// Sessions in use are read from the store again after this long, and at most this many are kept.
constexpr Millis kSessionCacheMs = 60 * 1000;
constexpr std::size_t kMaxCachedSessions = 100000;
// Hashing gives way to everything else when the cores are busy.
constexpr int kHashNiceness = 10;

// The last field is the wait in seconds, which only Limited fills in.
Answer Word(Outcome outcome, std::string body = {}) {
    return Answer{outcome, std::move(body), 0};
}

// A whole decimal int32 and nothing else: no sign but '-', no spaces, no exponent, no fraction.
std::optional<int64_t> StrictInt(const std::string* text, int64_t min, int64_t max) {
    // A null pointer is a field the form did not have, as Form::Get reports it.
    if (!text || text->empty()) return std::nullopt;
    int64_t v = 0;
    const auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), v);
    // from_chars stops at the first character it cannot use, so "12a" and "1.5" fail the end
    // check; a number too large for int64 fails through ec, and the caller's range is applied
    // last.
    if (ec != std::errc() || end != text->data() + text->size() || v < min || v > max) return std::nullopt;
    return v;
}

// Drops one trailing '?'. Handle applies this to the request's script and to the protocol's
// constants, so both spellings match.
std::string Script(std::string_view s) {
    if (!s.empty() && s.back() == '?') s.remove_suffix(1);
    return std::string(s);
}

// Measures how long a login waited in the hash queue. It does not jump when the system time is
// changed, and its values must not be mixed with those of clock_.
int64_t SteadyMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// hardware_concurrency may return 0 when the count is unknown; the pools still need one worker.
int Cores() {
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

}  // namespace

Millis SystemClock() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// With duplicate fields the first one wins. The pointer leads into the form, so jobs that run
// later must copy the value instead of keeping the pointer.
const std::string* Form::Get(std::string_view name) const {
    for (const auto& [key, value] : fields)
        if (key == name) return &value;
    return nullptr;
}

// The later initialisers read settings_ and clock_, not the parameters, which have been moved
// from; this needs those members declared before the ones built from them. A worker setting of 0
// or less means a size by cores: hashing gets one worker per core, reads get twice the cores but
// at least four, so one core gives 4 and eight cores give 16.
Service::Service(Store& store, Settings settings, Clock clock)
    : store_(store),
      settings_(std::move(settings)),
      clock_(std::move(clock)),
      sessionMs_(settings_.sessionDays * kDayMs),
      passwords_(settings_.argon2Ops, settings_.argon2MemKib,
                 settings_.hashWorkers > 0 ? settings_.hashWorkers : Cores(), settings_.hashWaitMs),
      publicUrl_(settings_.publicUrl),
      committer_(store_, clock_, sessionMs_),
      reads_(settings_.threads > 0 ? settings_.threads : std::max(4, 2 * Cores()), kMaxQueuedReads),
      hashes_(settings_.hashWorkers > 0 ? settings_.hashWorkers : Cores(), kMaxQueuedHashes, kHashNiceness) {}

Service::~Service() = default;

void Service::SetPublicUrl(std::string url) {
    std::lock_guard lock(urlMutex_);
    // A URL from the settings wins over the one given here. The lock is needed because ImageUrl
    // reads publicUrl_ on the read workers.
    if (settings_.publicUrl.empty()) publicUrl_ = std::move(url);
}

// The blocking form: it waits until the callback form has answered. Calling it from a read worker,
// a hash worker or the committer's thread could wait for work that this same thread has to do.
Answer Service::Handle(std::string_view script, const Form& form, const std::string& ip) {
    std::promise<Answer> answer;
    auto future = answer.get_future();
    Handle(script, form, ip, [&answer](Answer a) { answer.set_value(std::move(a)); });
    return future.get();
}

void Service::Handle(std::string_view script, const Form& form, const std::string& ip, Done done) {
    // Every text that may reach an answer or the database must be UTF-8.
    for (const auto& [key, value] : form.fields)
        if (protocol::CodePoints(key) < 0 || protocol::CodePoints(value) < 0)
            return done(Word(Outcome::BadRequest));
    const std::string name = Script(script);
    // Shortened once here, so the limits and the known logins all see an IPv6 client by its prefix
    // and not by its full address.
    const std::string address = AddressKey(ip);
    if (name == Script(protocol::kOperations))
        return OnReads(std::move(done), [this, form, address] { return Operations(form, address); });
    if (name == Script(protocol::kVowCounter))
        return OnReads(std::move(done), [this, address] { return VowCounter(address); });
    if (name == Script(protocol::kVowRaise)) return VowRaise(form, address, std::move(done));
    if (name == Script(protocol::kRanking)) {
        // Most board reads are answered from the cached board at once, on the caller's thread.
        if (auto answer = RankingAtOnce(form, address)) return done(std::move(*answer));
        // RankingAtOnce has already taken the limit and checked the version, so the job repeats
        // neither.
        return OnReads(std::move(done), [this] { return BuildRanking(); });
    }
    if (name == Script(protocol::kLogin)) return Login(form, address, std::move(done));
    if (name == Script(protocol::kScoreUpload)) return ScoreUpload(form, std::move(done));
    if (name == Script(protocol::kTasks))
        return OnReads(std::move(done), [this, address] { return Tasks(address); });
    if (name == Script(protocol::kTaskView)) return TaskView(form, address, std::move(done));
    done(Word(Outcome::NotFound));
}

void Service::OnReads(Done done, std::function<Answer()> job) {
    // Shared because both the job and the refusal below need it: by the time Post returns false,
    // the closure holding a moved callback could be gone.
    auto shared = std::make_shared<Done>(std::move(done));
    const bool queued = reads_.Post([shared, job = std::move(job)] {
        Answer a;
        try {
            a = job();
        } catch (...) {
            // A throwing job still gets an answer, and the callback runs outside the try block, so
            // its own exception cannot cause a second one.
            a = Word(Outcome::Failed);
        }
        (*shared)(std::move(a));
    });
    if (!queued) (*shared)(Word(Outcome::Busy));
}

void Service::OnReadsThen(Done done, std::function<void(Done)> job) {
    auto shared = std::make_shared<Done>(std::move(done));
    const bool queued = reads_.Post([shared, job = std::move(job)] {
        // The job answers through `done`, at once or later; only a store that fails before it
        // could is answered here.
        try {
            // Passes a copy of the callback, because the handler below needs one that can still be
            // called if the job throws.
            job(*shared);
        } catch (...) {
            (*shared)(Word(Outcome::Failed));
        }
    });
    if (!queued) (*shared)(Word(Outcome::Busy));
}

// The ping takes the same queue as the reads, so false means either that the store failed or that
// the queue is full.
void Service::Health(std::function<void(bool)> done) {
    auto shared = std::make_shared<std::function<void(bool)>>(std::move(done));
    const bool queued = reads_.Post([this, shared] {
        bool up = true;
        try {
            store_.Ping();
        } catch (...) {
            up = false;
        }
        (*shared)(up);
    });
    if (!queued) (*shared)(false);
}

// Takes one request from the bucket and gives nothing when the caller may go on; otherwise the
// ready refusal with its wait. Each call counts, so a handler must not ask twice for the same
// request. With rateLimits off the buckets are not touched.
std::optional<Answer> Service::Limited(std::string_view bucketClass, std::string_view key,
                                       const Limit& limit) {
    if (!settings_.rateLimits) return std::nullopt;
    const int64_t wait = limiter_.Take(bucketClass, key, limit, clock_());
    if (wait == 0) return std::nullopt;
    return Answer{Outcome::TooMany, {}, wait};
}

// A missing or malformed version is treated like one that is too old.
bool Service::ServesVersion(const Form& form) const {
    const auto version = StrictInt(form.Get(protocol::kFieldId), INT32_MIN, INT32_MAX);
    return version && *version >= settings_.minClientVersion;
}

// Wraps a callback for the committer, which calls it on its writer thread after the batch was
// written or failed. Nothing to count becomes Conflict, so the client can tell it from a store
// failure.
Committer::Done Service::CountedAnswer(Done done) {
    return [done = std::move(done)](Committer::Result r) {
        switch (r) {
            case Committer::Result::Counted:
                return done(Word(Outcome::Ok, "{}"));
            case Committer::Result::NothingToCount:
                return done(Word(Outcome::Conflict));
            case Committer::Result::Failed:
                return done(Word(Outcome::Failed));
        }
    };
}

Answer Service::Operations(const Form& form, const std::string& address) {
    // Limits come before the version check and the store, so refused requests cost no query.
    if (auto limited = Limited("reads", address, settings_.readsPerIp)) return *limited;
    if (!ServesVersion(form)) return Word(Outcome::UpdateNotice);
    std::vector<protocol::Row> rows;
    for (const auto& o : store_.Operations()) {
        // The cells carry no names: their order and number have to match kOperationColumns.
        rows.push_back({std::to_string(o.id), o.title, o.desc, o.origin, o.destination,
                        std::to_string(o.posX), std::to_string(o.posY), std::to_string(o.posZ), o.actor,
                        std::to_string(o.gun), std::to_string(o.stateP1), std::to_string(o.map), o.date,
                        std::to_string(o.counter), std::to_string(o.kind)});
    }
    return Word(Outcome::Ok, protocol::WriteRowTable(protocol::kOperationColumns, rows));
}

// Without an active vow the answer is still Ok, with a table that has no rows.
Answer Service::VowCounter(const std::string& address) {
    if (auto limited = Limited("reads", address, settings_.readsPerIp)) return *limited;
    std::vector<protocol::Row> rows;
    if (const auto vow = store_.ActiveVow())
        rows.push_back({std::to_string(vow->id), vow->title, vow->desc, std::to_string(vow->counter)});
    return Word(Outcome::Ok, protocol::WriteRowTable(protocol::kVowColumns, rows));
}

// Writes are limited per player where the request carries the player's session token, and per
// address otherwise: many players behind one carrier address each have their own limit.
void Service::VowRaise(const Form& form, const std::string& address, Done done) {
    OfToken(form, std::move(done), [this, address](std::optional<Player> player, Done done) {
        // A token that is unknown or expired gives no player, and the request then counts against
        // the address like one without a token.
        const std::string key = player ? "player " + std::to_string(player->id) : address;
        if (auto limited = Limited("vow", key, settings_.vowPerIp)) return done(*limited);
        committer_.RaiseVow(CountedAnswer(std::move(done)));
    });
}

void Service::TaskView(const Form& form, const std::string& address, Done done) {
    // The token is optional here: it lets the player count once among the participants, and
    // gives the player a limit of their own.
    OfToken(form, std::move(done), [this, address](std::optional<Player> player, Done done) {
        const std::string key = player ? "player " + std::to_string(player->id) : address;
        if (auto limited = Limited("view", key, settings_.viewPerIp)) return done(*limited);
        // Without a player the view is still counted, but nobody is added as a viewer.
        committer_.TaskView(player ? std::optional<int64_t>(player->id) : std::nullopt,
                            CountedAnswer(std::move(done)));
    });
}

// Gives an answer when the request can be settled without the store, or nothing when the caller
// has to run BuildRanking.
std::optional<Answer> Service::RankingAtOnce(const Form& form, const std::string& address) {
    if (auto limited = Limited("reads", address, settings_.readsPerIp)) return *limited;
    if (!ServesVersion(form)) return Word(Outcome::UpdateNotice);
    // With caching off every request builds its own board, and the rank fields stay unused.
    if (settings_.rankCacheMs <= 0) return std::nullopt;
    const Millis now = clock_();
    std::lock_guard lock(rankMutex_);
    // A board built at 10000 with rankCacheMs 5000 is fresh from 10000 to 14999. The check against
    // rankBuiltAt_ matters when the clock is set back: the age would be negative and the board
    // would look fresh until the clock caught up.
    const bool fresh = rankValid_ && now >= rankBuiltAt_ && now - rankBuiltAt_ < settings_.rankCacheMs;
    // An old board is served only while another request builds the next. Before the first board
    // exists there is nothing to serve, so requests arriving together each build one.
    if (fresh || (rankValid_ && rankBuilding_)) return Word(Outcome::Ok, rankBody_);
    rankBuilding_ = true;  // this request builds it; the others meanwhile get the previous one
    return std::nullopt;
}

Answer Service::BuildRanking() {
    // Read before the query, so a slow query makes the board expire earlier instead of looking
    // newer than its data.
    const Millis now = clock_();
    const bool cached = settings_.rankCacheMs > 0;
    // Competition ranks: equal scores share a rank and the next one skips (1, 2, 2, 4). The page
    // starts at the top, so the ranks are exact.
    std::string body;
    try {
        std::vector<protocol::Row> rows;
        // Uploaded scores are never negative, so -1 differs from the first row's score and that
        // row gets rank 1, even with a score of 0.
        int64_t rank = 0, previous = -1;
        const auto top = store_.TopScores(settings_.leaderboardSize);
        for (size_t i = 0; i < top.size(); ++i) {
            // Relies on TopScores giving the highest score first, with equal scores next to each
            // other. For 90, 80, 80, 70 the third row keeps rank 2 and the fourth takes its
            // position, 4.
            if (top[i].score != previous) rank = static_cast<int64_t>(i) + 1;
            previous = top[i].score;
            rows.push_back(
                {std::to_string(top[i].id), top[i].name, std::to_string(rank), std::to_string(top[i].score)});
        }
        body = protocol::WriteRowTable(protocol::kRankingColumns, rows);
    } catch (...) {
        if (cached) {
            std::lock_guard lock(rankMutex_);
            // Left set, this flag would keep later requests on the old board.
            rankBuilding_ = false;
        }
        // Passed on so that OnReads answers Failed.
        throw;
    }
    if (cached) {
        std::lock_guard lock(rankMutex_);
        // Copied under the lock, because the same text is also moved into this request's answer
        // below.
        rankBody_ = body;
        rankBuiltAt_ = now;
        rankValid_ = true;
        rankBuilding_ = false;
    }
    return Word(Outcome::Ok, std::move(body));
}

// Starts a session and builds the login answer. The store gets only the token's hash, so the token
// itself appears in this answer and cannot be read back later. The session is stored before the
// answer is built; if that throws, the client gets no token.
Answer Service::SignedIn(std::string_view word, int64_t userId) {
    const std::string token = Passwords::NewToken();
    const Millis now = clock_();
    store_.AddSession(Passwords::TokenHash(token), userId, now, now + sessionMs_);
    return Word(Outcome::Ok,
                "{" + protocol::JsonString(protocol::kResultMember) + ":" + protocol::JsonString(word) + "," +
                    protocol::JsonString(protocol::kTokenMember) + ":" + protocol::JsonString(token) + "}");
}

// The limits on logins, taken here before any hash is queued:
// - a name and address that logged in before have a limit of their own and nothing else, so
//   neither wrong passwords sent for the name from elsewhere nor other clients behind the same
//   address can lock them out;
// - any other attempt counts against its address (every attempt, since each costs a hash) and
//   against the name, where only refused passwords stay counted: a right one is given back.
void Service::Login(const Form& form, const std::string& address, Done done) {
    const std::string* name = form.Get(protocol::kFieldLoginName);
    const std::string* pass = form.Get(protocol::kFieldLoginPass);
    if (!name || !pass) return done(Word(Outcome::BadRequest));
    const long long passChars = protocol::CodePoints(*pass);
    // The minimum counts characters and the maximum counts bytes: a two-byte letter is one towards
    // the first and two towards the second.
    if (passChars < static_cast<long long>(protocol::kMinPassChars) || pass->size() > protocol::kMaxPassBytes)
        return done(Word(Outcome::BadRequest));
    // A refused name is answered with Ok and one of the protocol's words, unlike a malformed
    // request above.
    if (!protocol::IsAcceptableName(*name))
        return done(Word(Outcome::Ok, protocol::JsonString(protocol::kNameRejected)));

    // Remembers which bucket this attempt was charged to, so that the worker can give it back. It
    // stays empty when limits are off.
    std::optional<LoginLimit> taken;
    if (settings_.rateLimits) {
        if (known_.Contains(*name, address)) {
            taken = LoginLimit{"login-place", KnownLogins::Key(*name, address)};
        } else {
            // This charge is not recorded in `taken` and is never refunded, whatever the login's
            // result.
            if (auto limited = Limited("login-ip", address, settings_.loginPerIp)) return done(*limited);
            taken = LoginLimit{"login-name", *name};
        }
        if (auto limited = Limited(taken->bucketClass, taken->key, settings_.loginPerName))
            return done(*limited);
    }
    auto shared = std::make_shared<Done>(std::move(done));
    const int64_t queuedAt = SteadyMs();
    // Name and password are copied into the job, since the form they point into may be gone when a
    // worker runs it.
    const bool queued = hashes_.Post([this, name = *name, pass = *pass, address, taken, queuedAt, shared] {
        Answer a;
        try {
            a = LoginOnHashWorker(name, pass, address, taken, queuedAt);
        } catch (...) {
            // The login answers with the protocol's own word, so the player sees a message.
            a = Word(Outcome::Ok, protocol::JsonString(protocol::kError));
        }
        (*shared)(std::move(a));
    });
    if (!queued) {
        // No password was checked, so the attempt does not stay counted against the name or place.
        if (taken) limiter_.Refund(taken->bucketClass, taken->key, settings_.loginPerName);
        (*shared)(Word(Outcome::Busy));
    }
}

// Does the slow part of a login on a hash worker: a known name is checked against its stored hash,
// an unknown one is registered with this password. Results the player should see are Ok answers
// with a protocol word; Busy and TooMany are outcomes of their own.
Answer Service::LoginOnHashWorker(const std::string& name, const std::string& pass,
                                  const std::string& address, const std::optional<LoginLimit>& taken,
                                  int64_t queuedAtMs) {
    const auto giveBack = [&] {
        if (taken) limiter_.Refund(taken->bucketClass, taken->key, settings_.loginPerName);
    };
    // The wait in the queue is checked before any hash is started. With hashWaitMs 2000, an
    // attempt that waited 2001 ms is turned away and one that waited 2000 ms goes on.
    if (SteadyMs() - queuedAtMs > settings_.hashWaitMs) {
        giveBack();
        return Word(Outcome::Busy);
    }
    const auto error = [] { return Word(Outcome::Ok, protocol::JsonString(protocol::kError)); };
    const auto checkAgainst = [&](const UserRecord& user) -> Answer {
        switch (passwords_.Verify(user.passHash, pass)) {
            case Passwords::Check::Busy:
                giveBack();
                return Word(Outcome::Busy);
            case Passwords::Check::Mismatch:
                // The one result of the check that keeps its charge, which is what makes repeated
                // wrong passwords run into the limit.
                return Word(Outcome::Ok, protocol::JsonString(protocol::kBadPass));
            case Passwords::Check::Match:
                break;
        }
        giveBack();
        if (passwords_.NeedsRehash(user.passHash)) {
            bool busy = false;
            // Only here is the plain password at hand to renew a hash made with other limits. If
            // hashing fails, the old hash stays and the login goes on.
            if (const auto fresh = passwords_.Hash(pass, busy)) store_.SetPassHash(user.id, *fresh);
        }
        // From now on this name and address use the login-place limit in Login.
        known_.Remember(name, address, clock_());
        return SignedIn(protocol::kEnterLogIn, user.id);
    };

    if (const auto user = store_.FindUser(name)) return checkAgainst(*user);
    // No such name: nothing was refused.
    giveBack();
    // Taken before hashing, so a refused registration costs no hash.
    if (auto limited = Limited("register-ip", address, settings_.registerPerIp)) return *limited;
    bool busy = false;
    const auto hash = passwords_.Hash(pass, busy);
    // `busy` tells a missing slot, which is worth a retry, from a hash that could not be made.
    if (!hash) return busy ? Word(Outcome::Busy) : error();
    if (const auto id = store_.InsertUser(name, *hash, clock_())) {
        known_.Remember(name, address, clock_());
        return SignedIn(protocol::kEnterRegister, *id);
    }
    // Someone registered the name between our look-up and our insert: this is now a login.
    if (const auto user = store_.FindUser(name)) return checkAgainst(*user);
    // The name could neither be inserted nor found.
    return error();
}

// Finds the player behind the form's token and hands it to `next`, which decides whether a missing
// player is acceptable. With no usable token, or with a cached session, `next` runs at once on the
// caller's thread; otherwise it runs on a read worker.
void Service::OfToken(const Form& form, Done done, WithPlayer next) {
    const std::string* token = form.Get(protocol::kFieldToken);
    if (!token || !protocol::IsToken(*token)) return next(std::nullopt, std::move(done));
    const std::string hash = Passwords::TokenHash(*token);
    if (auto player = CachedPlayer(hash, clock_())) return next(std::move(player), std::move(done));
    auto shared = std::make_shared<Done>(std::move(done));
    const bool queued = reads_.Post([this, hash, next = std::move(next), shared] {
        std::optional<Player> player;
        try {
            player = StoredPlayer(hash, clock_());
        } catch (...) {
            // A store failure is not passed on as "no player", which `next` would take for an
            // unknown token.
            return (*shared)(Word(Outcome::Failed));
        }
        next(std::move(player), std::move(*shared));
    });
    if (!queued) (*shared)(Word(Outcome::Busy));
}

std::optional<Service::Player> Service::CachedPlayer(const std::string& tokenHash, Millis now) {
    std::lock_guard lock(sessionMutex_);
    const auto it = sessions_.find(tokenHash);
    if (it == sessions_.end()) return std::nullopt;
    // This reference is valid only under the lock and until the entry is erased.
    KnownSession& known = it->second;
    // An entry is dropped when the clock went back behind its reading, when it is a minute old, or
    // when the session has ended. The caller then asks the store, which has the final word.
    if (now < known.readAt || now - known.readAt >= kSessionCacheMs || known.expiresAt <= now) {
        sessions_.erase(it);
        return std::nullopt;
    }
    // A session in use slides on, written with the next batch of increments; at most once a day
    // a session, so a busy player does not cost a write a request.
    if (known.expiresAt < now + sessionMs_ - std::min(kDayMs, sessionMs_ / 2)) {
        // With 30-day sessions this is reached when less than 29 days remain; with one-day
        // sessions when less than 12 hours remain, as half the session is then the smaller margin.
        // The committer's mutex is taken while sessionMutex_ is held, so code holding the
        // committer's mutex must not come back here.
        committer_.SlideSession(tokenHash);
        // Moved on before the batch is written, so the requests that follow do not queue the same
        // slide again.
        known.expiresAt = now + sessionMs_;
    }
    return known.player;
}

std::optional<Service::Player> Service::StoredPlayer(const std::string& tokenHash, Millis now) {
    // Both look-ups run without sessionMutex_, so a slow store does not block requests whose
    // sessions are cached. Two workers may read the same token at once; the later one overwrites
    // the entry.
    const auto session = store_.FindSession(tokenHash, now);
    if (!session) return std::nullopt;
    const auto user = store_.FindUserById(session->userId);
    if (!user) return std::nullopt;
    {
        std::lock_guard lock(sessionMutex_);
        // Emptying the whole cache loses no session: each is read from the store again at its next
        // use.
        if (sessions_.size() >= kMaxCachedSessions) sessions_.clear();
        sessions_[tokenHash] = KnownSession{Player{user->id, user->name}, session->expiresAt, now};
    }
    return CachedPlayer(tokenHash, now);  // slides it when due
}

void Service::ScoreUpload(const Form& form, Done done) {
    const std::string* name = form.Get(protocol::kFieldUploadName);
    // Accepts 0 to 2147483647; "-1" and "2147483648" are answered with BadRequest.
    const auto score = StrictInt(form.Get(protocol::kFieldUploadScore), 0, INT32_MAX);
    if (!name || !score) return done(Word(Outcome::BadRequest));
    // Shared by both ways of finding the player below. It keeps the score by value because it may
    // run after this method has returned.
    const auto upload = [this, score = *score](int64_t userId, Done done) {
        if (auto limited = Limited("score", std::to_string(userId), settings_.scorePerUser))
            return done(*limited);
        // The callback runs once the batch is written, so Ok is not sent before the score has
        // reached the store.
        committer_.Score(userId, score, [done = std::move(done)](Committer::Result r) {
            done(r == Committer::Result::Failed ? Word(Outcome::Failed) : Word(Outcome::Ok, "{}"));
        });
    };
    if (settings_.requireToken) {
        // Answered here without a look-up; a token that is present but malformed or unknown
        // reaches the callback below as no player.
        if (!form.Get(protocol::kFieldToken)) return done(Word(Outcome::Unauthorized));
        return OfToken(form, std::move(done),
                       [name = *name, upload](std::optional<Player> player, Done done) {
                           if (!player) return done(Word(Outcome::Unauthorized));
                           // A token is good only for its own player's name, so an upload under
                           // another name is Forbidden.
                           if (player->name != name) return done(Word(Outcome::Forbidden));
                           upload(player->id, std::move(done));
                       });
    }
    // Tokens are not required here, so the player is found by name. OnReadsThen is used because
    // the answer comes later, from the committer, and not when this job returns.
    OnReadsThen(std::move(done), [this, name = *name, upload](Done done) {
        const auto user = store_.FindUser(name);
        if (!user) return done(Word(Outcome::Forbidden));
        upload(user->id, std::move(done));
    });
}

std::string Service::ImageUrl(const std::string& stored) const {
    // Only stored paths such as "img/a.png" get the public URL in front; other values are returned
    // unchanged. No slash is added between the two, so publicUrl_ has to end with one.
    if (stored.rfind("img/", 0) != 0) return stored;
    std::lock_guard lock(urlMutex_);
    return publicUrl_ + stored;
}

Answer Service::Tasks(const std::string& address) {
    if (auto limited = Limited("reads", address, settings_.readsPerIp)) return *limited;
    // One reading of the clock serves both the choice of the task and its remaining time, so the
    // two agree.
    const Millis now = clock_();
    std::vector<protocol::Row> rows;
    if (const auto t = store_.CurrentTask(now)) {
        // Whole seconds, with the rest cut off: 90500 ms left gives 90.
        const long long remaining = (t->endsAt - now) / 1000;
        rows.push_back({std::to_string(t->id), std::to_string(t->participants), std::to_string(t->done),
                        std::to_string(t->todo), t->textFa, ImageUrl(t->imageUrl), t->date,
                        std::to_string(t->score), std::to_string(t->audio), std::to_string(t->type),
                        t->textEn, t->textAr, std::to_string(t->boxVideo), t->val,
                        protocol::EncodeTaskTimer(remaining)});
    }
    return Word(Outcome::Ok, protocol::WriteRowTable(protocol::kTaskColumns, rows));
}

}  // namespace server
