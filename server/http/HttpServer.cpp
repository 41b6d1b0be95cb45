#include "http/HttpServer.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "http/StaticFiles.h"
#include "online/protocol/Protocol.h"
#include "service/TaskPool.h"

namespace server {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;

namespace {

constexpr const char* kJson = "application/json; charset=utf-8";
constexpr const char* kText = "text/plain";
// How long a browser may keep a preflight's answer.
constexpr const char* kPreflightSeconds = "600";
// A request's head (request line and headers) may be this long; its body is capped by the
// payload setting.
constexpr std::size_t kHeaderLimit = 16 * 1024;
// What one connection may hold unread (a head and a body, or requests sent ahead).
constexpr std::size_t kBufferLimit = 64 * 1024;
constexpr int kListenQueue = 1024;
// When the server drains, a connection waiting for its next request gets this long to send it.
constexpr auto kDrainGrace = std::chrono::milliseconds(500);
// /healthz says the store is down when it has not answered a read within this.
constexpr auto kHealthWait = std::chrono::seconds(2);
// After a refusal the rest of what the client sends is read and dropped for a while (at most
// this much), so the refusal reaches it before the connection is closed.
constexpr std::size_t kLingerBytes = 1u << 20;
constexpr auto kLinger = std::chrono::seconds(2);
// Files are read and compressed off the I/O threads.
constexpr int kFileThreads = 2;
constexpr std::size_t kMaxQueuedFiles = 4096;

using Clock = std::chrono::steady_clock;
using Response = http::response<http::span_body<const char>>;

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

http::status StatusOf(Outcome o) {
    switch (o) {
        case Outcome::Ok:
        case Outcome::UpdateNotice:
            return http::status::ok;
        case Outcome::BadRequest:
            return http::status::bad_request;
        case Outcome::Unauthorized:
            return http::status::unauthorized;
        case Outcome::Forbidden:
            return http::status::forbidden;
        case Outcome::NotFound:
            return http::status::not_found;
        case Outcome::Conflict:
            return http::status::conflict;
        case Outcome::TooMany:
            return http::status::too_many_requests;
        case Outcome::Failed:
            return http::status::internal_server_error;
        case Outcome::Busy:
            return http::status::service_unavailable;
    }
    return http::status::internal_server_error;
}

std::string Str(beast::string_view s) {
    return std::string(s.data(), s.size());
}

// An address as its text, an IPv4 address reached over IPv6 as the plain IPv4 one.
std::string AddressText(const asio::ip::address& a) {
    if (a.is_v6() && a.to_v6().is_v4_mapped())
        return asio::ip::make_address_v4(asio::ip::v4_mapped, a.to_v6()).to_string();
    return a.to_string();
}

// The extra headers of one answer.
using Headers = std::vector<std::pair<std::string, std::string>>;

std::shared_ptr<const std::string> Bytes(std::string text) {
    return std::make_shared<const std::string>(std::move(text));
}

}  // namespace

// One connection, as the server's registry sees it.
class Connection : public std::enable_shared_from_this<Connection> {
  public:
    virtual ~Connection() = default;
    // Asks the connection (on its own strand) to finish its current request and close.
    virtual void PostDrain() = 0;
};

struct HttpServer::Impl {
    Impl(Service& service, Settings settings, LogSink log);
    ~Impl();

    void Accept();
    void OnAccept(beast::error_code ec, tcp::socket socket);
    void Take(tcp::socket socket);
    template <class Stream>
    void StartSession(Stream stream, std::string peer);
    // Registers a new connection from `peer`; false when it must be refused.
    bool Admit(const std::string& peer);
    void Register(Connection* c, std::weak_ptr<Connection> weak);
    void Forget(Connection* c, const std::string& peer);
    void BeginDrain();
    void StopContexts();
    std::string ClientIp(const std::string& peer, const std::string& forwardedFor) const;
    Origin Judge(const std::string& origin, const std::string& host) const;
    bool Trusted(const std::string& peer) const;

