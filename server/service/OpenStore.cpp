/*
 * Picks the store by the URL's prefix and turns a StoreError from opening it into a null result
 * with the reason in `error`. Other exceptions pass through to the caller.
 */
#include "service/OpenStore.h"

#include "pgstore/PgStore.h"
#include "store/SqliteStore.h"

namespace server {

std::unique_ptr<Store> OpenStore(const std::string& url, std::string& error,
                                 const std::string& sqliteSynchronous) {
    try {
        if (url.rfind("sqlite:", 0) == 0) {
            // Skips the seven characters of the prefix: "sqlite:game.db" opens "game.db".
            const std::string path = url.substr(7);
            if (path.empty()) {
                error = "sqlite: needs a file path";
                return nullptr;
            }
            return std::make_unique<SqliteStore>(path, sqliteSynchronous);
        }
        if (url.rfind("postgresql://", 0) == 0 || url.rfind("postgres://", 0) == 0) {
            return OpenPgStore(url, error);
        }
        error = "db must be sqlite:PATH or postgresql://...";
    } catch (const StoreError& e) {
        error = e.what();
    }
    return nullptr;
}

}  // namespace server
