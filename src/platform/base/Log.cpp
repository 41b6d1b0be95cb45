#include "platform/base/Log.h"

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>

#include "platform/base/ProcessState.h"

namespace sg {
namespace {
struct LogState {
    // Recursive: a sink that itself writes a line must not deadlock (see inSink).
    std::recursive_mutex mutex;
    std::function<void(const std::string&)> sink;
    std::deque<std::string> lines;
};
LogState& S() {
    static LogState s;
    return s;
}
// Set while this thread runs the sink; a line the sink writes is kept but not sent back to it.
thread_local bool inSink = false;

void ClearLines() {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    s.lines.clear();
}

const bool kRegistered = [] {
    RegisterProcessReset(ClearLines);
    return true;
}();
}  // namespace

void Log::Write(std::string_view line) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    s.lines.emplace_back(line);
    if (s.lines.size() > kKeptLines) s.lines.pop_front();
    const std::string& kept = s.lines.back();
    if (inSink) return;
    if (s.sink) {
        struct InSink {
            InSink() { inSink = true; }
            ~InSink() { inSink = false; }
        } guard;
        s.sink(kept);
    } else if (std::getenv("SANGAR_LOG")) {
        std::fprintf(stderr, "log: %s\n", kept.c_str());
    }
}

void Log::SetSink(std::function<void(const std::string&)> sink) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    s.sink = std::move(sink);
}

std::vector<std::string> Log::Lines() {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    return {s.lines.begin(), s.lines.end()};
}

bool Log::Contains(std::string_view fragment) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    for (auto& l : s.lines)
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}

void Log::Clear() {
    ClearLines();
}

}  // namespace sg