    // The service owes an answer to a connection: counted, so the I/O context is not destroyed
    // before every answer has been handed back.
    void Owe();
    void Paid();

    Service& service;
    Settings settings;
    LogSink log;
    std::map<std::string, std::string> scripts;  // path -> script name
    std::unique_ptr<StaticFiles> web, images;

    // The registry: declared before the I/O context, so it outlives the connections that the
    // context's destruction releases.
    mutable std::mutex mutex;
    std::unordered_map<Connection*, std::weak_ptr<Connection>> live;
    std::unordered_map<std::string, int> perAddress;
    std::condition_variable settled;
    int owed = 0;
    std::atomic<bool> draining{false};
    std::atomic<bool> running{false};
    std::atomic<bool> stopped{false};

    // One I/O context a thread, each connection on one of them for its whole life: no lock is
    // shared between the threads serving connections, and no connection needs a strand.
    int ioThreads;
    std::vector<std::unique_ptr<asio::io_context>> contexts;
    std::vector<asio::executor_work_guard<asio::io_context::executor_type>> keepRunning;
    std::atomic<size_t> nextContext{0};
    asio::io_context& ioc;  // the first: the acceptor and the server's own timers
    std::optional<ssl::context> tls;
    tcp::acceptor acceptor;
    asio::steady_timer drainTimer;
    asio::steady_timer acceptRetry;
    // After the context: stopped (and joined) first, while the context still takes its posts.
    TaskPool files;
};

namespace {

std::vector<std::unique_ptr<asio::io_context>> MakeContexts(int n) {
    std::vector<std::unique_ptr<asio::io_context>> out;
    // Run by one thread each, posted to from others (the service's answers).
    for (int i = 0; i < n; ++i) out.push_back(std::make_unique<asio::io_context>(1));
    return out;
}

template <class Stream>
auto& Lowest(Stream& s) {
    return beast::get_lowest_layer(s);
}

template <class Stream>
constexpr bool kIsTls = !std::is_same_v<Stream, beast::tcp_stream>;

template <class Stream>
class Session final : public Connection {
  public:
    Session(HttpServer::Impl& server, Stream stream, std::string peer)
        : s_(server), stream_(std::move(stream)), peer_(std::move(peer)), timer_(stream_.get_executor()) {}
    ~Session() override { s_.Forget(this, peer_); }

    void Start() {
        if constexpr (kIsTls<Stream>) {
            state_ = State::Waiting;
            Lowest(stream_).expires_after(std::chrono::seconds(s_.settings.readTimeoutSeconds));
            stream_.async_handshake(ssl::stream_base::server, [self = Self()](beast::error_code ec) {
                if (ec) return self->Close();
                self->Read();
            });
        } else {
            Read();
        }
    }

    // Starts on the connection's own thread, where everything it does afterwards runs too.
    void PostStart() {
        asio::post(stream_.get_executor(), [self = Self()] { self->Start(); });
    }

    void PostDrain() override {
        asio::post(stream_.get_executor(), [self = Self()] { self->Drain(); });
    }

  private:
    enum class State { Waiting, Reading, Handling, Writing, Closing };

    std::shared_ptr<Session> Self() { return std::static_pointer_cast<Session>(shared_from_this()); }

    // The next request: its head and body must arrive within the read timeout from now, however
    // they are spread out.
    // While the server drains, the client may still send the one request the last answer (sent
    // before the drain began) allowed it; it gets a moment for that (Drain).
    void Read() {
        state_ = State::Waiting;
        parser_.emplace();
        parser_->header_limit(kHeaderLimit);
        parser_->body_limit(s_.settings.payloadMaxBytes);
        Lowest(stream_).expires_after(std::chrono::seconds(s_.settings.readTimeoutSeconds));
        http::async_read_header(stream_, buffer_, *parser_,
                                [self = Self()](beast::error_code ec, std::size_t) { self->OnHeader(ec); });
        if (s_.draining) Drain();
    }

