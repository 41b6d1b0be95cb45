#pragma once
#include <functional>
#include <string>
#include <vector>

namespace sg {

// Opens web links (donation page, channel, support) in the device's browser. The default
// handler, used headless, only writes the log line "open url: URL".
class UrlOpener {
  public:
    static void Open(const std::string& url);
    // An empty function restores the default handler.
    static void SetHandler(std::function<void(const std::string&)> handler);
    // Every URL passed to Open() since the process started, in order.
    static const std::vector<std::string>& Opened();
};

}  // namespace sg
