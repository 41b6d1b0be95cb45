#pragma once
// How the league panel reads the server's answer to its login form. The answer's words are
// searched in the raw body, as the server has always sent them; a session token comes only with
// a successful answer, and only as a JSON object's "token" member that looks like one.
#include <string>
#include <string_view>

namespace online {

struct LoginAnswer {
    enum class Result { Registered, LoggedIn, ServerError, BadPassword, NameTaken };
    Result result = Result::NameTaken;
    std::string token;  // empty unless signed in with a well-formed token

    bool SignedIn() const { return result == Result::Registered || result == Result::LoggedIn; }

    // Any body reads as one of the results: what the panel cannot recognise shows "name taken".
    static LoginAnswer Read(std::string_view body);
};

}  // namespace online