    void OnHeader(beast::error_code ec) {
        if (ec) return Failed(ec);
        state_ = State::Reading;
        started_ = Clock::now();
        const auto& head = parser_->get();
        method_ = Str(head.method_string());
        const std::string target = Str(head.target());
        path_ = target.substr(0, target.find('?'));
        // A client that asks first is told to go on, unless the body is already too large,
        // which the parser has refused by now.
        if (!parser_->is_done() && beast::iequals(head[http::field::expect], "100-continue")) {
            auto go =
                std::make_shared<http::response<http::empty_body>>(http::status::continue_, head.version());
            http::async_write(stream_, *go, [self = Self(), go](beast::error_code ec, std::size_t) {
                if (ec) return self->Close();
                self->ReadBody();
            });
            return;
        }
        ReadBody();
    }

    void ReadBody() {
        if (parser_->is_done()) return OnRequest();
        http::async_read(stream_, buffer_, *parser_, [self = Self()](beast::error_code ec, std::size_t) {
            if (ec) return self->Failed(ec);
            self->OnRequest();
        });
    }

    void OnRequest() {
        Lowest(stream_).expires_never();
        state_ = State::Handling;
        req_ = parser_->release();
        keepAlive_ = req_.keep_alive();
        std::string decoded;
        if (!DecodePath(path_, decoded)) return Text(http::status::bad_request, "bad path\n");
        path_ = std::move(decoded);
        ip_ = s_.ClientIp(peer_, Str(req_["X-Forwarded-For"]));
        Route();
    }

    void Route() {
        const auto verb = req_.method();
        const bool get = verb == http::verb::get || verb == http::verb::head;
        if (const auto script = s_.scripts.find(path_); script != s_.scripts.end()) {
            if (verb == http::verb::post) return Script(script->second);
            if (verb == http::verb::options) return Preflight();
            return Send(http::status::method_not_allowed, {}, nullptr, {{"Allow", "POST"}});
        }
        if (path_ == "/healthz" && get) return Health();
        if (s_.images && get && path_.rfind("/img/", 0) == 0) return File(*s_.images, path_.substr(4));
        if (s_.web && get) return File(*s_.web, path_);
        Text(http::status::not_found, "not found\n");
    }

    void Script(const std::string& name) {
        const std::string origin = Str(req_[http::field::origin]);
        if (s_.Judge(origin, Str(req_[http::field::host])) == HttpServer::Origin::Foreign)
            return Text(http::status::forbidden, "origin not allowed\n");
        Form form;
        if (!ParseForm(req_.body(), form)) return Text(http::status::bad_request, "bad form\n");
        s_.Owe();
        s_.service.Handle(name, form, ip_, [self = Self()](Answer a) {
            auto& server = self->s_;
            asio::post(self->stream_.get_executor(), [self, a = std::move(a)] { self->Answered(a); });
            server.Paid();
        });
    }

    void Answered(const Answer& a) {
        const http::status status = StatusOf(a.outcome);
        Headers headers;
        if (a.outcome == Outcome::TooMany) headers.emplace_back("Retry-After", std::to_string(a.retryAfter));
        if (status == http::status::ok) return Send(status, kJson, Bytes(a.body), std::move(headers));
        Send(status, kText, Bytes(std::to_string(static_cast<unsigned>(status)) + "\n"), std::move(headers));
    }

    // A listed origin's page may ask first (a preflight) before it posts.
    void Preflight() {
        if (s_.Judge(Str(req_[http::field::origin]), Str(req_[http::field::host])) !=
            HttpServer::Origin::Allowed)
            return Send(http::status::forbidden, {}, nullptr, {});
        Send(http::status::no_content, {}, nullptr,
             {{"Access-Control-Allow-Methods", "POST"},
              {"Access-Control-Allow-Headers", "Content-Type"},
              {"Access-Control-Max-Age", kPreflightSeconds}});
    }

