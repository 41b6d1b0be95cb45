#include "platform/base/Log.h"

#include <cstdio>
#include <cstdlib>

#include "platform/base/ProcessState.h"

namespace sg {
namespace {
struct LogState {
    std::function<void(const std::string&)> sink;
    std::vector<std::string> lines;
};
LogState& S() {
    static LogState s;
    return s;
}
const bool kRegistered = [] {
    RegisterProcessReset([] { S().lines.clear(); });
    return true;
}();
}  // namespace

void Log::Write(std::string_view line) {
    auto& s = S();
    s.lines.emplace_back(line);
    if (s.sink) {
        s.sink(s.lines.back());
    } else if (std::getenv("SANGAR_LOG")) {
        std::fprintf(stderr, "log: %s\n", s.lines.back().c_str());
    }
}

void Log::SetSink(std::function<void(const std::string&)> sink) { S().sink = std::move(sink); }
const std::vector<std::string>& Log::Lines() { return S().lines; }
bool Log::Contains(std::string_view fragment) {
    for (auto& l : S().lines)
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}
void Log::Clear() { S().lines.clear(); }

}  // namespace sg
