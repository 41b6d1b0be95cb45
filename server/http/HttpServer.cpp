#include "http/HttpServer.h"

#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "http/StaticFiles.h"
#include "online/protocol/Protocol.h"

namespace server {

namespace {

// The HTTP library reads a route as a regular expression: a script's path is matched as written
// (its "." is a dot, and a base path's own signs stay signs).
std::string RegexLiteral(const std::string& path) {
    std::string out;
    for (char c : path) {
        if (std::string_view(".^$|()[]{}*+?\\").find(c) != std::string_view::npos) out += '\\';
        out += c;
    }
    return out;
}

constexpr const char* kJson = "application/json; charset=utf-8";
// How long a browser may keep a preflight's answer.
constexpr const char* kPreflightSeconds = "600";

std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// "https://host:port" of an origin or URL: what follows the scheme up to the path.
std::string AuthorityOf(const std::string& url) {
    const size_t scheme = url.find("://");
    if (scheme == std::string::npos) return {};
    const size_t start = scheme + 3;
    return Lower(url.substr(start, url.find('/', start) - start));
}
constexpr int kListenQueue = 1024;

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool Decode(std::string_view in, std::string& out) {
    out.clear();
    out.reserve(in.size());
    for (size_t i = 0; i < in.size(); ++i) {
        if (in[i] == '+') {
            out += ' ';
        } else if (in[i] == '%') {
            if (i + 2 >= in.size()) return false;
            const int hi = HexValue(in[i + 1]), lo = HexValue(in[i + 2]);
            if (hi < 0 || lo < 0) return false;
            out += static_cast<char>(hi * 16 + lo);
            i += 2;
        } else {
            out += in[i];
        }
    }
    return true;
}

int StatusOf(Outcome o) {
    switch (o) {
        case Outcome::Ok:
        case Outcome::UpdateNotice:
            return 200;
        case Outcome::BadRequest:
            return 400;
        case Outcome::Unauthorized:
            return 401;
        case Outcome::Forbidden:
            return 403;
        case Outcome::NotFound:
            return 404;
        case Outcome::Conflict:
            return 409;
        case Outcome::TooMany:
            return 429;
        case Outcome::Failed:
            return 500;
        case Outcome::Busy:
            return 503;
    }
    return 500;
}

// When the request began, for the log line (a request runs on one worker thread throughout).
thread_local std::chrono::steady_clock::time_point requestStart;

}  // namespace

void StderrLog(const std::string& line) {
    std::fprintf(stderr, "%s\n", line.c_str());
}

bool ParseForm(std::string_view body, Form& form) {
    form.fields.clear();
    size_t start = 0;
    while (start <= body.size() && !body.empty()) {
        const size_t amp = std::min(body.find('&', start), body.size());
        const std::string_view pair = body.substr(start, amp - start);
        if (!pair.empty()) {
            const size_t eq = pair.find('=');
            std::string key, value;
            if (!Decode(pair.substr(0, eq), key)) return false;
            if (eq != std::string_view::npos && !Decode(pair.substr(eq + 1), value)) return false;
            form.fields.emplace_back(std::move(key), std::move(value));
        }
        start = amp + 1;
        if (amp == body.size()) break;
    }
    return true;
}

bool SplitHostPort(const std::string& text, std::string& host, int& port) {
    const auto colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) return false;
    host = text.substr(0, colon);
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    const std::string p = text.substr(colon + 1);
    const auto [end, ec] = std::from_chars(p.data(), p.data() + p.size(), port);
    return ec == std::errc() && end == p.data() + p.size() && port >= 0 && port <= 65535;
}

HttpServer::HttpServer(Service& service, const Settings& settings, LogSink log)
    : service_(service), settings_(settings), log_(std::move(log)) {
#ifdef CPPHTTPLIB_OPENSSL_SUPPORT
    if (!settings_.tlsCert.empty())
        http_ = std::make_unique<httplib::SSLServer>(settings_.tlsCert.c_str(), settings_.tlsKey.c_str());
#endif
    if (!http_) http_ = std::make_unique<httplib::Server>();
    Routes();
}