    // ok while the store answers a read, 503 when it fails or does not answer in time.
    void Health() {
        auto answered = std::make_shared<bool>(false);
        timer_.expires_after(kHealthWait);
        timer_.async_wait([self = Self(), answered](beast::error_code ec) {
            if (ec || *answered) return;
            *answered = true;
            self->Text(http::status::service_unavailable, "store not answering\n");
        });
        s_.Owe();
        s_.service.Health([self = Self(), answered](bool up) {
            auto& server = self->s_;
            asio::post(self->stream_.get_executor(), [self, answered, up] {
                if (*answered) return;
                *answered = true;
                self->timer_.cancel();
                if (up) return self->Text(http::status::ok, "ok\n");
                self->Text(http::status::service_unavailable, "store not answering\n");
            });
            server.Paid();
        });
    }

    void File(StaticFiles& files, const std::string& path) {
        auto job = [self = Self(), &files, path, encoding = Str(req_[http::field::accept_encoding]),
                    tag = Str(req_[http::field::if_none_match])] {
            auto reply = std::make_shared<StaticFiles::Reply>(files.Get(path, encoding, tag));
            auto& server = self->s_;
            asio::post(self->stream_.get_executor(), [self, reply] { self->SendFile(*reply); });
            server.Paid();
        };
        s_.Owe();
        if (!s_.files.Post(std::move(job))) {
            s_.Paid();
            Text(http::status::service_unavailable, "busy\n");
        }
    }

    void SendFile(const StaticFiles::Reply& r) {
        if (r.status == 404) return Text(http::status::not_found, "not found\n");
        // Every load asks whether the file changed (cheap, by its tag); the page's service worker
        // keeps the copy for offline play.
        Headers headers{{"ETag", r.etag},
                        {"Cache-Control", "no-cache"},
                        {"Vary", "Accept-Encoding"},
                        {"X-Content-Type-Options", "nosniff"}};
        if (r.status == 304) return Send(http::status::not_modified, {}, nullptr, std::move(headers));
        if (r.gzip) headers.emplace_back("Content-Encoding", "gzip");
        Send(http::status::ok, r.type, r.bytes, std::move(headers));
    }

    void Text(http::status status, const char* text) { Send(status, kText, Bytes(text), {}); }

    void Send(http::status status, const std::string& type, std::shared_ptr<const std::string> body,
              Headers headers) {
        res_ = {};
        res_.version(req_.version() ? req_.version() : 11);
        res_.result(status);
        if (!type.empty()) res_.set(http::field::content_type, type);
        std::string vary;
        for (auto& [name, value] : headers) {
            if (name == "Vary")
                vary = value;
            else
                res_.set(name, value);
        }
        // The CORS answer, to the listed origins only.
        if (!s_.settings.corsOrigins.empty()) {
            vary += vary.empty() ? "Origin" : ", Origin";
            const std::string origin = Str(req_[http::field::origin]);
            if (s_.Judge(origin, Str(req_[http::field::host])) == HttpServer::Origin::Allowed)
                res_.set(http::field::access_control_allow_origin, *NormaliseOrigin(origin));
        }
        if (!vary.empty()) res_.set(http::field::vary, vary);
        keep_ = std::move(body);
        const std::size_t size = keep_ ? keep_->size() : 0;
        if (req_.method() == http::verb::head) {
            // The length the GET would have, and no body.
            res_.body() = {};
            if (status != http::status::not_modified && status != http::status::no_content)
                res_.content_length(size);
        } else {
            res_.body() = size ? http::span_body<const char>::value_type(keep_->data(), size)
                               : http::span_body<const char>::value_type();
            res_.prepare_payload();
        }
        keepAlive_ = keepAlive_ && !s_.draining;
        res_.keep_alive(keepAlive_);
        status_ = static_cast<unsigned>(status);
        state_ = State::Writing;
        Lowest(stream_).expires_after(std::chrono::seconds(s_.settings.writeTimeoutSeconds));
        http::async_write(stream_, res_,
                          [self = Self()](beast::error_code ec, std::size_t) { self->OnWrite(ec); });
    }

