// Fuzzes the server's side of a request: the form decoder, the UTF-8 and name checks, the strict
// reading of the version and the score, every script run on the decoded form against a store in
// memory, and the row-table writer, whose tables the client must read back cell for cell. The
// first input byte picks the column table; the rest is the form body. Any crash, sanitizer
// report or trap is a bug.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "http/Form.h"
#include "online/LoginAnswer.h"
#include "online/OnlineClient.h"
#include "online/protocol/Protocol.h"
#include "platform/base/Log.h"
#include "service/Service.h"

namespace {

// Traps instead of using assert, so a failed check still stops the run in a build with NDEBUG, and
// libFuzzer reports it as a crash with the input that caused it.
void Check(bool ok) {
    if (!ok) __builtin_trap();
}

// Shared by the service's settings and by the reference check in CheckScripts. The two must agree,
// or served and refused versions would be judged by different limits.
constexpr int kMinVersion = 3;

// --- Reference readings, written from the rules rather than from the code under test.

// Code points of well-formed UTF-8 after the table of valid byte sequences, or -1.
long long ReferenceCodePoints(std::string_view s, std::vector<unsigned>* points = nullptr) {
    long long n = 0;
    size_t i = 0;
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const auto in = [](unsigned char b, unsigned lo, unsigned hi) { return b >= lo && b <= hi; };
    while (i < s.size()) {
        const unsigned char b0 = byte(i);
        size_t len = 0;
        unsigned lo = 0x80, hi = 0xBF;  // the allowed range of the second byte
        // The lead byte sets the length and sometimes narrows the second byte. After E0 and F0 the
        // raised lower bound shuts out overlong forms, after ED the lowered upper bound shuts out
        // the surrogates, and after F4 it stops at U+10FFFF. C0, C1, F5 and above, and a stray
        // continuation byte fall through to -1.
        if (b0 <= 0x7F)
            len = 1;
        else if (in(b0, 0xC2, 0xDF))
            len = 2;
        else if (b0 == 0xE0)
            len = 3, lo = 0xA0;
        else if (in(b0, 0xE1, 0xEC) || in(b0, 0xEE, 0xEF))
            len = 3;
        else if (b0 == 0xED)
            len = 3, hi = 0x9F;
        else if (b0 == 0xF0)
            len = 4, lo = 0x90;
        else if (in(b0, 0xF1, 0xF3))
            len = 4;
        else if (b0 == 0xF4)
            len = 4, hi = 0x8F;
        else
            return -1;
        // Must come before the reads of the following bytes: a sequence cut off by the end of the
        // text is malformed, and byte(i + 1) would run past the view.
        if (s.size() - i < len) return -1;
        if (len > 1 && !in(byte(i + 1), lo, hi)) return -1;
        for (size_t k = 2; k < len; ++k)
            if (!in(byte(i + k), 0x80, 0xBF)) return -1;
        if (points) {
            // The shifted mask drops the length bits of the lead byte: 0x1F, 0x0F and 0x07 for 2,
            // 3 and 4 bytes. For D8 B1, D8 gives 0x18, then (0x18 << 6) | 0x31 is U+0631. When the
            // text turns out malformed later, the points already pushed stay in the vector, so a
            // caller must look at the return value first.
            unsigned cp = len == 1 ? b0 : b0 & (0x7F >> len);
            for (size_t k = 1; k < len; ++k) cp = (cp << 6) | (byte(i + k) & 0x3F);
            points->push_back(cp);
        }
        i += len;
        ++n;
    }
    return n;
}

// Length is counted in code points, not bytes. The casts keep the comparison signed, so the -1 of
// malformed text falls below the minimum and is refused by the same test.
bool ReferenceAcceptableName(std::string_view name) {
    std::vector<unsigned> points;
    const long long n = ReferenceCodePoints(name, &points);
    if (n < static_cast<long long>(protocol::kMinNameChars) ||
        n > static_cast<long long>(protocol::kMaxNameChars))
        return false;
    // Refused are the control characters, DEL, and the marks, embeddings, overrides and isolates
    // that change text direction. Neighbours such as the zero-width non-joiner U+200C, common in
    // Persian, stay allowed.
    return std::none_of(points.begin(), points.end(), [](unsigned cp) {
        return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == 0x200E || cp == 0x200F ||
               (cp >= 0x202A && cp <= 0x202E) || (cp >= 0x2066 && cp <= 0x2069);
    });
}

// Optional '-', then one or more digits, and the value within [min, max].
std::optional<long long> ReferenceStrictInt(const std::string* text, long long min, long long max) {
    // A null pointer stands for a field the form does not have, and reads the same as a malformed
    // number.
    if (!text) return std::nullopt;
    std::string_view digits = *text;
    const bool negative = !digits.empty() && digits.front() == '-';
    if (negative) digits.remove_prefix(1);
    // Refuses the empty text, a lone '-', a leading '+', spaces and a second '-'.
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    // Text of zeros alone makes the search return npos, and min turns that into the full length:
    // "000" becomes empty and reads as 0. Leading zeros go before the length test, so a long run
    // of zeros ending in 5 is still 5.
    const size_t first = std::min(digits.find_first_not_of('0'), digits.size());
    digits.remove_prefix(first);
    // It also keeps the loop below from overflowing, since 18 digits fit in a long long.
    if (digits.size() > 18) return std::nullopt;  // far beyond any 32-bit range
    long long v = 0;
    for (char c : digits) v = v * 10 + (c - '0');
    if (negative) v = -v;
    if (v < min || v > max) return std::nullopt;
    return v;
}

// The decoder refuses a body exactly when a '%' is not followed by two hex digits.
bool ReferenceFormOk(std::string_view body) {
    // A '%' needs two more characters: "%4" is refused because 0 + 2 >= 2, while "%41" passes.
    // Stepping one character at a time is enough, since a hex digit is never itself a '%'.
    for (size_t i = 0; i < body.size(); ++i)
        if (body[i] == '%' &&
            (i + 2 >= body.size() || !std::isxdigit(static_cast<unsigned char>(body[i + 1])) ||
             !std::isxdigit(static_cast<unsigned char>(body[i + 2]))))
            return false;
    return true;
}

// Counts the non-empty pieces between '&' signs: "a=1&&b" has two. A piece needs no '=' and a lone
// "=" still counts, as does each repeat of a key.
size_t ReferenceFieldCount(std::string_view body) {
    size_t n = 0, start = 0;
    for (;;) {
        const size_t amp = body.find('&', start);
        const size_t end = amp == std::string_view::npos ? body.size() : amp;
        n += end > start;
        if (amp == std::string_view::npos) return n;
        start = amp + 1;
    }
}

// Writes fields so that the decoder must give them back: a key "a b" with the value "1&2" becomes
// "a+b=1%262". The signs with a meaning in a form, '%', '&', '=' and '+', are escaped as hex, so
// they cannot be taken for separators.
std::string EncodeForm(const server::Form& form) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    const auto encode = [](const std::string& text, std::string& out) {
        for (const char ch : text) {
            // Without the cast, a byte above 0x7F could be negative, which isalnum does not accept
            // and which would index before kHex.
            const unsigned char c = static_cast<unsigned char>(ch);
            if (std::isalnum(c) || c == '-' || c == '_' || c == '.') {
                out += ch;
            } else if (c == ' ') {
                out += '+';
            } else {
                out += '%';
                out += kHex[c >> 4];
                out += kHex[c & 15];
            }
        }
    };
    std::string body;
    for (const auto& [key, value] : form.fields) {
        // An empty body can only mean the first field, because each field writes at least its '='.
        if (!body.empty()) body += '&';
        encode(key, body);
        body += '=';
        encode(value, body);
    }
    return body;
}