HttpServer::~HttpServer() {
    Stop();
}

HttpServer::Origin HttpServer::Judge(const std::string& origin, const std::string& host) const {
    if (origin.empty()) return Origin::None;
    const auto normal = NormaliseOrigin(origin);
    if (!normal) return Origin::Foreign;  // "null" (a file, a sandboxed frame) or nonsense
    const std::string authority = AuthorityOf(*normal);
    if ((!host.empty() && authority == Lower(host)) ||
        (!settings_.publicUrl.empty() && authority == AuthorityOf(settings_.publicUrl)))
        return Origin::Own;
    for (const std::string& allowed : settings_.corsOrigins)
        if (allowed == *normal) return Origin::Allowed;
    return Origin::Foreign;
}

std::string HttpServer::ClientIp(const std::string& peer, const std::string& forwardedFor) const {
    // Only a proxy we trust may say who its client is; anyone else could claim any address.
    if (forwardedFor.empty() || std::find(settings_.trustedProxies.begin(), settings_.trustedProxies.end(),
                                          peer) == settings_.trustedProxies.end())
        return peer;
    const auto comma = forwardedFor.rfind(',');
    std::string last = comma == std::string::npos ? forwardedFor : forwardedFor.substr(comma + 1);
    last.erase(0, last.find_first_not_of(' '));
    last.erase(last.find_last_not_of(' ') + 1);
    return last.empty() ? peer : last;
}

void HttpServer::Routes() {
    auto& s = *http_;
    const int threads = settings_.threads > 0
                            ? settings_.threads
                            : static_cast<int>(8 * std::max(1u, std::thread::hardware_concurrency()));
    s.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
    s.set_payload_max_length(settings_.payloadMaxBytes);
    s.set_read_timeout(settings_.readTimeoutSeconds, 0);
    s.set_write_timeout(settings_.writeTimeoutSeconds, 0);
    s.set_keep_alive_timeout(5);

    s.set_pre_routing_handler([](const httplib::Request&, httplib::Response&) {
        requestStart = std::chrono::steady_clock::now();
        return httplib::Server::HandlerResponse::Unhandled;
    });
    s.set_logger([this](const httplib::Request& req, const httplib::Response& res) {
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::steady_clock::now() - requestStart)
                            .count();
        // The path only: no query, no body, no header.
        log_(ClientIp(req.remote_addr, req.get_header_value("X-Forwarded-For")) + " " + req.method + " " +
             req.path + " " + std::to_string(res.status) + " " + std::to_string(ms) + "ms");
    });

    for (const std::string_view script : protocol::kScripts) {
        std::string name(script);
        if (name.back() == '?') name.pop_back();
        const std::string path = RegexLiteral(settings_.basePath + name);
        s.Post(path, [this, name](const httplib::Request& req, httplib::Response& res) {
            if (Judge(req.get_header_value("Origin"), req.get_header_value("Host")) == Origin::Foreign) {
                res.status = 403;
                res.set_content("origin not allowed\n", "text/plain");
                return;
            }
            Form form;
            if (!ParseForm(req.body, form)) {
                res.status = 400;
                res.set_content("bad form\n", "text/plain");
                return;
            }
            const Answer a = service_.Handle(
                name, form, ClientIp(req.remote_addr, req.get_header_value("X-Forwarded-For")));
            res.status = StatusOf(a.outcome);
            if (a.outcome == Outcome::TooMany) res.set_header("Retry-After", std::to_string(a.retryAfter));
            if (res.status == 200)
                res.set_content(a.body, kJson);
            else
                res.set_content(std::to_string(res.status) + "\n", "text/plain");
        });
        s.Get(path, [](const httplib::Request&, httplib::Response& res) {
            res.status = 405;
            res.set_header("Allow", "POST");
        });
        // A listed origin's page may ask first (a preflight) before it posts.
        s.Options(path, [this](const httplib::Request& req, httplib::Response& res) {
            if (Judge(req.get_header_value("Origin"), req.get_header_value("Host")) != Origin::Allowed) {
                res.status = 403;
                return;
            }
            res.status = 204;
            res.set_header("Access-Control-Allow-Methods", "POST");
            res.set_header("Access-Control-Allow-Headers", "Content-Type");
            res.set_header("Access-Control-Max-Age", kPreflightSeconds);
        });
    }
    // The CORS answer, to the listed origins only.
    s.set_post_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
        if (settings_.corsOrigins.empty()) return;
        res.set_header("Vary", "Origin");
        const std::string origin = req.get_header_value("Origin");
        if (Judge(origin, req.get_header_value("Host")) == Origin::Allowed)
            res.set_header("Access-Control-Allow-Origin", *NormaliseOrigin(origin));
    });
    s.Get("/healthz",
          [](const httplib::Request&, httplib::Response& res) { res.set_content("ok\n", "text/plain"); });
    if (!settings_.imageDir.empty() && !s.set_mount_point("/img/", settings_.imageDir))
        log_("warning: image_dir " + settings_.imageDir + " is not a folder; /img/ serves nothing");
    if (!settings_.webRoot.empty()) {
        files_ = std::make_unique<StaticFiles>(settings_.webRoot);
        if (!files_->Usable())
            log_("warning: web_root " + settings_.webRoot + " is not a folder; / serves nothing");
        s.Get("/.*", [this](const httplib::Request& req, httplib::Response& res) {
            const StaticFiles::Reply r = files_->Get(req.path, req.get_header_value("Accept-Encoding"),
                                                     req.get_header_value("If-None-Match"));
            if (r.status == 404) {
                res.status = 404;
                res.set_content("not found\n", "text/plain");
                return;
            }
            // Every load asks whether the file changed (cheap, by its tag); the page's service
            // worker keeps the copy for offline play.
            res.set_header("ETag", r.etag);
            res.set_header("Cache-Control", "no-cache");
            res.set_header("Vary", "Accept-Encoding");
            res.set_header("X-Content-Type-Options", "nosniff");
            res.status = r.status;
            if (r.status == 304) return;
            if (r.gzip) res.set_header("Content-Encoding", "gzip");
            if (r.bytes->empty()) {
                res.set_content("", r.type.c_str());
                return;
            }
            // Sent as they are: the library would compress a text type again.
            auto bytes = r.bytes;
            res.set_content_provider(bytes->size(), r.type.c_str(),
                                     [bytes](size_t offset, size_t length, httplib::DataSink& sink) {
                                         return sink.write(bytes->data() + offset, length);
                                     });
        });
    }
}

