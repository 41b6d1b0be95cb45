// Fuzzes the runner's script text: each input line is split into words, and the words go through
// the number, point, frame-count and command-line readers. Any crash, sanitizer report or trap is
// a bug.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ScriptText.h"

namespace {

void Check(bool ok) {
    if (!ok) __builtin_trap();
}

// The frame times a run may use: the default, the extremes --dt allows and one in between.
const float kFrameTimes[] = {1.0f / 60.0f, sim::kMinFrameTime, 0.1f, sim::kMaxFrameTime};

void CheckWord(std::string_view word) {
    int i;
    if (sim::ParseInt(word, i)) {
        int back;
        Check(sim::ParseInt(std::to_string(i), back) && back == i);
    }
    float f;
    if (sim::ParseFloat(word, f)) Check(std::isfinite(f));
    for (float dt : kFrameTimes) {
        int frames;
        std::string error;
        if (sim::FramesForSeconds(word, dt, frames, error))
            Check(frames >= 0 && frames <= sim::MaxFrames(dt));
        else
            Check(!error.empty());
        error.clear();
        if (sim::ParseFrameCount(word, dt, frames, error))
            Check(frames >= 0 && frames <= sim::MaxFrames(dt));
        else
            Check(!error.empty());
    }
    float dt;
    if (sim::ParseFrameTime(word, dt)) Check(dt >= sim::kMinFrameTime && dt <= sim::kMaxFrameTime);
    int w, h;
    if (sim::ParseScreenSize(word, w, h)) {
        Check(w >= 1 && w <= sim::kMaxScreenSide && h >= 1 && h <= sim::kMaxScreenSide);
        int w2, h2;
        Check(sim::ParseScreenSize(std::to_string(w) + "x" + std::to_string(h), w2, h2) && w2 == w &&
              h2 == h);
    }
}

void CheckLine(std::string_view line) {
    std::vector<std::string> words;
    if (!sim::SplitWords(line, words)) return;
    // Quotes are never part of a word, so every word quoted on its own splits back to the same.
    std::string quoted;
    for (const std::string& word : words) {
        Check(word.find('"') == std::string::npos);
        quoted += " \"" + word + "\"";
    }
    std::vector<std::string> again;
    Check(sim::SplitWords(quoted, again) && again == words);

    for (size_t i = 0; i < words.size(); ++i) {
        CheckWord(words[i]);
        float x, y;
        if (i + 1 < words.size() && sim::ParsePoint(words[i], words[i + 1], x, y))
            Check(std::isfinite(x) && std::isfinite(y));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    while (!text.empty()) {
        const auto end = text.find('\n');
        CheckLine(text.substr(0, end));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return 0;
}
