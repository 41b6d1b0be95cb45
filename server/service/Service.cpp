/*
 * Answers the game's scripts. Handle checks that the form is UTF-8, picks the method for the
 * script and turns a store error into an answer. The methods check the form and the rate limits,
 * read or change the store and build the body. Login hands out the session tokens that ScoreUpload
 * and TaskView later look up by their hash. The cached leaderboard and the public address are
 * shared between requests, each under its own mutex.
 */
#include "service/Service.h"

#include <charconv>
#include <chrono>

#include "online/protocol/Protocol.h"

namespace server {

namespace {

// 86,400,000 ms; sessions are counted in these.
constexpr Millis kDayMs = 24LL * 3600 * 1000;

Answer Word(Outcome outcome, std::string body = {}) {
    return Answer{outcome, std::move(body), 0};
}

// A whole decimal int32 and nothing else: no sign but '-', no spaces, no exponent, no fraction.
std::optional<int64_t> StrictInt(const std::string* text, int64_t min, int64_t max) {
    if (!text || text->empty()) return std::nullopt;
    int64_t v = 0;
    const auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), v);
    // from_chars stops at the first character it cannot use: "12.5" gives 12 with `end` at the
    // dot, so the end test refuses it. A number too big for int64 comes back as an error.
    if (ec != std::errc() || end != text->data() + text->size() || v < min || v > max) return std::nullopt;
    return v;
}

// Takes off one trailing "?". Handle does this to the incoming name and to the protocol's
// constants alike, so either spelling matches.
std::string Script(std::string_view s) {
    if (!s.empty() && s.back() == '?') s.remove_suffix(1);
    return std::string(s);
}

std::string Bare(std::string_view s) {
    return Script(s);
}

}  // namespace

Millis SystemClock() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The pointer leads into this form, so it is good only while the form lives and its fields stay
// unchanged. Null means the field was not sent, which differs from an empty value.
const std::string* Form::Get(std::string_view name) const {
    for (const auto& [key, value] : fields)
        if (key == name) return &value;
    return nullptr;
}

// Members are initialized in the order the class declares them. settings_ must stay declared
// before passwords_ and publicUrl_, which read it; the parameter has been moved from by then.
Service::Service(Store& store, Settings settings, Clock clock)
    : store_(store),
      settings_(std::move(settings)),
      clock_(std::move(clock)),
      passwords_(settings_.argon2Ops, settings_.argon2MemKib, settings_.hashWorkers, settings_.hashWaitMs),
      publicUrl_(settings_.publicUrl) {}

void Service::SetPublicUrl(std::string url) {
    std::lock_guard lock(urlMutex_);
    // An address from the settings wins; the one passed in is used only when none was configured.
    if (settings_.publicUrl.empty()) publicUrl_ = std::move(url);
}

Answer Service::Handle(std::string_view script, const Form& form, const std::string& ip) {
    // Every text that may reach an answer or the database must be UTF-8.
    for (const auto& [key, value] : form.fields)
        if (protocol::CodePoints(key) < 0 || protocol::CodePoints(value) < 0)
            return Word(Outcome::BadRequest);
    const std::string name = Script(script);
    // Only StoreError is turned into an answer here; other exceptions reach the caller.
    try {
        if (name == Bare(protocol::kOperations)) return Operations(form, ip);
        if (name == Bare(protocol::kVowCounter)) return VowCounter(ip);
        if (name == Bare(protocol::kVowRaise)) return VowRaise(ip);
        if (name == Bare(protocol::kRanking)) return Ranking(form, ip);
        if (name == Bare(protocol::kLogin)) return Login(form, ip);
        if (name == Bare(protocol::kScoreUpload)) return ScoreUpload(form);
        if (name == Bare(protocol::kTasks)) return Tasks(ip);
        if (name == Bare(protocol::kTaskView)) return TaskView(form, ip);
    } catch (const StoreError&) {
        // The login answers with the protocol's own word, so the player sees a message.
        if (name == Bare(protocol::kLogin)) return Word(Outcome::Ok, protocol::JsonString(protocol::kError));
        return Word(Outcome::Failed);
    }
    return Word(Outcome::NotFound);
}

// With rate limits off no bucket is touched. Otherwise the call spends one request from the
// bucket, so call it once per class and request.
std::optional<Answer> Service::Limited(std::string_view bucketClass, std::string_view key,
                                       const Limit& limit) {
    if (!settings_.rateLimits) return std::nullopt;
    const int64_t wait = limiter_.Take(bucketClass, key, limit, clock_());
    if (wait == 0) return std::nullopt;
    return Answer{Outcome::TooMany, {}, wait};
}

// A missing or malformed version counts as too old. Even with a minimum of 0 the client has to
// send a whole number.
bool Service::ServesVersion(const Form& form) const {
    const auto version = StrictInt(form.Get(protocol::kFieldId), INT32_MIN, INT32_MAX);
    return version && *version >= settings_.minClientVersion;
}

