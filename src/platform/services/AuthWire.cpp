/*
 * Translates between the sign-in structures and the JSON bodies that carry them, for both ends of
 * the exchange. A request leaves through WriteAuthRequest and is rebuilt by ReadAuthRequest; the
 * reply leaves through WriteAuthAnswer or WriteAuthError and is read by ReadAuthAnswer. Both
 * readers start with ParseObject, which bounds size and depth and insists on an object. Requests
 * are read leniently, a missing member becoming empty, while a bad user, token or lifetime refuses
 * a whole answer. Nothing is kept between calls.
 */
#include "platform/services/AuthWire.h"

#include "platform/json/BoundedParse.h"
#include "platform/services/AuthError.h"
#include "platform/services/IdToken.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>
#include <utility>

namespace platform::services {

namespace {

// Searched in both directions, so the paths must stay unique.
constexpr std::array<std::pair<AuthOperation, std::string_view>, 10> PATHS{{
    {AuthOperation::SIGN_UP_ANONYMOUSLY, "/signUp"},
    {AuthOperation::SIGN_IN_WITH_CREDENTIAL, "/signInWithCredential"},
    {AuthOperation::SIGN_IN_WITH_PASSWORD, "/signInWithPassword"},
    {AuthOperation::LINK, "/link"},
    {AuthOperation::UNLINK, "/unlink"},
    {AuthOperation::UPDATE_PROFILE, "/update"},
    {AuthOperation::UPDATE_EMAIL, "/updateEmail"},
    {AuthOperation::LOOKUP, "/lookup"},
    {AuthOperation::DELETE, "/delete"},
    {AuthOperation::REFRESH_TOKEN, "/token"},
}};

std::string Dump(const nlohmann::json& value)
{
    // Invalid UTF-8 is written as the replacement character; the library's default handler would
    // throw on it.
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// A missing member and one of another type both read as empty, so a wrong type never makes get
// throw.
std::string Text(const nlohmann::json& object, const char* member)
{
    const auto found = object.find(member);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// Keeps absent apart from empty: in a profile change a missing displayName means no change was
// sent, while "" is a value like any other.
std::optional<std::string> OptionalText(const nlohmann::json& object, const char* member)
{
    const auto found = object.find(member);
    if (found != object.end() && found->is_string()) {
        return found->get<std::string>();
    }
    return std::nullopt;
}

bool IsUid(std::string_view uid)
{
    // The cast is needed because isalnum is undefined for negative values, which bytes above 127
    // become where char is signed.
    return !uid.empty() && uid.size() <= MAX_UID_BYTES && std::all_of(uid.begin(), uid.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '_';
    });
}

// The characters of a bearer token (RFC 6750): it travels in a request header as it is.
bool IsToken(std::string_view token)
{
    if (token.size() > IdToken::MAX_TOKEN_BYTES) {
        return false;
    }
    // Padding may stand only at the end: "ab==" is checked as "ab" and passes, "a=b" fails at the
    // '=', and "==" leaves nothing and is refused.
    std::string_view body = token;
    while (!body.empty() && body.back() == '=') {
        body.remove_suffix(1);
    }
    return !body.empty() && std::all_of(body.begin(), body.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '.' || c == '_' || c == '~'
            || c == '+' || c == '/';
    });
}

// Seconds of an ID token's life, as a JSON integer or a text of decimal digits.
std::optional<std::int64_t> LifetimeSeconds(const nlohmann::json& value)
{
    std::int64_t seconds = 0;
    if (value.is_number_integer()) {
        // Above the signed range it wraps below zero, and is refused with the negative ones.
        seconds = value.get<std::int64_t>();
    } else if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        // The parse stops at the first character that is no digit, so "3600" passes while "3600s"
        // leaves end short of the text's end. Too many digits come back as an error, not as a
        // wrapped number.
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
        if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
            return std::nullopt;
        }
    } else {
        // A JSON 3600.0 is a floating-point number, not an integer, and is refused here too.
        return std::nullopt;
    }
    if (seconds < 1 || seconds > MAX_ID_TOKEN_SECONDS) {
        return std::nullopt;
    }
    return seconds;
}