    void OnWrite(beast::error_code ec) {
        LogLine();
        keep_.reset();
        if (ec) return Close();
        if (!keepAlive_) return LingeringClose();
        Read();
    }

    void LogLine() {
        const auto ms =
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started_).count();
        // The path only: no query, no body, no header.
        s_.log((ip_.empty() ? peer_ : ip_) + " " + (method_.empty() ? "-" : method_) + " " +
               (path_.empty() ? "-" : path_) + " " + std::to_string(status_) + " " + std::to_string(ms) +
               "ms");
    }

    // A request that could not be read whole.
    void Failed(beast::error_code ec) {
        if (ec == http::error::end_of_stream || ec == asio::error::eof ||
            ec == asio::error::connection_reset || ec == asio::error::operation_aborted ||
            ec == asio::error::broken_pipe || ec == ssl::error::stream_truncated)
            return Close();
        if (ec == beast::error::timeout) {
            // The stream has closed the socket; a request that had begun is logged.
            if (state_ == State::Reading || (parser_ && parser_->got_some())) {
                status_ = 408;
                LogLine();
            }
            return Close();
        }
        keepAlive_ = false;
        if (ec == http::error::body_limit) return Refuse(http::status::payload_too_large, "body too large\n");
        if (ec == http::error::header_limit || ec == http::error::buffer_overflow)
            return Refuse(http::status::request_header_fields_too_large, "head too large\n");
        Refuse(http::status::bad_request, "bad request\n");
    }

    void Refuse(http::status status, const char* text) {
        if (state_ == State::Waiting) started_ = Clock::now();
        req_ = {};
        if (parser_ && parser_->is_header_done()) {
            method_ = Str(parser_->get().method_string());
            const std::string target = Str(parser_->get().target());
            path_ = target.substr(0, target.find('?'));
            req_.version(parser_->get().version());
        } else {
            req_.version(11);
        }
        req_.method(http::verb::post);  // so the refusal carries its body
        ip_ = peer_;
        Text(status, text);
    }

    // Closes after the answer has gone: the sending side first, then what the client still
    // sends is read and dropped until it closes too (or for a short while), so the answer is not
    // lost to a reset.
    void LingeringClose() {
        if (state_ == State::Closing) return;
        state_ = State::Closing;
        beast::error_code ignored;
        Lowest(stream_).socket().shutdown(tcp::socket::shutdown_send, ignored);
        Lowest(stream_).expires_after(kLinger);
        Discard();
    }

    void Discard() {
        Lowest(stream_).async_read_some(asio::buffer(scratch_),
                                        [self = Self()](beast::error_code ec, std::size_t n) {
                                            self->discarded_ += n;
                                            if (ec || self->discarded_ > kLingerBytes) return self->Close();
                                            self->Discard();
                                        });
    }

    void Close() {
        if (closed_) return;
        closed_ = true;
        state_ = State::Closing;
        timer_.cancel();
        beast::error_code ignored;
        Lowest(stream_).socket().shutdown(tcp::socket::shutdown_both, ignored);
        Lowest(stream_).close();
    }

    // The server drains: a connection between requests gets a moment to send its next one
    // (answered, then closed); one in the middle of a request finishes it.
    void Drain() {
        if (state_ != State::Waiting || closed_) return;
        timer_.expires_after(kDrainGrace);
        timer_.async_wait([self = Self()](beast::error_code ec) {
            if (ec || self->state_ != State::Waiting) return;
            if (self->parser_ && self->parser_->got_some()) return;  // its own deadline still holds
            self->Close();
        });
    }