namespace {
// The HTTP library listens with a queue of only five connections, so a burst of clients sees
// resets. Listening again on a listening socket only changes its queue length, so the socket
// bound to our port is found among our descriptors and given a queue worth having.
void WidenListenQueue(int port) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", ec)) {
        int fd = -1;
        const std::string name = entry.path().filename().string();
        const auto [end, err] = std::from_chars(name.data(), name.data() + name.size(), fd);
        if (err != std::errc() || end != name.data() + name.size()) continue;
        int listening = 0;
        socklen_t len = sizeof listening;
        if (getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &len) != 0 || !listening) continue;
        sockaddr_storage addr{};
        socklen_t alen = sizeof addr;
        if (getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &alen) != 0) continue;
        int bound = -1;
        if (addr.ss_family == AF_INET) bound = ntohs(reinterpret_cast<sockaddr_in*>(&addr)->sin_port);
        if (addr.ss_family == AF_INET6) bound = ntohs(reinterpret_cast<sockaddr_in6*>(&addr)->sin6_port);
        if (bound == port) ::listen(fd, kListenQueue);
    }
}
}  // namespace

int HttpServer::Bind(const std::string& host, int port) {
    const int bound = port == 0                                 ? http_->bind_to_any_port(host.c_str())
                      : http_->bind_to_port(host.c_str(), port) ? port
                                                                : -1;
    if (bound > 0) WidenListenQueue(bound);
    return bound;
}

bool HttpServer::Serve() {
    return http_->listen_after_bind();
}

void HttpServer::Stop() {
    if (http_) http_->stop();
}

bool HttpServer::IsRunning() const {
    return http_->is_running();
}

}  // namespace server
