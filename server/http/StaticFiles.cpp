/*
 * Answers GET requests for files under one root folder, with an in-memory cache of their plain and
 * gzip bytes. Get() has SplitPath() check the path, opens it part by part, and compares the open
 * file's fstat data with the cached entry to decide whether to read it again. AcceptsGzip() and
 * the type table then choose between plain and compressed bytes, and the ETag built from the same
 * fstat data decides between 200 and 304. lock_ guards cache_ and cachedBytes_; replies share
 * ownership of the bytes, so an entry can be dropped while an answer still uses it.
 */
#include "http/StaticFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

namespace server {

namespace {

// A file larger than this is not served (the build's largest, the wasm, is a few megabytes).
constexpr std::size_t kMaxFileBytes = 64u << 20;
// The compressed and plain bytes kept in memory; past this the cache starts again.
constexpr std::size_t kMaxCachedBytes = 256u << 20;
// Smaller files gain nothing worth a compressed copy.
constexpr std::size_t kSmallestCompressed = 256;
// The file name counts as a part: "/a/" becomes "a/index.html", which is two.
constexpr std::size_t kMaxPathParts = 32;

struct Type {
    const char* extension;
    const char* type;
    bool compress;
};
// Extensions here must be lower case, since TypeEntry() lowers only the requested name's letters
// before comparing.
constexpr Type kTypes[] = {
    {"html", "text/html; charset=utf-8", true},
    {"js", "text/javascript; charset=utf-8", true},
    {"mjs", "text/javascript; charset=utf-8", true},
    {"css", "text/css; charset=utf-8", true},
    {"json", "application/json; charset=utf-8", true},
    {"webmanifest", "application/manifest+json; charset=utf-8", true},
    {"txt", "text/plain; charset=utf-8", true},
    {"svg", "image/svg+xml", true},
    {"wasm", "application/wasm", true},
    {"data", "application/octet-stream", true},
    {"ttf", "font/ttf", true},
    {"ico", "image/x-icon", true},
    {"wav", "audio/wav", true},
    {"png", "image/png", false},
    {"jpg", "image/jpeg", false},
    {"jpeg", "image/jpeg", false},
    {"webp", "image/webp", false},
    {"gif", "image/gif", false},
    {"woff2", "font/woff2", false},
    {"ogg", "audio/ogg", false},
    {"mp3", "audio/mpeg", false},
};

// Looks at what follows the last dot, ignoring ASCII case: "app.min.JS" gives "JS", which matches
// "js". A name with no dot, or with an extension not in the table, gives null, and callers fall
// back to octet-stream without compression.
const Type* TypeEntry(std::string_view name) {
    const size_t dot = name.rfind('.');
    if (dot == std::string_view::npos) return nullptr;
    const std::string_view ext = name.substr(dot + 1);
    for (const Type& t : kTypes) {
        const std::string_view e = t.extension;
        if (e.size() != ext.size()) continue;
        bool same = true;
        for (size_t i = 0; i < e.size() && same; ++i)
            same = e[i] == ((ext[i] >= 'A' && ext[i] <= 'Z') ? ext[i] - 'A' + 'a' : ext[i]);
        if (same) return &t;
    }
    return nullptr;
}

// gzip at the best compression: done once a file, kept while it stays the same.
std::shared_ptr<const std::string> Gzip(const std::string& in) {
    z_stream z{};
    // 15 is the largest window; adding 16 makes zlib write a gzip header and trailer instead of
    // its own.
    if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY) != Z_OK)
        return nullptr;
    // deflateBound gives the worst-case size, so the single deflate call below has room to finish.
    std::string out(deflateBound(&z, static_cast<uLong>(in.size())), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    // The narrowing is harmless because Get() refuses files over kMaxFileBytes (64 MiB), far below
    // what 32 bits hold.
    z.avail_in = static_cast<uInt>(in.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    const int r = deflate(&z, Z_FINISH);
    const size_t written = z.total_out;
    deflateEnd(&z);
    // Null makes Get() send the plain bytes instead.
    if (r != Z_STREAM_END) return nullptr;
    out.resize(written);
    return std::make_shared<const std::string>(std::move(out));
}

// Closes a descriptor when it goes out of scope.
struct Fd {
    int fd = -1;
    explicit Fd(int f) : fd(f) {}
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
    // A copy would close the same descriptor twice.
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
};

// Nanoseconds let two writes within one second count as different versions where the file system
// records them: 2 s and 5 ns give 2000000005.
std::int64_t MtimeNs(const struct stat& st) {
    return static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

}  // namespace

StaticFiles::StaticFiles(std::string root) : root_(std::move(root)) {}

bool StaticFiles::Usable() const {
    // Opened without O_NOFOLLOW, here and in Get(), so the root itself may be a link; the parts
    // below it may not.
    Fd dir(::open(root_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return dir.fd >= 0;
}

std::string StaticFiles::TypeOf(std::string_view name) {
    const Type* t = TypeEntry(name);
    return t ? t->type : "application/octet-stream";
}

bool StaticFiles::AcceptsGzip(std::string_view header) {
    // "gzip, deflate, br" or "gzip;q=0.8, *;q=0.1": gzip (or "*") with a weight that is not 0.
    bool star = false, gzip = false, gzipNamed = false;
    size_t start = 0;
    while (start < header.size()) {
        size_t end = header.find(',', start);
        if (end == std::string_view::npos) end = header.size();
        std::string_view item = header.substr(start, end - start);
        start = end + 1;
        const size_t semi = item.find(';');
        std::string_view name = item.substr(0, semi);
        while (!name.empty() && (name.front() == ' ' || name.front() == '\t')) name.remove_prefix(1);
        while (!name.empty() && (name.back() == ' ' || name.back() == '\t')) name.remove_suffix(1);
        bool zero = false;
        if (semi != std::string_view::npos) {
            std::string params(item.substr(semi + 1));
            std::string compact;
            for (char c : params)
                if (c != ' ' && c != '\t') compact += c;
            if (compact.rfind("q=", 0) == 0) {
                const std::string q = compact.substr(2);
                // A weight made up of just zeros and dots means refusal: "0" and "0.000" count as
                // zero, "0.5" does not because of its 5.
                zero = !q.empty() && q.find_first_not_of("0.") == std::string::npos;
            }
        }
        std::string lower;
        for (char c : name) lower += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        if (lower == "gzip" || lower == "x-gzip") {
            gzipNamed = true;
            gzip = !zero;
        } else if (lower == "*") {
            star = !zero;
        }
    }
    return gzipNamed ? gzip : star;
}

// Turns "/" into "index.html" and "/a/b.js" into "a/b.js". "//" fails, because the index name is
// added after the second slash and leaves an empty first part. `relative` stays empty on refusal.
bool StaticFiles::SplitPath(std::string_view path, std::string& relative) {
    relative.clear();
    if (path.empty() || path.front() != '/') return false;
    std::string rest(path.substr(1));
    // A folder's path (the root's too) serves the folder's index.html.
    if (rest.empty() || rest.back() == '/') rest += "index.html";
    size_t parts = 0;
    size_t start = 0;
    for (;;) {
        size_t end = rest.find('/', start);
        if (end == std::string::npos) end = rest.size();
        const std::string_view part = std::string_view(rest).substr(start, end - start);
        // Empty parts ("a//b"), ".", ".." and hidden names (".git", ".htaccess") are refused, and
        // so are the signs another system reads as a separator or an end.
        if (part.empty() || part.front() == '.' || part.size() > 255) return false;
        for (char c : part)
            if (c == '\\' || static_cast<unsigned char>(c) < 0x20) return false;
        if (++parts > kMaxPathParts) return false;
        if (end == rest.size()) break;
        start = end + 1;
    }
    relative = std::move(rest);
    return true;
}

StaticFiles::Reply StaticFiles::Get(std::string_view path, std::string_view acceptEncoding,
                                    std::string_view ifNoneMatch) {
    // Status starts at 404, so each early return below answers "not found", whatever the cause.
    Reply reply;
    std::string relative;
    if (!SplitPath(path, relative)) return reply;

    // From the root down, one part at a time, never through a link.
    Fd root(::open(root_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (root.fd < 0) return reply;
    int at = root.fd;
    // Keeps each folder's descriptor open until the return, since `at` is a bare number that the
    // next openat depends on.
    std::vector<std::unique_ptr<Fd>> folders;
    size_t start = 0;
    for (;;) {
        const size_t slash = relative.find('/', start);
        if (slash == std::string::npos) break;
        const std::string part = relative.substr(start, slash - start);
        auto next =
            std::make_unique<Fd>(::openat(at, part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (next->fd < 0) return reply;
        at = next->fd;
        folders.push_back(std::move(next));
        start = slash + 1;
    }
    const std::string name = relative.substr(start);
    // O_NONBLOCK keeps the open from hanging on a named pipe with no writer; the S_ISREG check
    // then refuses it.
    Fd file(::openat(at, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (file.fd < 0) return reply;
    struct stat st {};
    // Asks about the open descriptor rather than the path, so the checks hold for the very file
    // that is read, even if the name is replaced meanwhile.
    if (::fstat(file.fd, &st) != 0 || !S_ISREG(st.st_mode)) return reply;  // a folder is never listed
    if (static_cast<std::uint64_t>(st.st_size) > kMaxFileBytes) return reply;

    const Type* type = TypeEntry(name);
    reply.type = type ? type->type : "application/octet-stream";
    const bool compress = type && type->compress && AcceptsGzip(acceptEncoding) &&
                          static_cast<std::size_t>(st.st_size) >= kSmallestCompressed;

    // Held through the lookup and any read from disk, so two requests for the same new file do not
    // both load it.
    std::unique_lock guard(lock_);
    auto it = cache_.find(relative);
    // All four values must match. A file replaced by renaming another over it usually shows as a
    // new inode, an edit in place as a new size or time.
    const bool current = it != cache_.end() && it->second.device == static_cast<std::uint64_t>(st.st_dev) &&
                         it->second.inode == static_cast<std::uint64_t>(st.st_ino) &&
                         it->second.size == static_cast<std::uint64_t>(st.st_size) &&
                         it->second.mtimeNs == MtimeNs(st);
    if (!current) {
        std::string bytes(static_cast<std::size_t>(st.st_size), '\0');
        size_t got = 0;
        // pread may return less than asked, so it goes on from `got`; a signal only repeats the
        // call.
        while (got < bytes.size()) {
            const ssize_t n =
                ::pread(file.fd, bytes.data() + got, bytes.size() - got, static_cast<off_t>(got));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            got += static_cast<size_t>(n);
        }
        // The file shrank or failed to read after fstat. Nothing is cached, and the status is
        // still 404.
        if (got != bytes.size()) return reply;
        if (it != cache_.end()) {
            // cachedBytes_ has to fall by both copies before the entry goes, or the total would
            // drift upwards and empty the cache too early.
            cachedBytes_ -= it->second.raw->size() + (it->second.gzip ? it->second.gzip->size() : 0);
            cache_.erase(it);
        }
        if (cachedBytes_ + bytes.size() > kMaxCachedBytes) {
            // Rare (a folder far larger than a build): the cache starts again.
            cache_.clear();
            // `it` may be dangling after the clear or the erase above; it is set again by the
            // emplace below.
            cachedBytes_ = 0;
        }
        Entry fresh{static_cast<std::uint64_t>(st.st_dev),
                    static_cast<std::uint64_t>(st.st_ino),
                    static_cast<std::uint64_t>(st.st_size),
                    MtimeNs(st),
                    std::make_shared<const std::string>(std::move(bytes)),
                    nullptr};
        cachedBytes_ += fresh.raw->size();
        it = cache_.emplace(relative, std::move(fresh)).first;
    }
    // These copies keep the bytes alive once the lock is released, even if another request erases
    // the entry.
    std::shared_ptr<const std::string> raw = it->second.raw, packed = it->second.gzip;
    if (compress && !packed) {
        // Compressed once, outside the lock: other files go out meanwhile.
        guard.unlock();
        // Two requests may compress the same file at once; the first to take the lock again stores
        // its result, and the other just sends its own.
        packed = Gzip(*raw);
        guard.lock();
        // The map may have changed while unlocked, so the old iterator cannot be used. The same
        // `raw` pointer shows that the entry still holds the bytes that were compressed; otherwise
        // the result serves this reply alone.
        it = cache_.find(relative);
        if (packed && it != cache_.end() && it->second.raw == raw && !it->second.gzip) {
            it->second.gzip = packed;
            cachedBytes_ += packed->size();
        }
    }
    guard.unlock();
    // False when the client does not accept gzip, even if a compressed copy is cached, and when
    // Gzip() failed.
    reply.gzip = compress && packed;
    reply.bytes = reply.gzip ? packed : raw;
    // Inode 12, size 300 and time 5 give "12-300-5", or "12-300-5-gz" when compressed, quotes
    // included. The suffix keeps a client's plain copy from being confirmed as the compressed one.
    reply.etag = "\"" + std::to_string(st.st_ino) + "-" + std::to_string(st.st_size) + "-" +
                 std::to_string(MtimeNs(st)) + (reply.gzip ? "-gz" : "") + "\"";
    // If-None-Match: one tag or a list; a match (or "*") means the client has these bytes.
    size_t from = 0;
    while (from < ifNoneMatch.size()) {
        size_t end = ifNoneMatch.find(',', from);
        if (end == std::string_view::npos) end = ifNoneMatch.size();
        std::string_view tag = ifNoneMatch.substr(from, end - from);
        from = end + 1;
        while (!tag.empty() && tag.front() == ' ') tag.remove_prefix(1);
        while (!tag.empty() && tag.back() == ' ') tag.remove_suffix(1);
        // If-None-Match uses weak comparison, so W/"x" matches "x".
        if (tag.rfind("W/", 0) == 0) tag.remove_prefix(2);
        if (tag == reply.etag || tag == "*") {
            // Bytes, type and etag stay filled in, so the status alone tells the caller that no
            // body is needed.
            reply.status = 304;
            return reply;
        }
    }
    reply.status = 200;
    return reply;
}

}  // namespace server
