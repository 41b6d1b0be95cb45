// The server as the host of the game's web build: the build's files at the root (types, gzip,
// tags, and nothing outside the folder), and which browser pages may call the scripts.
#include <gtest/gtest.h>
#include <httplib.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ServerFixture.h"
#include "http/StaticFiles.h"
#include "online/protocol/Protocol.h"
#include "service/Settings.h"

namespace servertest {
namespace {

namespace fs = std::filesystem;

// Adding 16 to the window bits makes zlib accept only a gzip wrapper, so plain or raw deflate data
// fails. The marker text is returned unless inflate reaches the end of the stream, so a body cut
// short compares unequal to the file instead of passing as a partial match.
std::string Gunzip(const std::string& in) {
    z_stream z{};
    if (inflateInit2(&z, 15 + 16) != Z_OK) return "<not gzip>";
    std::string out;
    char buf[65536];
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    z.avail_in = static_cast<uInt>(in.size());
    int r = Z_OK;
    // Each pass offers the whole buffer again and appends only the part that was filled. For the
    // 4008-byte sangar.wasm, avail_out ends at 61528, so 65536 - 61528 = 4008 bytes are added.
    // When the input runs out early, inflate can make no progress and returns an error code, which
    // ends the loop.
    while (r == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(buf);
        z.avail_out = sizeof buf;
        r = inflate(&z, Z_NO_FLUSH);
        out.append(buf, sizeof buf - z.avail_out);
    }
    inflateEnd(&z);
    return r == Z_STREAM_END ? out : "<not gzip>";
}

// Parent folders are made first, because an ofstream does not create them. The stream is a
// temporary, so it is flushed and closed at the end of the statement and the file can be served or
// renamed right after the call.
void Write(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// A build folder beside the server's database, with a secret outside it that no path may reach.
class WebRoot : public ::testing::Test {
  protected:
    // The sizes matter to the gzip test: the long runs of one character shrink well, while the
    // 13-byte manifest is meant to stay below what gzip can gain on.
    WebRoot() : root(dir.path / "web") {
        Write(root / "index.html", "<!doctype html>" + std::string(600, ' ') + "<title>x</title>");
        Write(root / "sangar.js", "var Module = {};" + std::string(5000, ';'));
        // The explicit length of 8 keeps the NUL bytes. Without it the string would end at the
        // first byte and come out empty.
        Write(root / "sangar.wasm", std::string("\0asm\1\0\0\0", 8) + std::string(4000, 'w'));
        Write(root / "manifest.webmanifest", "{\"name\": \"x\"}");
        Write(root / "icons" / "icon-192.png", std::string(2000, 'p'));
        Write(root / "empty" / "note.txt", "");
        // This file and the links below really exist under the root, so a 404 for them shows a
        // refusal and not just a missing file. "up" leads to the parent folder, which makes
        // up/web/index.html a roundabout way to a file that is served under its plain path.
        Write(root / ".hidden", "hidden");
        Write(dir.path / "secret.txt", "SECRET");
        fs::create_directories(root / "folder");
        fs::create_symlink(dir.path / "secret.txt", root / "link.txt");
        fs::create_directory_symlink(dir.path, root / "up");
    }
    server::Settings WithRoot(std::vector<std::string> origins = {}) {
        server::Settings s = TestSettings();
        s.webRoot = root.string();
        s.corsOrigins = std::move(origins);
        return s;
    }
    // Decompression is off so that the body and Content-Encoding can be checked as they were sent.
    // A request without a choice of encoding gets "identity", so the client library cannot add a
    // default of its own. The headers are taken by value, so the caller's set stays unchanged.
    static httplib::Result Fetch(const Server& s, const std::string& path, httplib::Headers headers = {}) {
        httplib::Client client("127.0.0.1", s.port);
        client.set_decompress(false);
        if (!headers.count("Accept-Encoding")) headers.emplace("Accept-Encoding", "identity");
        return client.Get(path.c_str(), headers);
    }
    // This must stay declared before root: members are initialised in declaration order, and root
    // is built from dir.path.
    TempDir dir;
    fs::path root;
};

TEST_F(WebRoot, ServesTheBuildWithItsTypes) {
    Server s(WithRoot());
    // The file column is relative to the root, and the expected body is read from there. It
    // differs from the path where the server has to map one to the other: "/" stands for
    // index.html, and the query "?v=3" plays no part in finding the file.
    struct Case {
        const char* path;
        const char* type;
        const char* file;
    } cases[] = {
        {"/", "text/html; charset=utf-8", "index.html"},
        {"/index.html", "text/html; charset=utf-8", "index.html"},
        {"/sangar.js", "text/javascript; charset=utf-8", "sangar.js"},
        {"/sangar.wasm", "application/wasm", "sangar.wasm"},
        {"/manifest.webmanifest", "application/manifest+json; charset=utf-8", "manifest.webmanifest"},
        {"/icons/icon-192.png", "image/png", "icons/icon-192.png"},
        {"/empty/note.txt", "text/plain; charset=utf-8", "empty/note.txt"},
        {"/sangar.js?v=3", "text/javascript; charset=utf-8", "sangar.js"},
    };
    for (const auto& c : cases) {
        const auto r = Fetch(s, c.path);
        // A result is false when no response arrived at all. The assertion ends the test there,
        // before the lines below dereference it.
        ASSERT_TRUE(r) << c.path;
        EXPECT_EQ(r->status, 200) << c.path;
        EXPECT_EQ(r->get_header_value("Content-Type"), c.type) << c.path;
        EXPECT_FALSE(r->has_header("Content-Encoding")) << c.path << ": the client did not ask for gzip";
        std::ifstream in(root / c.file, std::ios::binary);
        EXPECT_EQ(r->body, std::string(std::istreambuf_iterator<char>(in), {})) << c.path;
        EXPECT_EQ(r->get_header_value("X-Content-Type-Options"), "nosniff") << c.path;
    }
    // The scripts are still the scripts.
    EXPECT_EQ(s.Post(std::string(protocol::kOperations), {{"id", "1"}}).status, 200);
    // The answer is 405 and not 404: the script's name is still recognised with a web root set,
    // and only the method is turned down.
    EXPECT_EQ(s.Get("/GetAllTasks3.php").status, 405);
    EXPECT_EQ(s.Get("/healthz").body, "ok\n");
}

TEST_F(WebRoot, GzipWhereTheClientTakesItAndTheTypeGains) {
    Server s(WithRoot());
    // A quality of zero is a refusal, however many decimals it is written with, and an explicit
    // "gzip;q=0.000" outranks the "*" beside it. A lone "*" does accept gzip, and a nonzero
    // quality is enough even when br is preferred.
    struct Case {
        const char* path;
        const char* accept;
        bool gzip;
    } cases[] = {
        {"/sangar.wasm", "gzip, deflate, br", true},
        {"/sangar.js", "gzip", true},
        {"/index.html", "br;q=1.0, gzip;q=0.8, *;q=0.1", true},
        {"/sangar.js", "*", true},
        {"/sangar.js", "gzip;q=0", false},
        {"/sangar.js", "gzip;q=0.000, *", false},
        {"/sangar.js", "br", false},
        {"/icons/icon-192.png", "gzip", false},    // already compressed
        {"/manifest.webmanifest", "gzip", false},  // too small to gain
    };
    for (const auto& c : cases) {
        const auto r = Fetch(s, c.path, {{"Accept-Encoding", c.accept}});
        ASSERT_TRUE(r) << c.path;
        EXPECT_EQ(r->status, 200);
        EXPECT_EQ(r->get_header_value("Content-Encoding") == "gzip", c.gzip) << c.path << " " << c.accept;
        // The leading slash has to go, because joining an absolute path to root would replace root
        // altogether: "/sangar.js" would then be looked up at the top of the file system.
        std::ifstream in(root / std::string(c.path).substr(1), std::ios::binary);
        const std::string file(std::istreambuf_iterator<char>(in), {});
        // Both branches must give the file's exact bytes. If gzip was expected but the body is not
        // a complete gzip stream, Gunzip's marker text makes this fail.
        EXPECT_EQ(c.gzip ? Gunzip(r->body) : r->body, file) << c.path << " " << c.accept;
        if (c.gzip) {
            EXPECT_LT(r->body.size(), file.size());
        }
        // Vary is expected on the plain answers too. A cache that stored one without it could give
        // the same bytes to clients whose Accept-Encoding differs.
        EXPECT_NE(r->get_header_value("Vary").find("Accept-Encoding"), std::string::npos);
    }
}

TEST_F(WebRoot, AnUnchangedFileIsNotSentAgainAndAChangedOneIs) {
    Server s(WithRoot());
    // This tag belongs to the gzip form. The later requests must ask for gzip as well if they are
    // to match it.
    const auto first = Fetch(s, "/sangar.js", {{"Accept-Encoding", "gzip"}});
    ASSERT_TRUE(first);
    const std::string tag = first->get_header_value("ETag");
    EXPECT_FALSE(tag.empty());
    // "no-cache" lets a browser keep its copy but makes it ask again before each use, which is
    // what brings the If-None-Match requests below.
    EXPECT_EQ(first->get_header_value("Cache-Control"), "no-cache");
    const auto again = Fetch(s, "/sangar.js", {{"Accept-Encoding", "gzip"}, {"If-None-Match", tag}});
    ASSERT_TRUE(again);
    EXPECT_EQ(again->status, 304);
    EXPECT_TRUE(again->body.empty());
    // The plain bytes have a tag of their own.
    EXPECT_EQ(Fetch(s, "/sangar.js", {{"If-None-Match", tag}})->status, 200);

    // A new build in place: new bytes, a new tag.
    Write(root / "sangar.js.new", "var Module = {built: 2};" + std::string(5000, ';'));
    // The rename swaps the complete file in at once, so no request can meet a half-written one.
    // The size also changes, from 5016 to 5024 bytes.
    fs::rename(root / "sangar.js.new", root / "sangar.js");
    const auto fresh = Fetch(s, "/sangar.js", {{"Accept-Encoding", "gzip"}, {"If-None-Match", tag}});
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->status, 200);
    // The new first statement is exactly 24 characters long. Taking the substring from position 0
    // cannot throw, even if Gunzip returns its shorter marker.
    EXPECT_EQ(Gunzip(fresh->body).substr(0, 24), "var Module = {built: 2};");
    EXPECT_NE(fresh->get_header_value("ETag"), tag);

    httplib::Client client("127.0.0.1", s.port);
    // Fetch can only send GET, so HEAD needs a client of its own. The answer must carry the status
    // and type of a GET, without the bytes.
    const auto head = client.Head("/sangar.wasm");
    ASSERT_TRUE(head);
    EXPECT_EQ(head->status, 200);
    EXPECT_EQ(head->get_header_value("Content-Type"), "application/wasm");
    EXPECT_TRUE(head->body.empty());
}

TEST_F(WebRoot, NothingOutsideTheFolderAndNoListing) {
    Server s(WithRoot());
    // Dot segments are refused, not resolved: "/icons/../index.html" would end inside the folder
    // and still gets 404. The encoded forms check that the rules apply after decoding, since "%2e"
    // is a dot, "%2f" a slash, "%5c" a backslash and "%00" a NUL. "/folder" exists but is a
    // directory, and "/icons/" has no index.html to serve.
    const char* refused[] = {
        "/../secret.txt",
        "/%2e%2e/secret.txt",
        "/icons/../../secret.txt",
        "/icons/../index.html",
        "/./index.html",
        "//index.html",
        "/icons//icon-192.png",
        "/link.txt",
        "/up/secret.txt",
        "/up/web/index.html",
        "/.hidden",
        "/icons/.",
        "/folder",
        "/folder/",
        "/icons/",
        "/missing.js",
        "/index.html%00",
        "/..%5csecret.txt",
        "/icons%2f..%2f..%2fsecret.txt",
    };
    for (const char* path : refused) {
        const auto r = Fetch(s, path);
        ASSERT_TRUE(r) << path;
        // A refused path gets the same status as "/missing.js", so the status does not reveal that
        // something exists there.
        EXPECT_EQ(r->status, 404) << path;
        EXPECT_EQ(r->body.find("SECRET"), std::string::npos) << path;
        EXPECT_EQ(r->body.find("icon-192"), std::string::npos) << path << ": a folder is never listed";
    }
    // POST is for the scripts only.
    EXPECT_EQ(s.Post("index.html", {{"id", "1"}}).status, 404);
}

TEST_F(WebRoot, OffByDefault) {
    Server s;  // no web_root
    for (const char* path : {"/", "/index.html", "/sangar.wasm"}) EXPECT_EQ(s.Get(path).status, 404) << path;

    // A root that does not exist must not keep the server from starting: it answers, serves no
    // files, and mentions the setting in its log.
    server::Settings missing = TestSettings();
    missing.webRoot = (dir.path / "nowhere").string();
    Server without(missing);
    EXPECT_EQ(without.Get("/index.html").status, 404);
    without.WaitForLog(0);
    bool warned = false;
    {
        // The log is read with its mutex held, and the inner block releases it before the final
        // check.
        std::lock_guard lock(without.logMutex);
        for (const auto& line : without.log) warned |= line.find("web_root") != std::string::npos;
    }
    EXPECT_TRUE(warned) << "a web_root that is no folder is told at start";
}

// SplitPath is called directly, so these cases need no running server and cover inputs such as an
// empty path or one without a leading slash. A path ending in a slash gets index.html appended.
// "a..b" passes because the dots are only part of a name, not a whole segment.
TEST_F(WebRoot, PathsAreSplitOrRefused) {
    struct Case {
        const char* path;
        const char* relative;  // nullptr: refused
    } cases[] = {
        {"/", "index.html"}, {"/a/", "a/index.html"},   {"/a/b.js", "a/b.js"}, {"/a..b", "a..b"},
        {"", nullptr},       {"a.js", nullptr},         {"/a/../b", nullptr},  {"/..", nullptr},
        {"/a\\b", nullptr},  {"/.git/config", nullptr}, {"/a//b", nullptr},    {"/a\nb", nullptr},
    };
    for (const auto& c : cases) {
        // A fresh string for each case keeps the result of an earlier path from satisfying a later
        // comparison.
        std::string relative;
        const bool ok = server::StaticFiles::SplitPath(c.path, relative);
        EXPECT_EQ(ok, c.relative != nullptr) << c.path;
        if (c.relative) {
            EXPECT_EQ(relative, c.relative) << c.path;
        }
    }
}

// Which pages may call the scripts: the server's own, and the listed ones, which get the CORS
// answer; another site's page is refused; the game's own client sends no Origin at all.
TEST_F(WebRoot, OnlyTheOwnAndListedOriginsMayCallTheScripts) {
    Server s(WithRoot({"https://play.example.org", "http://localhost:8000"}));
    // The port is known only once the server runs, so the table holds the word "own" and the loop
    // puts this origin in its place.
    const std::string own = "http://127.0.0.1:" + std::to_string(s.port);
    struct Case {
        const char* origin;  // nullptr: none sent
        int status;
        const char* allow;  // the Access-Control-Allow-Origin expected, or nullptr for none
    } cases[] = {
        {nullptr, 200, nullptr},
        {"own", 200, nullptr},
        {"https://play.example.org", 200, "https://play.example.org"},
        {"HTTPS://Play.Example.org", 200, "https://play.example.org"},
        {"http://localhost:8000", 200, "http://localhost:8000"},
        {"http://play.example.org", 403, nullptr},  // another scheme: another origin
        {"https://play.example.org:8443", 403, nullptr},
        {"https://evil.example", 403, nullptr},
        {"null", 403, nullptr},
        {"http://127.0.0.1:1", 403, nullptr},
    };
    for (const auto& c : cases) {
        httplib::Client client("127.0.0.1", s.port);
        httplib::Headers headers;
        // The null test comes before the std::string is built, since constructing one from a null
        // pointer is undefined. A null origin becomes "", which is used only in failure messages.
        const std::string origin = c.origin && std::string(c.origin) == "own" ? own
                                   : c.origin                                 ? c.origin
                                                                              : "";
        // For a null origin the header is left out entirely. That is a different request from
        // sending an empty Origin or the literal text "null", which is refused.
        if (c.origin) headers.emplace("Origin", origin);
        const auto r = client.Post(("/" + std::string(protocol::kOperations)).c_str(), headers, "id=1",
                                   "application/x-www-form-urlencoded");
        ASSERT_TRUE(r) << origin;
        EXPECT_EQ(r->status, c.status) << origin;
        // A missing header reads as "", so cases without an allowed origin compare against that.
        // The server's own origin gets 200 without the header because a same-origin page needs no
        // CORS permission. The mixed-case origin is answered in the lower-case form of the list.
        EXPECT_EQ(r->get_header_value("Access-Control-Allow-Origin"), c.allow ? c.allow : "") << origin;
        // Refusals must carry this as well, so that a cache does not reuse one origin's answer for
        // another.
        EXPECT_NE(r->get_header_value("Vary").find("Origin"), std::string::npos) << origin;
    }

    // A listed page's preflight is answered; anyone else's is refused.
    httplib::Client client("127.0.0.1", s.port);
    const std::string path = "/" + std::string(protocol::kLogin.substr(0, protocol::kLogin.size() - 1));
    // The request is assembled by hand to carry the three headers a browser sends in a preflight.
    // The lambda holds client and path by reference, so both must outlive its calls.
    auto preflight = [&](const char* origin) {
        httplib::Request req;
        req.method = "OPTIONS";
        req.path = path;
        req.headers = {{"Origin", origin},
                       {"Access-Control-Request-Method", "POST"},
                       {"Access-Control-Request-Headers", "content-type"}};
        return client.send(req);
    };
    const auto listed = preflight("https://play.example.org");
    ASSERT_TRUE(listed);
    EXPECT_EQ(listed->status, 204);
    EXPECT_EQ(listed->get_header_value("Access-Control-Allow-Origin"), "https://play.example.org");
    EXPECT_EQ(listed->get_header_value("Access-Control-Allow-Methods"), "POST");
    EXPECT_EQ(listed->get_header_value("Access-Control-Allow-Headers"), "Content-Type");
    const auto other = preflight("https://evil.example");
    ASSERT_TRUE(other);
    EXPECT_EQ(other->status, 403);
    EXPECT_FALSE(other->has_header("Access-Control-Allow-Origin"));

    // The listed page may read the build's files too; none of this without a list.
    const auto file = Fetch(s, "/sangar.js", {{"Origin", "https://play.example.org"}});
    EXPECT_EQ(file->get_header_value("Access-Control-Allow-Origin"), "https://play.example.org");
    // This server has the same root but an empty origin list, so the origin accepted above must
    // now get 403. That ties the permission to the setting and not to the address itself.
    Server plain(WithRoot());
    httplib::Client toPlain("127.0.0.1", plain.port);
    const auto refused =
        toPlain.Post(("/" + std::string(protocol::kOperations)).c_str(),
                     {{"Origin", "https://play.example.org"}}, "id=1", "application/x-www-form-urlencoded");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 403);
    EXPECT_FALSE(refused->has_header("Access-Control-Allow-Origin"));
}

TEST(Settings, WebRootAndCorsOrigins) {
    server::Settings s;
    std::string error;
    EXPECT_TRUE(s.webRoot.empty()) << "off by default";
    EXPECT_TRUE(s.corsOrigins.empty()) << "none by default";
    ASSERT_TRUE(server::ApplySetting(s, "web_root", "/srv/sangar/web", error)) << error;
    EXPECT_EQ(s.webRoot, "/srv/sangar/web");
    // The list is split at commas, the space after one is dropped, and the host is lower-cased. A
    // bracketed IPv6 host is accepted, and ":80" is kept as written although it is the default
    // port for http.
    ASSERT_TRUE(server::ApplySetting(s, "cors_origins",
                                     "https://A.example, http://[::1]:8080,http://b.example:80", error))
        << error;
    EXPECT_EQ(s.corsOrigins,
              (std::vector<std::string>{"https://a.example", "http://[::1]:8080", "http://b.example:80"}));
    // An entry must be just scheme, host and optional port. Even a bare trailing slash fails, as
    // do other schemes, a missing host, ports outside 1 to 65535, spaces, and brackets without an
    // IPv6 address. "*" is refused too, so the list cannot be opened to every origin.
    for (const char* bad :
         {"https://a.example/", "ftp://a.example", "https://", "*", "null", "https://a.example:0",
          "https://a.example:99999", "https://a b", "https://a.example/path", "https://[xyz]"})
        EXPECT_FALSE(server::ApplySetting(s, "cors_origins", bad, error)) << bad;
    // An empty value is valid and leaves no origins, so the setting can be switched off again.
    ASSERT_TRUE(server::ApplySetting(s, "cors_origins", "", error));
    EXPECT_TRUE(s.corsOrigins.empty());
}

}  // namespace
}  // namespace servertest
