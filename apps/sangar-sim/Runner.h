#pragma once
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "ScriptText.h"
#include "platform/ui/LayoutAudit.h"

namespace sim {

// The headless game driven by a script instead of a player: one command a line, '#' starts a
// comment. Output lines (values, the game's log as "log: TEXT", errors) go to `out`.
class Runner {
  public:
    struct Options {
        float dt = 1.0f / 60.0f;
    };
    Runner(std::ostream& out, Options options);
    ~Runner();

    // Runs every line of the script; false when any command failed (each printed "error: ...").
    bool RunScript(std::istream& script);
    bool RunLine(const std::string& line, int lineNumber);

    // The table printer for `levels LANG`; empty until the word game provides one.
    static inline std::function<bool(const std::string& lang, std::ostream& out, std::string& error)>
        levelTable;

    // What `audit` checks the running game's screen against: the least tap target, the word
    // game's letter keys, and the digits of the build's language.
    static constexpr float kLetterKeyMin = 89;
    static sg::LayoutAuditOptions AuditOptions();

  private:
    bool Execute(const std::vector<std::string>& words, std::string& error);
    void ReportError(int lineNumber, const std::string& what);

    std::ostream& out_;
    Options options_;
};

}  // namespace sim