// --- A store in memory that knows every name when asked to, and records the scores it is given.
class MemoryStore : public server::Store {
  public:
    // Set by CheckScripts before each request. It decides whether FindUser finds any name or none.
    bool knowsEveryone = false;
    // The last score passed to RaiseScore. CheckScripts clears it before each request, so a value
    // here belongs to the current one.
    std::optional<int64_t> lastScore;

    std::optional<server::UserRecord> FindUser(std::string_view name) override {
        if (!knowsEveryone) return std::nullopt;
        return server::UserRecord{1, std::string(name), "", 0};
    }
    std::optional<server::UserRecord> FindUserById(int64_t) override { return std::nullopt; }
    std::optional<int64_t> InsertUser(std::string_view, std::string_view, server::Millis) override {
        return 2;
    }
    void SetPassHash(int64_t, std::string_view) override {}
    bool RaiseScore(int64_t, int64_t score, server::Millis) override {
        lastScore = score;
        return true;
    }
    std::vector<server::RankRecord> TopScores(int) override {
        // Fixed rows with multi-byte names and a tied score, so the ranking table that ReadRows
        // must read back is not empty.
        return {{1, "رضا", 980}, {2, "مریم", 975}, {3, "ali", 975}};
    }
    void AddSession(std::string_view, int64_t, server::Millis, server::Millis) override {}
    std::optional<int64_t> SessionUser(std::string_view, server::Millis, server::Millis) override {
        return std::nullopt;
    }
    std::optional<server::SessionRecord> FindSession(std::string_view, server::Millis) override {
        return std::nullopt;
    }
    std::vector<server::OperationRecord> Operations() override {
        server::OperationRecord o;
        o.id = 1;
        o.title = "عملیات";
        return {o};
    }
    int64_t AddOperation(const server::OperationRecord&) override { return 0; }
    bool RemoveLastOperation(int64_t) override { return false; }
    std::vector<server::VowRecord> Vows() override { return {}; }
    std::optional<server::VowRecord> ActiveVow() override { return server::VowRecord{1, "نذر", "", 7, true}; }
    int64_t AddVow(const server::VowRecord&) override { return 0; }
    bool RemoveVow(int64_t) override { return false; }
    std::optional<int64_t> RaiseVow() override { return 8; }
    std::vector<server::TaskRecord> Tasks() override { return {}; }
    std::optional<server::TaskRecord> CurrentTask(server::Millis now) override {
        server::TaskRecord t;
        t.id = 4;
        t.imageUrl = "img/tree.png";
        // The task began a second before the given time and ends an hour after it, so it is
        // current whatever the clock says.
        t.startsAt = now - 1000;
        t.endsAt = now + 3600 * 1000;
        return t;
    }
    int64_t AddTask(const server::TaskRecord&) override { return 0; }
    bool RemoveTask(int64_t) override { return false; }
    std::optional<int64_t> RaiseTaskView(server::Millis, std::optional<int64_t>) override { return 1; }
    bool IsEmpty() override { return false; }
};

