#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sg {

// The game's debug log. Every line goes to the current sink (the runner prints "log: TEXT",
// the desktop game writes stderr) and is kept in a capture list that tests read.
class Log {
public:
    static void Write(std::string_view line);
    // The sink receives every line as it is written; an empty function restores the default
    // (stderr).
    static void SetSink(std::function<void(const std::string&)> sink);
    static const std::vector<std::string>& Lines();
    static bool Contains(std::string_view fragment);
    static void Clear();
};

}  // namespace sg