Answer Service::Operations(const Form& form, const std::string& ip) {
    if (auto limited = Limited("reads", ip, settings_.readsPerIp)) return *limited;
    if (!ServesVersion(form)) return Word(Outcome::UpdateNotice);
    std::vector<protocol::Row> rows;
    for (const auto& o : store_.Operations()) {
        // The cells carry no names, so their order has to stay in step with the column list passed
        // below.
        rows.push_back({std::to_string(o.id), o.title, o.desc, o.origin, o.destination,
                        std::to_string(o.posX), std::to_string(o.posY), std::to_string(o.posZ), o.actor,
                        std::to_string(o.gun), std::to_string(o.stateP1), std::to_string(o.map), o.date,
                        std::to_string(o.counter), std::to_string(o.kind)});
    }
    return Word(Outcome::Ok, protocol::WriteRowTable(protocol::kOperationColumns, rows));
}

Answer Service::VowCounter(const std::string& ip) {
    if (auto limited = Limited("reads", ip, settings_.readsPerIp)) return *limited;
    std::vector<protocol::Row> rows;
    // Without an active vow the table is sent with no rows and still counts as Ok; VowRaise
    // answers Conflict in that case.
    if (const auto vow = store_.ActiveVow())
        rows.push_back({std::to_string(vow->id), vow->title, vow->desc, std::to_string(vow->counter)});
    return Word(Outcome::Ok, protocol::WriteRowTable(protocol::kVowColumns, rows));
}

Answer Service::VowRaise(const std::string& ip) {
    if (auto limited = Limited("vow", ip, settings_.vowPerIp)) return *limited;
    if (!store_.RaiseVow()) return Word(Outcome::Conflict);
    return Word(Outcome::Ok, "{}");
}

Answer Service::Ranking(const Form& form, const std::string& ip) {
    if (auto limited = Limited("reads", ip, settings_.readsPerIp)) return *limited;
    if (!ServesVersion(form)) return Word(Outcome::UpdateNotice);
    const Millis now = clock_();
    // The lock is held through the rebuild, so requests that arrive meanwhile wait and then share
    // the one result instead of each querying the store.
    std::lock_guard lock(rankMutex_);
    // Rebuilds when there is no body yet, when it is too old, or when the clock was set back.
    // Without the last test, a clock moved back an hour would keep the old board for that hour
    // longer. A cache time of 0 rebuilds on every request.
    if (!rankValid_ || now - rankBuiltAt_ >= settings_.rankCacheMs || now < rankBuiltAt_) {
        // Competition ranks: equal scores share a rank and the next one skips (1, 2, 2, 4). The
        // page starts at the top, so the ranks are exact.
        std::vector<protocol::Row> rows;
        // Uploaded scores start at 0, so -1 differs from the first one and its row gets rank 1.
        int64_t rank = 0, previous = -1;
        const auto top = store_.TopScores(settings_.leaderboardSize);
        for (size_t i = 0; i < top.size(); ++i) {
            // Scores 120, 95, 95, 60: i = 0 gives rank 1, i = 1 gives 2, i = 2 equals the one
            // before and keeps 2, i = 3 gives 4.
            if (top[i].score != previous) rank = static_cast<int64_t>(i) + 1;
            previous = top[i].score;
            rows.push_back(
                {std::to_string(top[i].id), top[i].name, std::to_string(rank), std::to_string(top[i].score)});
        }
        // The cache is replaced only after the store has answered, so a StoreError leaves it as it
        // was.
        rankBody_ = protocol::WriteRowTable(protocol::kRankingColumns, rows);
        rankBuiltAt_ = now;
        rankValid_ = true;
    }
    return Word(Outcome::Ok, rankBody_);
}

// The plain token goes out in this answer only; the store gets its hash, so a lost token cannot be
// read back.
Answer Service::SignedIn(std::string_view word, int64_t userId) {
    const std::string token = Passwords::NewToken();
    const Millis now = clock_();
    store_.AddSession(Passwords::TokenHash(token), userId, now, now + settings_.sessionDays * kDayMs);
    return Word(Outcome::Ok,
                "{" + protocol::JsonString(protocol::kResultMember) + ":" + protocol::JsonString(word) + "," +
                    protocol::JsonString(protocol::kTokenMember) + ":" + protocol::JsonString(token) + "}");
}