    HttpServer::Impl& s_;
    Stream stream_;
    std::string peer_;
    asio::steady_timer timer_;
    beast::flat_buffer buffer_{kBufferLimit};
    std::optional<http::request_parser<http::string_body>> parser_;
    http::request<http::string_body> req_;
    Response res_;
    std::shared_ptr<const std::string> keep_;
    std::string ip_, method_, path_;
    unsigned status_ = 0;
    State state_ = State::Waiting;
    bool keepAlive_ = true;
    bool closed_ = false;
    std::size_t discarded_ = 0;
    Clock::time_point started_ = Clock::now();
    std::array<char, 4096> scratch_{};
};

}  // namespace

void StderrLog(const std::string& line) {
    std::fprintf(stderr, "%s\n", line.c_str());
}

// Cuts at the last colon, so "[::1]:8080" gives host "::1" and port 8080. Host and port may
// already have been written when it gives false.
bool SplitHostPort(const std::string& text, std::string& host, int& port) {
    const auto colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) return false;
    host = text.substr(0, colon);
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    const std::string p = text.substr(colon + 1);
    const auto [end, ec] = std::from_chars(p.data(), p.data() + p.size(), port);
    // The whole text after the colon must be digits in range: "80x" stops early, an empty port is
    // an error, and "-1" parses but fails the range test. Port 0 passes, which Bind() takes as any
    // free port.
    return ec == std::errc() && end == p.data() + p.size() && port >= 0 && port <= 65535;
}

HttpServer::Impl::Impl(Service& service_, Settings settings_, LogSink log_)
    : service(service_),
      settings(std::move(settings_)),
      log(std::move(log_)),
      ioThreads(settings.ioThreads > 0
                    ? settings.ioThreads
                    : static_cast<int>(std::clamp(std::thread::hardware_concurrency() / 2, 1u, 8u))),
      contexts(MakeContexts(ioThreads)),
      ioc(*contexts.front()),
      acceptor(ioc),
      drainTimer(ioc),
      acceptRetry(ioc),
      files(kFileThreads, kMaxQueuedFiles) {
    for (const std::string_view script : protocol::kScripts) {
        std::string name(script);
        if (name.back() == '?') name.pop_back();
        scripts.emplace(settings.basePath + name, name);
    }
    if (!settings.tlsCert.empty()) {
        tls.emplace(ssl::context::tls_server);
        tls->set_options(ssl::context::default_workarounds | ssl::context::no_sslv2 | ssl::context::no_sslv3 |
                         ssl::context::no_tlsv1 | ssl::context::no_tlsv1_1 | ssl::context::single_dh_use);
        beast::error_code ec;
        tls->use_certificate_chain_file(settings.tlsCert, ec);
        if (ec) throw std::runtime_error("cannot use tls_cert " + settings.tlsCert + ": " + ec.message());
        tls->use_private_key_file(settings.tlsKey, ssl::context::pem, ec);
        if (ec) throw std::runtime_error("cannot use tls_key " + settings.tlsKey + ": " + ec.message());
    }
    if (!settings.imageDir.empty()) {
        images = std::make_unique<StaticFiles>(settings.imageDir);
        if (!images->Usable())
            log("warning: image_dir " + settings.imageDir + " is not a folder; /img/ serves nothing");
    }
    if (!settings.webRoot.empty()) {
        web = std::make_unique<StaticFiles>(settings.webRoot);
        if (!web->Usable())
            log("warning: web_root " + settings.webRoot + " is not a folder; / serves nothing");
    }
}

HttpServer::Impl::~Impl() {
    // Every answer the service still owes is handed back before the context goes (it is posted
    // to the context, which no longer runs it).
    std::unique_lock lock(mutex);
    settled.wait(lock, [this] { return owed == 0; });
    // The connections the context still holds go with it, without being counted down.
    live.clear();
}

void HttpServer::Impl::Owe() {
    std::lock_guard lock(mutex);
    ++owed;
}

void HttpServer::Impl::Paid() {
    std::lock_guard lock(mutex);
    if (--owed == 0) settled.notify_all();
}

