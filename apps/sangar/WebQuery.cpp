// The page's window into the game, for its tests and tools: one runner command a call ("get
// TopGameMan.GamePlayState", "saved money", "active /Canvas/MenuBar", "where /Canvas/X"), its
// output as text. Only commands that look are meant here: one that runs frames would run them
// inside the browser's frame. Built only for the browser.
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <cstdio>
#include <sstream>
#include <string>

#include "Runner.h"
#include "platform/base/Log.h"

extern "C" EMSCRIPTEN_KEEPALIVE const char* sangar_query(const char* line) {
    static std::string answer;
    std::ostringstream out;
    {
        sim::Runner runner(out, {});
        runner.RunLine(line ? line : "", 1);
    }
    // The runner had the log while it ran; the page's console has it again.
    sg::Log::SetSink([](const std::string& text) { std::printf("%s\n", text.c_str()); });
    answer = out.str();
    return answer.c_str();
}
#endif
