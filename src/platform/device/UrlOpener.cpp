/*
 * Records each URL, then passes it to the installed handler or, with none, to the log. A process
 * reset clears both the list and the handler.
 */
#include "platform/device/UrlOpener.h"

#include "platform/base/Log.h"
#include "platform/base/ProcessState.h"

namespace sg {
namespace {

struct UrlOpenerState {
    std::function<void(const std::string&)> handler;
    std::vector<std::string> opened;
};

UrlOpenerState& S() {
    static UrlOpenerState s;
    return s;
}

const bool kRegistered = [] {
    RegisterProcessReset([] { S() = UrlOpenerState{}; });
    return true;
}();

}  // namespace

void UrlOpener::Open(const std::string& url) {
    auto& s = S();
    // Recorded before the handler runs, so a handler that reads Opened() finds this URL last.
    s.opened.push_back(url);
    if (s.handler) {
        s.handler(url);
    } else {
        Log::Write("open url: " + url);
    }
}

void UrlOpener::SetHandler(std::function<void(const std::string&)> handler) {
    S().handler = std::move(handler);
}

const std::vector<std::string>& UrlOpener::Opened() {
    return S().opened;
}

}  // namespace sg