bool HttpServer::Impl::Trusted(const std::string& peer) const {
    return std::find(settings.trustedProxies.begin(), settings.trustedProxies.end(), peer) !=
           settings.trustedProxies.end();
}

bool HttpServer::Impl::Admit(const std::string& peer) {
    std::lock_guard lock(mutex);
    if (live.size() >= static_cast<std::size_t>(settings.maxConnections)) return false;
    int& mine = perAddress[peer];
    if (!Trusted(peer) && mine >= settings.maxConnectionsPerIp) {
        if (mine == 0) perAddress.erase(peer);
        return false;
    }
    ++mine;
    return true;
}

void HttpServer::Impl::Register(Connection* c, std::weak_ptr<Connection> weak) {
    std::lock_guard lock(mutex);
    live.emplace(c, std::move(weak));
}

void HttpServer::Impl::Forget(Connection* c, const std::string& peer) {
    bool last = false;
    {
        std::lock_guard lock(mutex);
        if (live.erase(c) == 0) return;
        if (auto it = perAddress.find(peer); it != perAddress.end() && --it->second <= 0)
            perAddress.erase(it);
        last = live.empty();
    }
    if (last && draining) StopContexts();
}

void HttpServer::Impl::StopContexts() {
    for (auto& c : contexts) c->stop();
}

void HttpServer::Impl::Accept() {
    asio::io_context& home = *contexts[nextContext++ % contexts.size()];
    acceptor.async_accept(
        home, [this](beast::error_code ec, tcp::socket socket) { OnAccept(ec, std::move(socket)); });
}

void HttpServer::Impl::OnAccept(beast::error_code ec, tcp::socket socket) {
    if (ec == asio::error::operation_aborted || !acceptor.is_open()) return;
    if (ec) {
        // Out of descriptors or memory for a moment: try again shortly rather than spin.
        acceptRetry.expires_after(std::chrono::milliseconds(50));
        acceptRetry.async_wait([this](beast::error_code e) {
            if (!e && acceptor.is_open()) Accept();
        });
        return;
    }
    Accept();
    Take(std::move(socket));
}

// A connection taken while the server drains is served too: its client sent its request to a
// server that was still listening, and gets it answered (then the connection closes).
void HttpServer::Impl::Take(tcp::socket socket) {
    beast::error_code ignored;
    const auto remote = socket.remote_endpoint(ignored);
    if (ignored) return;
    const std::string peer = AddressText(remote.address());
    if (!Admit(peer)) return;  // the socket closes as it goes
    socket.set_option(tcp::no_delay(true), ignored);
    if (tls)
        StartSession(beast::ssl_stream<beast::tcp_stream>(beast::tcp_stream(std::move(socket)), *tls), peer);
    else
        StartSession(beast::tcp_stream(std::move(socket)), peer);
}

template <class Stream>
void HttpServer::Impl::StartSession(Stream stream, std::string peer) {
    auto session = std::make_shared<Session<Stream>>(*this, std::move(stream), peer);
    Register(session.get(), session);
    session->PostStart();
}

void HttpServer::Impl::BeginDrain() {
    // The connections the system has taken for us but we have not accepted yet would be reset
    // when the acceptor closes, with their first request unanswered: they are taken now.
    beast::error_code ignored;
    acceptor.non_blocking(true, ignored);
    while (!ignored && acceptor.is_open()) {
        tcp::socket socket(*contexts[nextContext++ % contexts.size()]);
        acceptor.accept(socket, ignored);
        if (!ignored) Take(std::move(socket));
    }
    acceptor.close(ignored);
    acceptRetry.cancel();
    std::vector<std::shared_ptr<Connection>> open;
    {
        std::lock_guard lock(mutex);
        for (auto& [c, weak] : live)
            if (auto strong = weak.lock()) open.push_back(std::move(strong));
        if (live.empty()) {
            StopContexts();
            return;
        }
    }
    for (auto& c : open) c->PostDrain();
    drainTimer.expires_after(std::chrono::seconds(settings.drainSeconds));
    drainTimer.async_wait([this](beast::error_code ec) {
        if (ec) return;
        std::size_t left = 0;
        {
            std::lock_guard lock(mutex);
            left = live.size();
        }
        log("drain: " + std::to_string(left) + " connections still open after " +
            std::to_string(settings.drainSeconds) + " s; closing them");
        StopContexts();
    });
}