// The one store, shared by the service, which works on it, and CheckScripts, which sets it up and
// reads what was recorded.
MemoryStore& Store() {
    static MemoryStore store;
    return store;
}

// Built on the first call and kept for the run. Its clock stands still, so time does not make an
// input behave differently when it is replayed.
server::Service& Service() {
    static server::Service service = [] {
        server::Settings s;
        s.minClientVersion = kMinVersion;
        // All requests come from one address at one moment, so a rate limit would soon refuse them
        // whatever their form held.
        s.rateLimits = false;
        // CheckScripts expects a score upload to succeed on a name and a valid score alone, with
        // no token.
        s.requireToken = false;
        s.rankCacheMs = 0;
        // The cheapest hash there is: the fuzzer is after the checks around it.
        s.argon2Ops = 1;
        s.argon2MemKib = 8;
        s.hashWorkers = 1;
        return server::Service(Store(), s, [] { return server::Millis{1'700'000'000'000}; });
    }();
    return service;
}

bool AllUtf8(const server::Form& form) {
    return std::all_of(form.fields.begin(), form.fields.end(), [](const auto& field) {
        return protocol::CodePoints(field.first) >= 0 && protocol::CodePoints(field.second) >= 0;
    });
}

// Compares the exact count, not just whether the text is well formed, so a wrong length on valid
// text is caught too.
void CheckTextChecks(std::string_view text) {
    const long long n = protocol::CodePoints(text);
    Check(n == ReferenceCodePoints(text));
    Check(protocol::IsAcceptableName(text) == ReferenceAcceptableName(text));
}