platform::Result<nlohmann::json> ParseObject(std::string_view body)
{
    // The limits are positional, depth before bytes; both constants are std::size_t, so the
    // compiler would not notice a swap.
    auto parsed = platform::json::ParseBounded(body, {MAX_AUTH_ANSWER_DEPTH, MAX_AUTH_ANSWER_BYTES});
    if (!parsed) {
        return AuthFailure(AuthErrorCode::FAILURE, "unreadable answer: " + parsed.GetError().message);
    }
    if (!parsed->is_object()) {
        return AuthFailure(AuthErrorCode::FAILURE, "answer is not a JSON object");
    }
    return std::move(parsed).Value();
}

} // namespace

std::string_view AuthOperationPath(AuthOperation operation)
{
    for (const auto& [known, path] : PATHS) {
        if (known == operation) {
            return path;
        }
    }
    // Each enumerator has a row, so only a value cast from outside the enumeration gets here.
    return "/lookup";
}

std::optional<AuthOperation> AuthOperationFromPath(std::string_view path)
{
    for (const auto& [operation, known] : PATHS) {
        if (known == path) {
            return operation;
        }
    }
    return std::nullopt;
}

nlohmann::json UserToJson(const CloudUser& user)
{
    nlohmann::json providers = nlohmann::json::array();
    for (const auto& provider : user.providers) {
        // The doubled braces make an object with one key; a single pair would become an array of
        // two strings.
        providers.push_back({{"providerId", provider.providerId}});
    }
    nlohmann::json json = {{"uid", user.uid}, {"anonymous", user.isAnonymous}, {"displayName", user.displayName},
        {"email", user.email}, {"providers", std::move(providers)}};
    // Left out when unset, so that OptionalText reads it back as unset and not as an empty
    // address.
    if (user.photoUrl) {
        json["photoUrl"] = *user.photoUrl;
    }
    return json;
}

// Only the uid decides whether there is a user. Other members of a wrong type fall back to empty,
// unset or false, and a provider entry without an id is skipped while the rest are kept.
std::optional<CloudUser> UserFromJson(const nlohmann::json& value)
{
    if (!value.is_object()) {
        return std::nullopt;
    }
    CloudUser user;
    user.uid = Text(value, "uid");
    if (!IsUid(user.uid)) {
        return std::nullopt;
    }
    const auto anonymous = value.find("anonymous");
    user.isAnonymous = anonymous != value.end() && anonymous->is_boolean() && anonymous->get<bool>();
    user.displayName = Text(value, "displayName");
    user.email = Text(value, "email");
    user.photoUrl = OptionalText(value, "photoUrl");
    if (const auto providers = value.find("providers"); providers != value.end() && providers->is_array()) {
        for (const auto& provider : *providers) {
            if (provider.is_object() && !Text(provider, "providerId").empty()) {
                user.providers.push_back({Text(provider, "providerId")});
            }
        }
    }
    return user;
}

std::string WriteAuthRequest(const AuthRequest& request)
{
    nlohmann::json body = nlohmann::json::object();
    // With no default label, compilers can warn about a new operation that has no case.
    switch (request.operation) {
    case AuthOperation::SIGN_UP_ANONYMOUSLY:
        break;
    case AuthOperation::SIGN_IN_WITH_CREDENTIAL:
    case AuthOperation::LINK:
        body["providerId"] = request.credential.providerId;
        body["subject"] = request.credential.subject;
        body["secret"] = request.credential.secret;
        body["email"] = request.credential.email;
        break;
    case AuthOperation::SIGN_IN_WITH_PASSWORD:
        body["email"] = request.email;
        body["password"] = request.password;
        break;
    case AuthOperation::UNLINK:
        body["providerId"] = request.providerId;
        break;
    case AuthOperation::UPDATE_PROFILE:
        if (request.profile.displayName) {
            body["displayName"] = *request.profile.displayName;
        }
        if (request.profile.photoUrl) {
            body["photoUrl"] = *request.profile.photoUrl;
        }
        break;
    case AuthOperation::UPDATE_EMAIL:
        body["email"] = request.email;
        break;
    case AuthOperation::LOOKUP:
    case AuthOperation::DELETE:
        break;
    case AuthOperation::REFRESH_TOKEN:
        body["refreshToken"] = request.refreshToken;
        break;
    }
    // The exceptions are listed, not the rule: a newly added operation sends the ID token unless
    // it is named here.
    if (request.operation != AuthOperation::SIGN_UP_ANONYMOUSLY && request.operation != AuthOperation::REFRESH_TOKEN
        && request.operation != AuthOperation::SIGN_IN_WITH_CREDENTIAL
        && request.operation != AuthOperation::SIGN_IN_WITH_PASSWORD) {
        body["idToken"] = request.idToken;
    }
    return Dump(body);
}

