// Fuzzes the client's readers of what the server answers: the row tables of every list, the
// check that an answer is JSON, the login answer and its session token, and the task timer text.
// The rows go through the records the panels build from them, and what the client accepts must
// survive the server's writer unchanged. Any crash, sanitizer report or trap is a bug.
#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "online/LoginAnswer.h"
#include "online/Nazrs.h"
#include "online/News.h"
#include "online/News3.h"
#include "online/OnlineClient.h"
#include "online/Ranks.h"
#include "online/TaskShared.h"
#include "online/protocol/Protocol.h"
#include "platform/base/Log.h"

namespace {

void Check(bool ok) {
    if (!ok) __builtin_trap();
}

std::optional<int> WholeInt32(std::string_view text) {
    int v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
}

bool LooksLikeToken(std::string_view text) {
    return text.size() == protocol::kTokenLength &&
           text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

// The task timer, as the task panel reads it and ticks it.
void CheckTimerText(const std::string& text) {
    auto countdown = tasks::Countdown::FromTimerText(text);
    if (!countdown) return;
    size_t colons = 0;
    for (char c : text) colons += c == ':';
    Check(colons == 2);
    for (int tick = 0; tick < 3; ++tick) {
        const bool ended = countdown->Ended();
        std::string shown;
        const bool running = countdown->Tick(shown);
        Check(running == !ended);
        if (!running) Check(countdown->timerH == 0 && countdown->timerM == 0 && countdown->timerS == 0);
        if (running) Check(!shown.empty());
    }
}

// The server's text for any remaining time reads as a countdown that has not ended, with every
// part in its range.
void CheckEncodedTimer(const std::uint8_t* data, std::size_t size) {
    long long seconds = 0;
    std::memcpy(&seconds, data, std::min(size, sizeof seconds));
    const std::string text = protocol::EncodeTaskTimer(seconds);
    const auto countdown = tasks::Countdown::FromTimerText(text);
    Check(countdown && !countdown->Ended());
    Check(countdown->timerH >= 1 && countdown->timerH <= 20);
    Check(countdown->timerM >= 1 && countdown->timerM <= 59);
    Check(countdown->timerS >= 1 && countdown->timerS <= 60);
    CheckTimerText(text);
}

// A table the client accepted: one cell per column, integer cells whose text reads as their
// number; and the server's writer, given those cells, writes a table that reads back the same.
void CheckTable(const std::vector<online::Row>& rows, protocol::Columns columns) {
    std::vector<protocol::Row> written;
    for (const online::Row& row : rows) {
        Check(row.size() == columns.size());
        protocol::Row cells;
        for (size_t c = 0; c < columns.size(); ++c) {
            if (columns[c].kind == protocol::Kind::Int) {
                const auto n = WholeInt32(row[c].text);
                Check(n && *n == row[c].number);
            }
            cells.push_back(row[c].text);
        }
        written.push_back(std::move(cells));
    }
    const std::string body = protocol::WriteRowTable(columns, written);
    Check(online::IsJsonOrEmpty(body));
    const auto back = online::ReadRows(body, columns);
    Check(back && back->size() == rows.size());
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < columns.size(); ++c) {
            if (columns[c].kind == protocol::Kind::Int)
                Check((*back)[r][c].number == rows[r][c].number);
            else
                Check((*back)[r][c].text == rows[r][c].text);
        }
}

void CheckRowTables(std::string_view body) {
    const bool json = online::IsJsonOrEmpty(body);
    if (auto rows = online::ReadRows(body, protocol::kOperationColumns)) {
        Check(json);
        CheckTable(*rows, protocol::kOperationColumns);
        for (const online::Row& row : *rows) {
            std::string why;
            const News3 n = News3::From(row);
            if (!n.Fits(3, 4, &why)) Check(!why.empty());
        }
    }
    if (auto rows = online::ReadRows(body, protocol::kVowColumns)) {
        Check(json);
        CheckTable(*rows, protocol::kVowColumns);
        for (const online::Row& row : *rows) Nazrs::From(row);
    }
    if (auto rows = online::ReadRows(body, protocol::kRankingColumns)) {
        Check(json);
        CheckTable(*rows, protocol::kRankingColumns);
        for (const online::Row& row : *rows) Ranks::From(row);
    }
    if (auto rows = online::ReadRows(body, protocol::kTaskColumns)) {
        Check(json);
        CheckTable(*rows, protocol::kTaskColumns);
        for (const online::Row& row : *rows) {
            const News2 n = News2::FromRow(row);
            for (int lang = 0; lang < 3; ++lang) Check(n.Dialogue(lang) != nullptr);
            Check(n.Dialogue(3) == nullptr);
            CheckTimerText(n.task_timer);
        }
    }
}

void CheckLogin(std::string_view body) {
    const online::LoginAnswer answer = online::LoginAnswer::Read(body);
    if (!answer.token.empty()) Check(answer.SignedIn() && protocol::IsToken(answer.token));
    const bool registered = body.find(protocol::kEnterRegister) != std::string_view::npos;
    Check((answer.result == online::LoginAnswer::Result::Registered) == registered);
    if (!answer.SignedIn()) Check(body.find(protocol::kEnterLogIn) == std::string_view::npos);

    // The server's own success answer, with a token made of the input, gives that token back.
    std::string token;
    for (size_t i = 0; i < protocol::kTokenLength; ++i)
        token += "0123456789abcdef"[i < body.size() ? static_cast<unsigned char>(body[i]) & 15 : 0];
    const std::string success = "{" + protocol::JsonString(protocol::kResultMember) + ":" +
                                protocol::JsonString(protocol::kEnterLogIn) + "," +
                                protocol::JsonString(protocol::kTokenMember) + ":" +
                                protocol::JsonString(token) + "}";
    const online::LoginAnswer signedIn = online::LoginAnswer::Read(success);
    Check(signedIn.result == online::LoginAnswer::Result::LoggedIn && signedIn.token == token);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The readers log what they refuse; keep the fuzzer's output for its findings.
    sg::Log::SetSink([](const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    CheckRowTables(body);
    CheckLogin(body);
    Check(protocol::IsToken(body) == LooksLikeToken(body));
    if (size > protocol::kTokenLength)
        Check(protocol::IsToken(body.substr(1, protocol::kTokenLength)) ==
              LooksLikeToken(body.substr(1, protocol::kTokenLength)));
    CheckTimerText(std::string(body));
    CheckEncodedTimer(data, size);
    return 0;
}
