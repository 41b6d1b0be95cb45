#pragma once
// The HTTP face of the service: the eight POST routes under the base path, /healthz, the
// picture folder under /img/, the game's web build at the root when web_root names it, and
// nothing else. Request bodies, passwords and tokens never reach the log; one line a request
// gives the address, the path, the status and the time.
//
// Browsers: a request that carries an Origin (every browser's POST does; the game's own client
// sends none) is answered only from the server's own origin (the page it serves) or from an
// origin the cors_origins setting lists; those listed get the CORS headers that let their page
// read the answer. A script request from any other origin is refused (403), so another site
// cannot make its visitors' browsers call the scripts.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "service/Service.h"

namespace httplib {
class Server;
}

namespace server {

class StaticFiles;

using LogSink = std::function<void(const std::string& line)>;
void StderrLog(const std::string& line);

// Decodes an application/x-www-form-urlencoded body. Gives false on a broken %-escape.
bool ParseForm(std::string_view body, Form& form);

class HttpServer {
  public:
    HttpServer(Service& service, const Settings& settings, LogSink log = StderrLog);
    ~HttpServer();

    // Binds host:port (port 0: any free port) and gives the bound port, or -1.
    int Bind(const std::string& host, int port);
    // Serves until Stop(); call after Bind, usually on a thread of its own.
    bool Serve();
    void Stop();
    bool IsRunning() const;

    // How a request's Origin header stands.
    enum class Origin {
        None,     // no Origin: not a browser's cross-site request (the game's own client)
        Own,      // the server's own origin: the page it serves
        Allowed,  // listed in cors_origins
        Foreign,  // anything else
    };
    Origin Judge(const std::string& origin, const std::string& host) const;

  private:
    void Routes();
    std::string ClientIp(const std::string& peer, const std::string& forwardedFor) const;

    Service& service_;
    Settings settings_;
    LogSink log_;
    std::unique_ptr<httplib::Server> http_;
    std::unique_ptr<StaticFiles> files_;
};

// "HOST:PORT" split; false when it does not parse.
bool SplitHostPort(const std::string& text, std::string& host, int& port);

}  // namespace server
