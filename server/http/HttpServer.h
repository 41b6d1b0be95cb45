#pragma once
// The HTTP face of the service: the eight POST routes under the base path, /healthz, the
// picture folder under /img/, the game's web build at the root when web_root names it, and
// nothing else. Request bodies, passwords and tokens never reach the log; one line a request
// gives the address, the path, the status and the time.
//
// It is event-driven: a few I/O threads serve every connection, so a client that sends slowly
// holds no thread. A whole request (headers and body) must arrive within read_timeout_s of the
// connection being ready for it; a body is refused as it arrives once it passes the cap,
// whether it was announced with a length or sent in chunks. Answers go out in one write with
// TCP_NODELAY, so a kept-alive connection never waits on delayed acknowledgements. Stop() drains:
// no new connections, every request already begun is answered, then the threads end.
//
// Browsers: a request that carries an Origin (every browser's POST does; the game's own client
// sends none) is answered only from the server's own origin (the page it serves) or from an
// origin the cors_origins setting lists; those listed get the CORS headers that let their page
// read the answer. A script request from any other origin is refused (403), so another site
// cannot make its visitors' browsers call the scripts.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "http/Form.h"
#include "service/Service.h"

namespace server {

using LogSink = std::function<void(const std::string& line)>;
void StderrLog(const std::string& line);

class HttpServer {
  public:
    // Throws std::runtime_error when the TLS certificate or key cannot be read.
    HttpServer(Service& service, const Settings& settings, LogSink log = StderrLog);
    // Drains (as Stop) if still serving; waits for the answers the service still owes.
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Binds host:port (port 0: any free port) and gives the bound port, or -1.
    int Bind(const std::string& host, int port);
    // Serves until Stop() has drained, on the I/O threads (the calling one among them). Call
    // after Bind, usually on a thread of its own.
    bool Serve();
    // Stops taking connections, lets every request already begun be answered (closing each
    // connection after its answer), and closes idle ones; Serve() returns once all are closed, or
    // after drain_s at the latest. Safe from any thread, and more than once.
    void Stop();
    bool IsRunning() const;
    // Connections open now.
    std::size_t Connections() const;

    // How a request's Origin header stands.
    enum class Origin {
        None,     // no Origin: not a browser's cross-site request (the game's own client)
        Own,      // the server's own origin: the page it serves
        Allowed,  // listed in cors_origins
        Foreign,  // anything else
    };
    Origin Judge(const std::string& origin, const std::string& host) const;

    struct Impl;

  private:
    std::unique_ptr<Impl> impl_;
};

// "HOST:PORT" split; false when it does not parse.
bool SplitHostPort(const std::string& text, std::string& host, int& port);

}  // namespace server
