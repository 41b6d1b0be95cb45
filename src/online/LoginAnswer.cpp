#include "online/LoginAnswer.h"

#include <nlohmann/json.hpp>

#include "online/protocol/Protocol.h"

namespace online {
namespace {

bool Contains(std::string_view body, std::string_view word) {
    return body.find(word) != std::string_view::npos;
}

// The session token of a successful login answer, when it is an object carrying one.
std::string TokenOf(std::string_view body) {
    const nlohmann::json doc = nlohmann::json::parse(body, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return {};
    auto it = doc.find(std::string(protocol::kTokenMember));
    if (it == doc.end() || !it->is_string()) return {};
    std::string token = it->get<std::string>();
    return protocol::IsToken(token) ? token : std::string();
}

}  // namespace

LoginAnswer LoginAnswer::Read(std::string_view body) {
    LoginAnswer answer;
    // A new player's answer is checked first: it is the one that sends the saved scores up.
    const bool registered = Contains(body, protocol::kEnterRegister);
    if (registered || Contains(body, protocol::kEnterLogIn)) {
        answer.result = registered ? Result::Registered : Result::LoggedIn;
        answer.token = TokenOf(body);
    } else if (Contains(body, protocol::kError)) {
        answer.result = Result::ServerError;
    } else if (Contains(body, protocol::kBadPass)) {
        answer.result = Result::BadPassword;
    }
    return answer;
}

}  // namespace online
