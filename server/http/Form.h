#pragma once
// The body of a script request: application/x-www-form-urlencoded.
#include <string_view>

#include "service/Service.h"

namespace server {

// Decodes an application/x-www-form-urlencoded body. Gives false on a broken %-escape.
bool ParseForm(std::string_view body, Form& form);
// Decodes %-escapes of a request path ('+' stays '+'). Gives false on a broken escape.
bool DecodePath(std::string_view path, std::string& out);

}  // namespace server