// Sends the same form to each script and predicts the outcome from the reference readings. The
// text checks must have run on the fields first, because AllUtf8 relies on protocol::CodePoints.
void CheckScripts(const server::Form& form) {
    const bool utf8 = AllUtf8(form);
    const auto version = ReferenceStrictInt(form.Get(protocol::kFieldId), INT32_MIN, INT32_MAX);
    // A missing or malformed version counts as too old: "3" is served, while "2", "3x" and no
    // field at all are not.
    const bool served = version && *version >= kMinVersion;

    for (const std::string_view script : protocol::kScripts) {
        // A score upload needs a user to raise the score of, while a login must find nobody, so
        // that an acceptable name leads to a registration.
        Store().knowsEveryone = script == protocol::kScoreUpload;
        Store().lastScore.reset();
        const server::Answer a = Service().Handle(script, form, "192.0.2.1");
        // Malformed text in any field refuses the whole request, even where the script has no use
        // for that field.
        if (!utf8) {
            Check(a.outcome == server::Outcome::BadRequest);
            continue;
        }
        Check(a.outcome != server::Outcome::BadRequest || script == protocol::kLogin ||
              script == protocol::kScoreUpload);
        if (a.outcome == server::Outcome::Ok) Check(online::IsJsonOrEmpty(a.body) && !a.body.empty());

        if (script == protocol::kOperations || script == protocol::kRanking) {
            // These two scripts depend on the version alone: a served client gets a table it can
            // read, and another gets the notice with an empty body.
            Check(a.outcome == (served ? server::Outcome::Ok : server::Outcome::UpdateNotice));
            const protocol::Columns columns = script == protocol::kRanking
                                                  ? protocol::Columns(protocol::kRankingColumns)
                                                  : protocol::Columns(protocol::kOperationColumns);
            Check(served ? online::ReadRows(a.body, columns).has_value() : a.body.empty());
        } else if (script == protocol::kScoreUpload) {
            // "0042" is the score 42, while "-1" and "2147483648" are refused. The name only has
            // to be present here; its form is not judged.
            const auto score = ReferenceStrictInt(form.Get(protocol::kFieldUploadScore), 0, INT32_MAX);
            const bool valid = score && form.Get(protocol::kFieldUploadName);
            // Checked in both directions: an invalid upload must be refused and a valid one must
            // not be. The store then shows that the exact score arrived, or that none did.
            Check((a.outcome == server::Outcome::BadRequest) == !valid);
            if (valid)
                Check(a.outcome == server::Outcome::Ok && Store().lastScore == *score);
            else
                Check(!Store().lastScore);
        } else if (script == protocol::kLogin) {
            const std::string* name = form.Get(protocol::kFieldLoginName);
            const std::string* pass = form.Get(protocol::kFieldLoginPass);
            if (a.outcome != server::Outcome::Ok) {
                Check(a.outcome == server::Outcome::BadRequest);
                continue;
            }
            Check(name && pass);
            // What the server says is what the player's panel reads.
            const online::LoginAnswer answer = online::LoginAnswer::Read(a.body);
            // The store knows nobody during a login, so an acceptable name must come back as
            // registered, with a token.
            if (ReferenceAcceptableName(*name)) {
                Check(answer.result == online::LoginAnswer::Result::Registered &&
                      protocol::IsToken(answer.token));
            } else {
                // The client reads a name rejected for its form just as it reads one already
                // taken, and gets no token.
                Check(a.body == protocol::JsonString(protocol::kNameRejected));
                Check(answer.result == online::LoginAnswer::Result::NameTaken && answer.token.empty());
            }
        }
    }
}

