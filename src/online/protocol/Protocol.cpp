#include "online/protocol/Protocol.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "platform/base/Utf8.h"

namespace protocol {

bool IsToken(std::string_view text) {
    return text.size() == kTokenLength && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

std::string EncodeTaskTimer(long long remainingSeconds) {
    const long long r = std::clamp(remainingSeconds, kMinTaskSeconds, kMaxTaskSeconds);
    // The client ticks once a second from (20 - h, m, s); minutes run 59 to 1 and seconds 60
    // to 1, and the countdown ends one tick after the hours reach 0. Counting that back: R
    // seconds take H hours of 3540 s plus the remainder spread over minutes and seconds.
    const long long q = r - 2;
    const long long hours = 1 + q / 3540;
    const long long rest = q % 3540;
    return std::to_string(20 - hours) + ":" + std::to_string(1 + rest / 60) + ":" +
           std::to_string(1 + rest % 60);
}

namespace {
bool Refused(unsigned cp) {
    if (cp < 0x20 || (cp >= 0x7F && cp < 0xA0)) return true;  // control characters
    if (cp == 0x200E || cp == 0x200F) return true;            // direction marks
    if ((cp >= 0x202A && cp <= 0x202E) || (cp >= 0x2066 && cp <= 0x2069))
        return true;  // embeddings, isolates
    return false;
}
}  // namespace

long long CodePoints(std::string_view s) {
    long long n = 0;
    return sg::utf8::ForEachCodePoint(s, [&](char32_t) { ++n; }) ? n : -1;
}

bool IsAcceptableName(std::string_view name) {
    long long n = 0;
    bool refused = false;
    if (!sg::utf8::ForEachCodePoint(name, [&](char32_t cp) {
            ++n;
            refused = refused || Refused(cp);
        }))
        return false;
    return !refused && n >= static_cast<long long>(kMinNameChars) &&
           n <= static_cast<long long>(kMaxNameChars);
}

std::string JsonString(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    for (const char ch : text) {
        const unsigned char c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    out += "\\u00";
                    out += kHex[c >> 4];
                    out += kHex[c & 15];
                } else {
                    out += ch;
                }
        }
    }
    out += '"';
    return out;
}

std::string WriteRowTable(Columns columns, std::span<const Row> rows) {
    std::string out = "{";
    bool first = true;
    for (size_t r = 0; r < rows.size(); ++r) {
        const std::string number = std::to_string(r);
        for (size_t c = 0; c < columns.size(); ++c) {
            const std::string_view cell =
                c < rows[r].size() ? std::string_view(rows[r][c]) : std::string_view();
            if (!first) out += ',';
            first = false;
            out += JsonString(std::string(columns[c].prefix) + number);
            out += ':';
            if (columns[c].kind == Kind::Int) {
                // The client reads 32-bit cells: a larger count (a counter that rose past it) is
                // held at the nearest end rather than wrapped or zeroed; a cell that is no number
                // at all goes out as 0.
                int64_t value = 0;
                const auto [end, ec] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
                if (ec == std::errc::result_out_of_range && end == cell.data() + cell.size())
                    value = !cell.empty() && cell.front() == '-' ? INT32_MIN : INT32_MAX;
                else if (ec != std::errc() || end != cell.data() + cell.size())
                    value = 0;
                value = std::clamp<int64_t>(value, INT32_MIN, INT32_MAX);
                out += std::to_string(value);
            } else {
                out += JsonString(cell);
            }
        }
    }
    out += '}';
    return out;
}

}  // namespace protocol
