#pragma once
// The store that the settings name: SQLite for one process, PostgreSQL for several. The choice
// lives here, above both stores, so that neither store needs the other.
#include <memory>
#include <string>

#include "store/Store.h"

namespace server {

// Opens "sqlite:PATH" or "postgresql://..." and brings its schema up to date. On failure gives
// nothing and says why in `error`.
std::unique_ptr<Store> OpenStore(const std::string& url, std::string& error,
                                 const std::string& sqliteSynchronous = "FULL");

}  // namespace server
