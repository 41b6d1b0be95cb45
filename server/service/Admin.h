#pragma once
// The content commands ("sangar-server admin ..."). Content never comes in over HTTP; every
// field is checked by the same rules the service relies on before anything is written.
#include <iosfwd>
#include <string>
#include <vector>

#include "store/Store.h"

namespace server {

// `args` are the words after "admin" and its options, e.g. {"vows", "add", "title=..."}.
// Returns the process exit status: 0 done, 1 refused (the reason on `err`), 2 usage.
int RunAdmin(Store& store, const std::vector<std::string>& args, Millis now, std::ostream& out,
             std::ostream& err);
extern const char* const kAdminUsage;

}  // namespace server
