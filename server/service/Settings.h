#pragma once
// The server's settings: defaults here, then a "key = value" file, then command-line flags.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace server {

// A token bucket's size and the time it takes to refill from empty.
struct Limit {
    int count = 0;
    int64_t windowSeconds = 0;
};

struct Settings {
    std::string listen = "127.0.0.1:8787";
    std::string portFile;
    std::string basePath = "/";
    std::string db = "sqlite:sangar-server.db";
    std::string sqliteSynchronous = "FULL";
    int minClientVersion = 0;
    int leaderboardSize = 100;
    int rankCacheMs = 1000;
    // Argon2id cost: by default 19 MiB and two passes (about 14 ms a hash on one core), the
    // smallest cost commonly recommended for Argon2id, on a par with bcrypt at cost 10.
    uint64_t argon2Ops = 2;
    uint64_t argon2MemKib = 19 * 1024;
    int hashWorkers = 0;  // 0: one per core
    int hashWaitMs = 2000;
    int threads = 0;    // the store's read workers; 0: two per core, at least four
    int ioThreads = 0;  // threads serving the connections; 0: one per two cores, 1 to 8
    bool rateLimits = true;
    Limit loginPerIp{10, 300};
    Limit loginPerName{10, 300};
    Limit registerPerIp{5, 3600};
    Limit viewPerIp{120, 3600};
    Limit vowPerIp{30, 3600};
    Limit scorePerUser{600, 3600};
    Limit readsPerIp{600, 60};
    int sessionDays = 180;
    bool requireToken = true;
    std::vector<std::string> trustedProxies;
    std::string imageDir;
    // The folder of the game's web build, served at the root so the page and the scripts share
    // one origin; empty: none.
    std::string webRoot;
    // Origins of pages elsewhere that may call the scripts ("https://game.example.org"); a
    // browser's request from any other origin but the server's own is refused.
    std::vector<std::string> corsOrigins;
    std::string publicUrl;  // empty: http://<listen address>/
    std::string tlsCert, tlsKey;
    // A whole request (head and body) must arrive within this of the connection being ready for
    // it (accepted, or done with its previous answer); an answer must be taken within the other.
    int readTimeoutSeconds = 5;
    int writeTimeoutSeconds = 5;
    size_t payloadMaxBytes = 8 * 1024;
    int maxConnections = 10000;
    // Connections from one address (trusted proxies excepted); a carrier's shared address can
    // carry many players, so this only stops one client from taking them all.
    int maxConnectionsPerIp = 1000;
    // On SIGTERM the requests already begun are answered within this, then the server exits.
    int drainSeconds = 10;
    bool seedDemo = false;
};

// Sets one key from its text; false with `error` for an unknown key or a bad value.
bool ApplySetting(Settings& s, const std::string& key, const std::string& value, std::string& error);
// Reads a settings file: "key = value" lines, '#' comments and blank lines ignored. Errors name
// the line.
bool LoadSettingsFile(Settings& s, const std::string& path, std::string& error);
// An origin as browsers send it, lower-cased: "http" or "https", "://", a host and an optional
// port, nothing after; nullopt for anything else.
std::optional<std::string> NormaliseOrigin(const std::string& text);

}  // namespace server
