/*
 * Turns percent-encoded request text into plain bytes, with one decoder behind both form bodies
 * and paths. A body is cut at & and = before its pieces are decoded, so an escaped %26 or %3D
 * stays data.
 */
#include "http/Form.h"

#include <algorithm>
#include <string>

namespace server {

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The input must not view out's own storage, which is cleared first. On false, out keeps what came
// before the broken escape.
bool Decode(std::string_view in, std::string& out, bool plusIsSpace) {
    out.clear();
    out.reserve(in.size());
    for (size_t i = 0; i < in.size(); ++i) {
        if (in[i] == '+' && plusIsSpace) {
            out += ' ';
        } else if (in[i] == '%') {
            if (i + 2 >= in.size()) return false;
            const int hi = HexValue(in[i + 1]), lo = HexValue(in[i + 2]);
            if (hi < 0 || lo < 0) return false;
            out += static_cast<char>(hi * 16 + lo);
            i += 2;
        } else {
            out += in[i];
        }
    }
    return true;
}

}  // namespace

bool ParseForm(std::string_view body, Form& form) {
    form.fields.clear();
    size_t start = 0;
    while (start <= body.size() && !body.empty()) {
        const size_t amp = std::min(body.find('&', start), body.size());
        const std::string_view pair = body.substr(start, amp - start);
        if (!pair.empty()) {
            const size_t eq = pair.find('=');
            std::string key, value;
            if (!Decode(pair.substr(0, eq), key, true)) return false;
            // Only the first = splits, so "a=b=c" gives "a" and "b=c"; without one the value stays
            // empty.
            if (eq != std::string_view::npos && !Decode(pair.substr(eq + 1), value, true)) return false;
            form.fields.emplace_back(std::move(key), std::move(value));
        }
        start = amp + 1;
        if (amp == body.size()) break;
    }
    return true;
}

bool DecodePath(std::string_view path, std::string& out) {
    // An escaped slash comes out plain: "a%2Fb" gives "a/b".
    return Decode(path, out, false);
}

}  // namespace server