// The cells go out in a table and must come back: text as it was, an integer cell as its
// decimal int32 (or 0 when it is none).
void CheckRowTable(protocol::Columns columns, const server::Form& form) {
    if (!AllUtf8(form)) return;  // text is checked where it enters; the writer never sees such
    std::vector<protocol::Row> rows;
    // The column of the next cell. Keys and values are laid out in turn across the rows: with
    // three columns, the fields a=1 and b=2 give the row a, 1, b and a second row holding just 2.
    // A row is opened only when a cell is ready for it, so none is empty.
    size_t c = 0;
    for (const auto& field : form.fields)
        for (const std::string* cell : {&field.first, &field.second}) {
            if (c == 0) rows.emplace_back();
            rows.back().push_back(*cell);
            c = (c + 1) % columns.size();
        }
    // A short last row: its missing cells go out empty.
    const std::string body = protocol::WriteRowTable(columns, rows);
    if (rows.empty()) Check(body == "{}");
    const auto back = online::ReadRows(body, columns);
    // Must precede the loop, which dereferences the result and indexes it by the rows sent.
    Check(back && back->size() == rows.size());
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t k = 0; k < columns.size(); ++k) {
            const std::string cell = k < rows[r].size() ? rows[r][k] : std::string();
            const online::Cell& read = (*back)[r][k];
            if (columns[k].kind == protocol::Kind::Text) {
                Check(read.text == cell);
                continue;
            }
            // A whole number past 32 bits goes out held at the nearest end; anything else that
            // is no whole number goes out as 0.
            int expected = 0;
            // On overflow from_chars leaves the value alone but moves past all the digits, so
            // "99999999999" is whole and is held at INT32_MAX, while "99999999999x" is not and
            // gives 0. "12x" parses as 12 but stops early, so it gives 0 as well.
            const auto [end, ec] = std::from_chars(cell.data(), cell.data() + cell.size(), expected);
            const bool whole = end == cell.data() + cell.size() && !cell.empty();
            if (ec == std::errc::result_out_of_range && whole)
                expected = cell.front() == '-' ? INT32_MIN : INT32_MAX;
            else if (ec != std::errc() || !whole)
                expected = 0;
            // The text must be the plain decimal form of the number, not the cell as sent: "007"
            // comes back as "7".
            Check(read.number == expected && read.text == std::to_string(expected));
        }
}

}  // namespace

// libFuzzer calls this once before the first input. The log is silenced before the service is
// built, and building it here keeps that work out of the first input's run.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    sg::Log::SetSink([](const std::string&) {});
    Service();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The first byte is read below, so an empty input has nothing to test.
    if (size == 0) return 0;
    static constexpr protocol::Columns kTables[] = {protocol::kOperationColumns, protocol::kVowColumns,
                                                    protocol::kRankingColumns, protocol::kTaskColumns};
    // The divisor must match the number of tables above: a byte of 6 gives 6 % 4 = 2, the ranking
    // columns.
    const protocol::Columns columns = kTables[data[0] % 4];
    const std::string_view body(reinterpret_cast<const char*>(data + 1), size - 1);

    // The undecoded body goes through the text checks too, so raw bytes reach them without having
    // to be written as escapes.
    CheckTextChecks(body);
    server::Form form;
    const bool ok = server::ParseForm(body, form);
    Check(ok == ReferenceFormOk(body));
    // A refused form has no fields to rely on, so the remaining checks apply only to an accepted
    // one.
    if (!ok) return 0;
    Check(form.fields.size() == ReferenceFieldCount(body));
    // Decoding can turn plain ASCII escapes into any bytes, so keys and values are checked again
    // apart from the body.
    for (const auto& [key, value] : form.fields) {
        CheckTextChecks(key);
        CheckTextChecks(value);
    }
    // What the decoder gives, written out again, decodes to the same fields.
    server::Form again;
    Check(server::ParseForm(EncodeForm(form), again) && again.fields == form.fields);

    CheckScripts(form);
    CheckRowTable(columns, form);
    return 0;
}