// One script both logs in and registers: a known name has its password checked, an unknown name
// becomes a new account. The form is checked first, then the limits, and the slow hashing comes
// last.
Answer Service::Login(const Form& form, const std::string& ip) {
    const std::string* name = form.Get(protocol::kFieldLoginName);
    const std::string* pass = form.Get(protocol::kFieldLoginPass);
    if (!name || !pass) return Word(Outcome::BadRequest);
    const long long passChars = protocol::CodePoints(*pass);
    // The minimum counts characters but the maximum counts bytes, so a password of non-ASCII
    // letters reaches the maximum with fewer characters.
    if (passChars < static_cast<long long>(protocol::kMinPassChars) || pass->size() > protocol::kMaxPassBytes)
        return Word(Outcome::BadRequest);
    if (!protocol::IsAcceptableName(*name))
        return Word(Outcome::Ok, protocol::JsonString(protocol::kNameRejected));
    // The limits come before any hashing because that is the expensive part. The address is
    // charged first, so a request refused by the name limit has already used one of the address's
    // requests.
    if (auto limited = Limited("login-ip", ip, settings_.loginPerIp)) return *limited;
    if (auto limited = Limited("login-name", *name, settings_.loginPerName)) return *limited;

    const auto error = [] { return Word(Outcome::Ok, protocol::JsonString(protocol::kError)); };
    const auto checkAgainst = [&](const UserRecord& user) -> Answer {
        switch (passwords_.Verify(user.passHash, *pass)) {
            case Passwords::Check::Busy:
                return Word(Outcome::Busy);
            case Passwords::Check::Mismatch:
                return Word(Outcome::Ok, protocol::JsonString(protocol::kBadPass));
            case Passwords::Check::Match:
                break;
        }
        // Only here is the plain password at hand and known to be right, so old hashes are renewed
        // at login. If no new hash can be made, the old one stays and the login still succeeds.
        if (passwords_.NeedsRehash(user.passHash)) {
            bool busy = false;
            if (const auto fresh = passwords_.Hash(*pass, busy)) store_.SetPassHash(user.id, *fresh);
        }
        return SignedIn(protocol::kEnterLogIn, user.id);
    };

    if (const auto user = store_.FindUser(*name)) return checkAgainst(*user);
    // Only unknown names get this far, so ordinary logins do not use up the registration limit.
    if (auto limited = Limited("register-ip", ip, settings_.registerPerIp)) return *limited;
    bool busy = false;
    const auto hash = passwords_.Hash(*pass, busy);
    if (!hash) return busy ? Word(Outcome::Busy) : error();
    if (const auto id = store_.InsertUser(*name, *hash, clock_()))
        return SignedIn(protocol::kEnterRegister, *id);
    // Someone registered the name between our look-up and our insert: this is now a login.
    if (const auto user = store_.FindUser(*name)) return checkAgainst(*user);
    // Reached when the insert gave no id and the name still cannot be found.
    return error();
}

std::optional<int64_t> Service::UserOfToken(const Form& form) {
    const std::string* token = form.Get(protocol::kFieldToken);
    // Text that does not have the form of a token is turned away before any hashing or store
    // look-up.
    if (!token || !protocol::IsToken(*token)) return std::nullopt;
    const Millis now = clock_();
    return store_.SessionUser(Passwords::TokenHash(*token), now, now + settings_.sessionDays * kDayMs);
}

// With require_token on, the token decides who the user is and the name sent must be that user's.
// With it off, the name alone picks the user and the token field is not read.
Answer Service::ScoreUpload(const Form& form) {
    const std::string* name = form.Get(protocol::kFieldUploadName);
    const auto score = StrictInt(form.Get(protocol::kFieldUploadScore), 0, INT32_MAX);
    if (!name || !score) return Word(Outcome::BadRequest);
    std::optional<UserRecord> user;
    if (settings_.requireToken) {
        const auto userId = UserOfToken(form);
        if (!userId) return Word(Outcome::Unauthorized);
        user = store_.FindUserById(*userId);
        if (!user || user->name != *name) return Word(Outcome::Forbidden);
    } else {
        user = store_.FindUser(*name);
        if (!user) return Word(Outcome::Forbidden);
    }
    // The bucket belongs to the user's id, so it is charged only once the user is known; uploads
    // refused above cost nothing.
    if (auto limited = Limited("score", std::to_string(user->id), settings_.scorePerUser)) return *limited;
    store_.RaiseScore(user->id, *score, clock_());
    return Word(Outcome::Ok, "{}");
}

std::string Service::ImageUrl(const std::string& stored) const {
    if (stored.rfind("img/", 0) != 0) return stored;
    std::lock_guard lock(urlMutex_);
    return publicUrl_ + stored;
}

Answer Service::Tasks(const std::string& ip) {
    if (auto limited = Limited("reads", ip, settings_.readsPerIp)) return *limited;
    const Millis now = clock_();
    std::vector<protocol::Row> rows;
    if (const auto t = store_.CurrentTask(now)) {
        // Whole seconds, rounded down: 1999 ms left is sent as 1.
        const long long remaining = (t->endsAt - now) / 1000;
        rows.push_back({std::to_string(t->id), std::to_string(t->participants), std::to_string(t->done),
                        std::to_string(t->todo), t->textFa, ImageUrl(t->imageUrl), t->date,
                        std::to_string(t->score), std::to_string(t->audio), std::to_string(t->type),
                        t->textEn, t->textAr, std::to_string(t->boxVideo), t->val,
                        protocol::EncodeTaskTimer(remaining)});
    }
    return Word(Outcome::Ok, protocol::WriteRowTable(protocol::kTaskColumns, rows));
}

// A missing or unknown token does not refuse the view; it is passed on without a user.
Answer Service::TaskView(const Form& form, const std::string& ip) {
    if (auto limited = Limited("view", ip, settings_.viewPerIp)) return *limited;
    // The token is optional here: it only lets the player count once among the participants.
    const auto userId = UserOfToken(form);
    if (!store_.RaiseTaskView(clock_(), userId)) return Word(Outcome::Conflict);
    return Word(Outcome::Ok, "{}");
}

}  // namespace server