std::string HttpServer::Impl::ClientIp(const std::string& peer, const std::string& forwardedFor) const {
    // Only a proxy we trust may say who its client is; anyone else could claim any address.
    if (forwardedFor.empty() || !Trusted(peer)) return peer;
    const auto comma = forwardedFor.rfind(',');
    std::string last = comma == std::string::npos ? forwardedFor : forwardedFor.substr(comma + 1);
    last.erase(0, last.find_first_not_of(' '));
    last.erase(last.find_last_not_of(' ') + 1);
    return last.empty() ? peer : last;
}

HttpServer::Origin HttpServer::Impl::Judge(const std::string& origin, const std::string& host) const {
    if (origin.empty()) return Origin::None;
    const auto normal = NormaliseOrigin(origin);
    if (!normal) return Origin::Foreign;  // "null" (a file, a sandboxed frame) or nonsense
    const std::string authority = AuthorityOf(*normal);
    if ((!host.empty() && authority == Lower(host)) ||
        (!settings.publicUrl.empty() && authority == AuthorityOf(settings.publicUrl)))
        return Origin::Own;
    for (const std::string& allowed : settings.corsOrigins)
        if (allowed == *normal) return Origin::Allowed;
    return Origin::Foreign;
}

HttpServer::HttpServer(Service& service, const Settings& settings, LogSink log)
    : impl_(std::make_unique<Impl>(service, settings, std::move(log))) {}

// The handlers hold a pointer to this object, so a thread running Serve() must have returned from
// it before the object is gone.
HttpServer::~HttpServer() {
    Stop();
    // Serve() may be running on another thread: its caller joins it before destroying us.
}

int HttpServer::Bind(const std::string& host, int port) {
    auto& a = impl_->acceptor;
    beast::error_code ec;
    asio::ip::address address = asio::ip::make_address(host == "localhost" ? "127.0.0.1" : host, ec);
    if (ec) return -1;
    const tcp::endpoint endpoint(address, static_cast<unsigned short>(port));
    a.open(endpoint.protocol(), ec);
    if (ec) return -1;
    a.set_option(asio::socket_base::reuse_address(true), ec);
    a.bind(endpoint, ec);
    if (ec) {
        a.close(ec);
        return -1;
    }
    a.listen(kListenQueue, ec);
    if (ec) {
        a.close(ec);
        return -1;
    }
    return a.local_endpoint().port();
}

bool HttpServer::Serve() {
    auto& s = *impl_;
    if (!s.acceptor.is_open() && !s.draining) return false;
    s.running = true;
    for (auto& c : s.contexts) s.keepRunning.push_back(asio::make_work_guard(*c));
    asio::post(s.ioc, [&s] {
        if (s.draining)
            s.BeginDrain();
        else
            s.Accept();
    });
    std::vector<std::thread> threads;
    for (size_t i = 1; i < s.contexts.size(); ++i) threads.emplace_back([&s, i] { s.contexts[i]->run(); });
    s.ioc.run();
    for (auto& t : threads) t.join();
    s.keepRunning.clear();
    s.running = false;
    return true;
}

void HttpServer::Stop() {
    auto& s = *impl_;
    if (s.draining.exchange(true)) return;
    asio::post(s.ioc, [&s] { s.BeginDrain(); });
}

bool HttpServer::IsRunning() const {
    return impl_->running;
}

std::size_t HttpServer::Connections() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->live.size();
}

HttpServer::Origin HttpServer::Judge(const std::string& origin, const std::string& host) const {
    return impl_->Judge(origin, host);
}

}  // namespace server