platform::Result<AuthRequest> ReadAuthRequest(AuthOperation operation, std::string_view body)
{
    auto parsed = ParseObject(body);
    if (!parsed) {
        // ParseObject reports FAILURE, which suits an unreadable answer; an unreadable request is
        // the sender's mistake, so only the message is kept.
        return AuthFailure(AuthErrorCode::INVALID_ARGUMENT, parsed.GetError().message);
    }
    const nlohmann::json& json = *parsed;
    AuthRequest request;
    request.operation = operation;
    request.idToken = Text(json, "idToken");
    request.refreshToken = Text(json, "refreshToken");
    // The e-mail and provider id are each read into two places, since LINK sends them as parts of
    // a credential while UPDATE_EMAIL and UNLINK send them alone.
    request.credential = {Text(json, "providerId"), Text(json, "subject"), Text(json, "secret"), Text(json, "email")};
    request.email = Text(json, "email");
    request.password = Text(json, "password");
    request.providerId = Text(json, "providerId");
    request.profile = {OptionalText(json, "displayName"), OptionalText(json, "photoUrl")};
    return request;
}

std::string WriteAuthAnswer(const AuthAnswer& answer)
{
    nlohmann::json body = nlohmann::json::object();
    if (answer.user) {
        body["user"] = UserToJson(*answer.user);
    }
    // The ID token decides for all three members: without it a changed user goes out alone, and a
    // deletion as an empty object.
    if (!answer.idToken.empty()) {
        body["idToken"] = answer.idToken;
        body["refreshToken"] = answer.refreshToken;
        body["expiresIn"] = answer.expiresInSeconds;
    }
    return Dump(body);
}

std::string WriteAuthError(const platform::Error& error)
{
    const auto code = AuthErrorCodeOf(error).value_or(AuthErrorCode::FAILURE);
    return Dump({{"error", {{"code", AuthErrorCodeName(code)}, {"message", error.message}}}});
}

platform::Result<AuthAnswer> ReadAuthAnswer(long status, std::string_view body)
{
    // Parsed before the status is looked at, because a refusal has a JSON body as well. With
    // another status a body that does not parse is no error of its own: an HTML page sent with 502
    // is reported as HTTP 502.
    auto parsed = ParseObject(body);
    if (status != 200) {
        // The service's own refusal names its code; anything else is a failure of the server.
        if (parsed) {
            if (const auto error = parsed->find("error"); error != parsed->end() && error->is_object()) {
                // An error object without a code gives an empty name, which reads as FAILURE.
                return AuthFailure(AuthErrorCodeFromName(Text(*error, "code")), Text(*error, "message"));
            }
        }
        return AuthFailure(AuthErrorCode::FAILURE, "the sign-in service answered HTTP " + std::to_string(status));
    }
    if (!parsed) {
        return parsed.GetError();
    }
    const nlohmann::json& json = *parsed;
    AuthAnswer answer;
    // A missing user is allowed, as after a deletion, but one that is present must be readable:
    // even a null refuses the answer.
    if (const auto user = json.find("user"); user != json.end()) {
        answer.user = UserFromJson(*user);
        if (!answer.user) {
            return AuthFailure(AuthErrorCode::FAILURE, "answer with an unreadable user");
        }
    }
    answer.idToken = Text(json, "idToken");
    answer.refreshToken = Text(json, "refreshToken");
    // Empty tokens pass, since a changed user comes without any; CloudAuth::ApplySession insists
    // on both where a session is expected.
    for (const std::string* token : {&answer.idToken, &answer.refreshToken}) {
        if (!token->empty() && !IsToken(*token)) {
            return AuthFailure(AuthErrorCode::FAILURE, "answer with a token that is not a token");
        }
    }
    if (!answer.idToken.empty()) {
        const auto expires = json.find("expiresIn");
        const auto seconds = expires != json.end() ? LifetimeSeconds(*expires) : std::nullopt;
        if (!seconds) {
            return AuthFailure(AuthErrorCode::FAILURE, "answer with no readable token lifetime");
        }
        answer.expiresInSeconds = *seconds;
    }
    return answer;
}

} // namespace platform::services
