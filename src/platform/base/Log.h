#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sg {

// The game's debug log. Every line goes to the current sink (the runner prints "log: TEXT",
// the desktop game writes stderr) and is kept in a window of recent lines that tests read.
// The window holds the newest kKeptLines lines, so a long session does not grow without bound.
// Safe to call from any thread: lines written at the same time reach the sink one at a time.
class Log {
  public:
    static constexpr std::size_t kKeptLines = 4096;

    static void Write(std::string_view line);
    // The sink receives every line as it is written; an empty function restores the default
    // (stderr when SANGAR_LOG is set).
    static void SetSink(std::function<void(const std::string&)> sink);
    // A copy of the window, oldest line first.
    static std::vector<std::string> Lines();
    static bool Contains(std::string_view fragment);
    static void Clear();
};

}  // namespace sg
