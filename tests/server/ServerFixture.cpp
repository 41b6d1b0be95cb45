/*
 * Posts the login form to the in-process server and returns the token from its JSON reply.
 */
#include "ServerFixture.h"

#include <nlohmann/json.hpp>

#include "online/protocol/Protocol.h"

namespace servertest {

std::string Server::SignUp(const std::string& name, const std::string& pass) const {
    const Reply r = Post(std::string(protocol::kLogin), {{"NAME", name}, {"PASS", pass}});
    const auto j = nlohmann::json::parse(r.body, nullptr, false);
    // Parsing without exceptions turns malformed JSON into a non-object, so it lands here too.
    if (r.status != 200 || !j.is_object() || !j.contains("token") || !j["token"].is_string()) {
        ADD_FAILURE() << "sign-up of " << name << " failed: " << r.status << " " << r.body;
        return {};
    }
    return j["token"].get<std::string>();
}

}  // namespace servertest
