/*
 * Turns the text of script lines into words and checked numbers. The number parsers accept the
 * whole text or nothing, and write the caller's value only on success. Those for run lengths build
 * on the plain ones and cap the result at a day of frames, so a typing slip cannot start an
 * endless run.
 */
#include "ScriptText.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <string>

#include "platform/base/NumberText.h"

namespace sim {
namespace {

// Leaves no room for a sign or a space, and refuses an empty text.
bool AllDigits(std::string_view text) {
    if (text.empty()) return false;
    for (char ch : text)
        if (ch < '0' || ch > '9') return false;
    return true;
}

std::string Text(std::string_view text) {
    return std::string(text);
}

}  // namespace

bool SplitWords(std::string_view line, std::vector<std::string>& words) {
    words.clear();
    std::string cur;
    // `inWord` is kept apart from `cur` so that "" yields an empty word. Quotes may open inside a
    // word: a"b c"d is the single word ab cd.
    bool inWord = false, quoted = false;
    for (char ch : line) {
        if (quoted) {
            if (ch == '"')
                quoted = false;
            else
                cur += ch;
        } else if (ch == '"') {
            // A '#' between quotes is plain text; outside them it ends the line, even in the
            // middle of a word.
            quoted = inWord = true;
        } else if (ch == '#') {
            break;
        } else if (ch == ' ' || ch == '\t' || ch == '\r') {
            if (inWord) words.push_back(cur), cur.clear(), inWord = false;
        } else {
            cur += ch;
            inWord = true;
        }
    }
    // `words` may already hold the earlier words here, so callers must ignore it on failure.
    if (quoted) return false;
    if (inWord) words.push_back(cur);
    return true;
}

bool ParseInt(std::string_view text, int& value) {
    int v = 0;
    auto r = sg::FromChars(text.data(), text.data() + text.size(), v);
    // The pointer test refuses leftovers: "12a" stops at the 'a' and fails.
    if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return false;
    value = v;
    return true;
}

bool ParseFloat(std::string_view text, float& value) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    double d = 0;
    auto r = sg::FromChars(text.data(), text.data() + text.size(), d);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return false;
    // Checked before the narrowing: a double beyond the float range has no float value.
    if (!std::isfinite(d) || std::fabs(d) > FLT_MAX) return false;
    value = static_cast<float>(d);
    return true;
}

bool ParsePoint(std::string_view x, std::string_view y, float& px, float& py) {
    float a, b;
    if (!ParseFloat(x, a) || !ParseFloat(y, b)) return false;
    px = a;
    py = b;
    return true;
}

int MaxFrames(float dt) {
    // Written as a negation so that NaN is caught together with zero and negative times.
    if (!(dt > 0) || !std::isfinite(dt)) return 0;
    const double frames = kMaxRunSeconds / dt;
    // At 1/60 s a frame, a day is 5184000 frames. A tiny frame time is clamped before the
    // conversion, which could not hold the quotient.
    return frames >= INT_MAX ? INT_MAX : static_cast<int>(std::lround(frames));
}

bool FramesForSeconds(std::string_view seconds, float dt, int& frames, std::string& error) {
    float s;
    if (!ParseFloat(seconds, s) || s < 0) return error = "bad seconds " + Text(seconds), false;
    // The quotient is taken in float, as the runner always has, so a run lasts the same frames.
    const float exact = s / dt;
    // The negated comparison also catches an infinite or NaN quotient, before it is converted to
    // int.
    if (s > kMaxRunSeconds || !(static_cast<double>(exact) < INT_MAX))
        return error = "too long: " + Text(seconds) + " s is more than a day (86400 s)", false;
    // A day of seconds may round to a few frames more than a day of frames at a tiny DT.
    frames = std::min(static_cast<int>(std::lround(exact)), MaxFrames(dt));
    return true;
}

bool ParseFrameCount(std::string_view count, float dt, int& frames, std::string& error) {
    int n;
    if (!ParseInt(count, n) || n < 0) return error = "bad frame count " + Text(count), false;
    const int most = MaxFrames(dt);
    if (n > most)
        return error = "too many frames: " + Text(count) + " is more than a day (" + std::to_string(most) +
                       " frames)",
               false;
    frames = n;
    return true;
}

bool ParseFrameTime(std::string_view text, float& dt) {
    float v;
    if (!ParseFloat(text, v) || !(v >= kMinFrameTime && v <= kMaxFrameTime)) return false;
    dt = v;
    return true;
}

bool ParseScreenSize(std::string_view text, int& width, int& height) {
    const auto x = text.find('x');
    if (x == std::string_view::npos) return false;
    // The split is at the first 'x', so "1x2x3" leaves "2x3" as the height, which fails the digit
    // test.
    const std::string_view w = text.substr(0, x), h = text.substr(x + 1);
    int a, b;
    if (!AllDigits(w) || !AllDigits(h) || !ParseInt(w, a) || !ParseInt(h, b)) return false;
    if (a < 1 || a > kMaxScreenSide || b < 1 || b > kMaxScreenSide) return false;
    width = a;
    height = b;
    return true;
}

}  // namespace sim
