#pragma once
// The game's web build served from one folder (the web_root setting), so that the page and the
// scripts it calls share one origin. Only regular files inside the folder are served: a path
// with an empty, "." or ".." part, a hidden name, a backslash or a NUL is refused, and no link
// is followed on the way (each part is opened without following links, from the folder down),
// so nothing outside the folder is reachable. A folder's path serves its index.html; no folder
// is ever listed. Files go out with their type, and gzip-compressed where the client accepts it
// and the type gains from it; the compressed bytes are kept until the file changes.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace server {

class StaticFiles {
  public:
    explicit StaticFiles(std::string root);

    // True when the root is a folder that can be opened.
    bool Usable() const;

    struct Reply {
        int status = 404;  // 200, 304 (not modified), 404
        std::shared_ptr<const std::string> bytes;
        std::string type;
        bool gzip = false;
        std::string etag;
    };
    // The answer to a GET of PATH (already percent-decoded, starting with '/'). `acceptEncoding`
    // and `ifNoneMatch` are the request's headers of those names.
    Reply Get(std::string_view path, std::string_view acceptEncoding, std::string_view ifNoneMatch);

    // The type a file's name gets ("application/wasm" for NAME.wasm); octet-stream if unknown.
    static std::string TypeOf(std::string_view name);
    // Whether Accept-Encoding lets the answer be gzip-compressed.
    static bool AcceptsGzip(std::string_view acceptEncoding);
    // The parts of a request path below the root, or false when it must be refused.
    static bool SplitPath(std::string_view path, std::string& relative);

  private:
    struct Entry {
        std::uint64_t device = 0, inode = 0, size = 0;
        std::int64_t mtimeNs = 0;
        std::shared_ptr<const std::string> raw, gzip;
    };

    std::string root_;
    std::mutex lock_;
    std::map<std::string, Entry> cache_;
    std::size_t cachedBytes_ = 0;
};

}  // namespace server
