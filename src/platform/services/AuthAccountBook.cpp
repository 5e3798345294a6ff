/*
 * Plays the server side of an account service in memory: it signs users in, issues and checks ID
 * tokens, and changes accounts on request. A request enters through Handle, which may answer with
 * a set failure, and then either signs in or first resolves its ID token to an account. Successful
 * sign-ins and links end in Session, which issues both tokens and stores a hash of the refresh
 * token. One key signs the tokens and goes into the password hashes, so it has to be saved and
 * loaded together with the accounts.
 */
#include "platform/services/AuthAccountBook.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

namespace platform::services {

namespace {

// An account keeps the proofs of this many recent sign-ins; older refresh tokens stop working.
constexpr std::size_t KEPT_REFRESH_TOKENS = 8;

// Yields the bare error, which converts to whichever Result type the calling function returns.
platform::Error Fail(AuthErrorCode code, std::string message)
{
    return AuthFailure(code, std::move(message));
}

// A missing member and one of another type both read as empty text instead of throwing, so callers
// that require a member test for emptiness.
std::string Text(const nlohmann::json& object, const char* member)
{
    const auto found = object.find(member);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// Anything but a JSON true counts as false, including a missing member, a number or the text
// "true".
bool Flag(const nlohmann::json& object, const char* member)
{
    const auto found = object.find(member);
    return found != object.end() && found->is_boolean() && found->get<bool>();
}

// A rough shape test: the first @ needs at least one character on each side. "a@b" passes, while
// "@b" and "a@" do not.
bool LooksLikeEmail(std::string_view email)
{
    const auto at = email.find('@');
    return at != std::string_view::npos && at > 0 && at + 1 < email.size();
}

// The e-mail is left out of this test, as a provider may supply none; paths that need one check it
// themselves.
bool ValidCredential(const AuthCredential& credential)
{
    return !credential.providerId.empty() && !credential.subject.empty() && !credential.secret.empty();
}

} // namespace

AuthAccountBook::AuthAccountBook(std::string issuer, std::string signingKey, Clock clock)
    : issuer(std::move(issuer)), key(std::move(signingKey)), clock(std::move(clock))
{}

// A set failure stays in force for each request of that operation until it is cleared with an
// empty code.
void AuthAccountBook::SetFailure(AuthOperation operation, std::optional<AuthErrorCode> code)
{
    if (code) {
        failures[operation] = *code;
    } else {
        failures.erase(operation);
    }
}

platform::Result<AuthAnswer> AuthAccountBook::Handle(const AuthRequest& request)
{
    // Looked up before any work, so a request made to fail leaves the accounts unchanged.
    if (const auto failure = failures.find(request.operation); failure != failures.end()) {
        return Fail(failure->second, "made to fail with " + std::string(AuthErrorCodeName(failure->second)));
    }
    return HandleUnchecked(request);
}

platform::Result<AuthAnswer> AuthAccountBook::HandleUnchecked(const AuthRequest& request)
{
    // The first switch holds the operations that need no ID token, since their callers have no
    // valid session yet. The rest fall through to the token check, and so does an unknown
    // operation, which is refused only after it.
    switch (request.operation) {
    case AuthOperation::SIGN_UP_ANONYMOUSLY:
        return Session(NewAccount(true));
    case AuthOperation::SIGN_IN_WITH_CREDENTIAL:
        return SignInWithCredential(request.credential);
    case AuthOperation::SIGN_IN_WITH_PASSWORD:
        return SignInWithPassword(request.email, request.password);
    case AuthOperation::REFRESH_TOKEN: {
        const std::string hash = IdToken::Sha256Hex(request.refreshToken);
        for (auto& account : accounts) {
            // Accounts hold hashes rather than the tokens themselves, so the hash of the request's
            // token is compared. An empty token is refused outright.
            if (!request.refreshToken.empty()
                && std::find(account.refreshHashes.begin(), account.refreshHashes.end(), hash)
                    != account.refreshHashes.end()) {
                if (account.disabled) {
                    return Fail(AuthErrorCode::USER_DISABLED, "the account is disabled");
                }
                const std::int64_t now = clock();
                AuthAnswer answer;
                answer.user = UserOf(account);
                // The claims are built from the account as it is now, so a user who has linked a
                // provider since signing in gets a token that no longer says anonymous.
                answer.idToken = IdToken::Sign(
                    {issuer, account.uid, account.anonymous, now, now + IdToken::LIFETIME.count()}, key);
                // The same refresh token goes back to the caller. Unlike Session, this adds no
                // hash and so pushes no other sign-in out of the list.
                answer.refreshToken = request.refreshToken;
                answer.expiresInSeconds = IdToken::LIFETIME.count();
                return answer;
            }
        }
        return Fail(AuthErrorCode::INVALID_USER_TOKEN, "unknown refresh token");
    }
    default:
        break;
    }

    auto found = AccountOfToken(request.idToken);
    if (!found) {
        return found.GetError();
    }
    // The first star opens the Result, the second follows the pointer. The reference leads into
    // accounts, so it must not be used after an account is added or erased.
    Account& account = **found;
    switch (request.operation) {
    case AuthOperation::LINK:
        return Link(account, request.credential);
    case AuthOperation::UNLINK:
        return Unlink(account, request.providerId);
    case AuthOperation::UPDATE_PROFILE:
        // An unset field means no change. An empty display name is stored as given, whereas an
        // empty photo URL removes the photo.
        if (request.profile.displayName) {
            account.displayName = *request.profile.displayName;
        }
        if (request.profile.photoUrl) {
            account.photoUrl = request.profile.photoUrl->empty() ? std::nullopt : request.profile.photoUrl;
        }
        // The empty tokens and zero lifetime mean that no new session was issued; the caller goes
        // on with the tokens it has.
        return AuthAnswer{UserOf(account), {}, {}, 0};
    case AuthOperation::UPDATE_EMAIL: {
        if (!LooksLikeEmail(request.email)) {
            return Fail(AuthErrorCode::INVALID_EMAIL, "not an e-mail address");
        }
        const Account* other = FindByEmail(request.email);
        // Finding the account itself is no conflict, so setting the e-mail it already has
        // succeeds.
        if (other != nullptr && other->uid != account.uid) {
            return Fail(AuthErrorCode::EMAIL_ALREADY_IN_USE, "another account has this e-mail");
        }
        account.email = request.email;
        return AuthAnswer{UserOf(account), {}, {}, 0};
    }
    case AuthOperation::LOOKUP:
        return AuthAnswer{UserOf(account), {}, {}, 0};
    case AuthOperation::DELETE: {
        // Copied first, because erasing shifts or destroys the very element that account refers to
        // while the predicate is still comparing.
        const std::string uid = account.uid;
        std::erase_if(accounts, [&uid](const Account& a) { return a.uid == uid; });
        return AuthAnswer{};
    }
    default:
        return Fail(AuthErrorCode::INVALID_ARGUMENT, "unknown operation");
    }
}

// A disabled account is reported only after the password has matched, so a caller with a wrong
// password gets WRONG_PASSWORD and does not learn of it.
platform::Result<AuthAnswer> AuthAccountBook::SignInWithPassword(const std::string& email, const std::string& password)
{
    if (!LooksLikeEmail(email)) {
        return Fail(AuthErrorCode::INVALID_EMAIL, "not an e-mail address");
    }
    Account* account = FindByEmail(email);
    // An account reached only through other providers has an empty hash. It is answered like an
    // unknown e-mail, before any hash is compared.
    if (account == nullptr || account->passwordHash.empty()) {
        return Fail(AuthErrorCode::USER_NOT_FOUND, "no account has this e-mail and a password");
    }
    if (account->passwordHash != PasswordHash(*account, password)) {
        return Fail(AuthErrorCode::WRONG_PASSWORD, "wrong password");
    }
    if (account->disabled) {
        return Fail(AuthErrorCode::USER_DISABLED, "the account is disabled");
    }
    return Session(*account);
}

platform::Result<AuthAnswer> AuthAccountBook::SignInWithCredential(const AuthCredential& credential)
{
    if (!ValidCredential(credential)) {
        return Fail(AuthErrorCode::INVALID_CREDENTIAL, "incomplete credential");
    }
    // Passwords are matched by e-mail and secret, and the subject is not used here. This path also
    // never creates an account, unlike the other providers below.
    if (credential.providerId == AuthCredential::PASSWORD) {
        return SignInWithPassword(credential.email, credential.secret);
    }
    if (Account* account = FindByProvider(credential.providerId, credential.subject)) {
        if (account->disabled) {
            return Fail(AuthErrorCode::USER_DISABLED, "the account is disabled");
        }
        return Session(*account);
    }
    // An e-mail already in use is not taken as proof that both belong to the same person, so the
    // accounts are not merged. The owner can sign in the earlier way and link the new provider.
    if (!credential.email.empty() && FindByEmail(credential.email) != nullptr) {
        return Fail(AuthErrorCode::ACCOUNT_EXISTS_WITH_DIFFERENT_CREDENTIALS,
            "an account with this e-mail exists under other credentials");
    }
    // Created only after each check has passed, so a refused credential leaves no account behind.
    Account& account = NewAccount(false);
    account.email = credential.email;
    account.providers.push_back({credential.providerId, credential.subject});
    return Session(account);
}

// Returns a pointer into accounts rather than a copy, so that callers can change the account.
// Disabled accounts are stopped here, which covers each operation that needs an ID token.
platform::Result<AuthAccountBook::Account*> AuthAccountBook::AccountOfToken(const std::string& idToken)
{
    // Checked without the clock first, so an expired token is told from a forged one.
    const auto claims = IdToken::Verify(idToken, key, std::numeric_limits<std::int64_t>::min());
    if (!claims || claims->issuer != issuer) {
        return Fail(AuthErrorCode::INVALID_USER_TOKEN, "invalid ID token");
    }
    // The expiry second itself is already too late: a token that expires at 1000 is refused at
    // 1000 and accepted at 999.
    if (clock() >= claims->expiresAt) {
        return Fail(AuthErrorCode::USER_TOKEN_EXPIRED, "the ID token has expired");
    }
    for (auto& account : accounts) {
        if (account.uid == claims->uid) {
            if (account.disabled) {
                return Fail(AuthErrorCode::USER_DISABLED, "the account is disabled");
            }
            return &account;
        }
    }
    // Reached by a genuine token whose account has been deleted since it was issued.
    return Fail(AuthErrorCode::USER_NOT_FOUND, "no such account");
}

// Adds a way to sign in while the uid stays the same, which is how an anonymous account becomes a
// lasting one. The checks come before the first change, so a refused link leaves the account as it
// was.
platform::Result<AuthAnswer> AuthAccountBook::Link(Account& account, const AuthCredential& credential)
{
    if (!ValidCredential(credential)) {
        return Fail(AuthErrorCode::INVALID_CREDENTIAL, "incomplete credential");
    }
    for (const auto& provider : account.providers) {
        // One identity per provider: a second subject from the same provider is refused, and the
        // first must be unlinked before it can be replaced.
        if (provider.providerId == credential.providerId) {
            return Fail(AuthErrorCode::PROVIDER_ALREADY_LINKED, "the account already has this provider");
        }
    }
    if (credential.providerId == AuthCredential::PASSWORD) {
        if (!LooksLikeEmail(credential.email)) {
            return Fail(AuthErrorCode::INVALID_EMAIL, "not an e-mail address");
        }
        const Account* other = FindByEmail(credential.email);
        if (other != nullptr && other->uid != account.uid) {
            return Fail(AuthErrorCode::EMAIL_ALREADY_IN_USE, "another account has this e-mail");
        }
        account.email = credential.email;
        account.passwordHash = PasswordHash(account, credential.secret);
    } else {
        const Account* other = FindByProvider(credential.providerId, credential.subject);
        // Any match must be another account, as the loop above has already returned if this one
        // had the provider.
        if (other != nullptr) {
            return Fail(AuthErrorCode::CREDENTIAL_ALREADY_IN_USE, "the credential belongs to another account");
        }
        if (account.email.empty()) {
            account.email = credential.email;
        }
    }
    account.providers.push_back({credential.providerId, credential.subject});
    // Cleared before Session runs, because the new ID token copies this flag.
    account.anonymous = false;
    return Session(account);
}

platform::Result<AuthAnswer> AuthAccountBook::Unlink(Account& account, const std::string& providerId)
{
    // The count of erased entries tells an unknown provider from a removed one without a separate
    // search.
    const auto removed = std::erase_if(
        account.providers, [&providerId](const Provider& provider) { return provider.providerId == providerId; });
    if (removed == 0) {
        return Fail(AuthErrorCode::NO_SUCH_PROVIDER, "the account has no such provider");
    }
    if (providerId == AuthCredential::PASSWORD) {
        // An empty hash is what SignInWithPassword takes for having no password. Without this the
        // old password would still work after the unlinking.
        account.passwordHash.clear();
    }
    return AuthAnswer{UserOf(account), {}, {}, 0};
}

// Starts a new sign-in for an account that must already be stored in the book, since the hash is
// written through the reference. The plain refresh token exists only in the answer and cannot be
// recovered from the book later.
AuthAnswer AuthAccountBook::Session(Account& account)
{
    const std::int64_t now = clock();
    AuthAnswer answer;
    answer.user = UserOf(account);
    answer.idToken = IdToken::Sign({issuer, account.uid, account.anonymous, now, now + IdToken::LIFETIME.count()}, key);
    answer.refreshToken = IdToken::RandomText(32);
    answer.expiresInSeconds = IdToken::LIFETIME.count();
    account.refreshHashes.push_back(IdToken::Sha256Hex(answer.refreshToken));
    // New hashes go to the end, so the first is the oldest. The ninth sign-in makes nine entries
    // and drops the first, and one removal is enough because the list grows by one at a time.
    if (account.refreshHashes.size() > KEPT_REFRESH_TOKENS) {
        account.refreshHashes.erase(account.refreshHashes.begin());
    }
    return answer;
}

// Stores the account before returning it, so callers fill in the stored one. The reference holds
// until accounts next changes.
AuthAccountBook::Account& AuthAccountBook::NewAccount(bool anonymous)
{
    Account account;
    account.uid = IdToken::RandomText(21);
    account.anonymous = anonymous;
    accounts.push_back(std::move(account));
    return accounts.back();
}

AuthAccountBook::Account* AuthAccountBook::FindByEmail(std::string_view email)
{
    for (auto& account : accounts) {
        // Accounts without an e-mail store empty text, so an empty search must match none of them.
        // The comparison is exact, and letter case counts.
        if (!email.empty() && account.email == email) {
            return &account;
        }
    }
    return nullptr;
}

// Provider and subject must match in the same entry, as two providers may use the same subject for
// different people.
AuthAccountBook::Account* AuthAccountBook::FindByProvider(std::string_view providerId, std::string_view subject)
{
    for (auto& account : accounts) {
        for (const auto& provider : account.providers) {
            if (provider.providerId == providerId && provider.subject == subject) {
                return &account;
            }
        }
    }
    return nullptr;
}

std::string AuthAccountBook::PasswordHash(const Account& account, std::string_view password) const
{
    // The uid makes equal passwords hash differently in two accounts. The e-mail is not part of
    // it, so changing the e-mail keeps the password working, while a different key or uid would
    // make each stored hash useless.
    return IdToken::Sha256Hex(key + ":" + account.uid + ":" + std::string(password));
}

// Copies out what a client may see: provider names go along, while their subjects and the password
// and refresh hashes stay in the book.
CloudUser AuthAccountBook::UserOf(const Account& account)
{
    CloudUser user{account.uid, account.anonymous, account.displayName, account.email, account.photoUrl, {}};
    for (const auto& provider : account.providers) {
        user.providers.push_back({provider.providerId});
    }
    return user;
}

// Judges the token by its signature, age and issuer alone. The accounts are not consulted, so a
// good result does not say that the account still exists or is enabled.
std::optional<IdTokenClaims> AuthAccountBook::VerifyIdToken(std::string_view token) const
{
    auto claims = IdToken::Verify(token, key, clock());
    if (!claims || claims->issuer != issuer) {
        return std::nullopt;
    }
    return claims;
}

// Puts an account straight into the book without Handle, so no session starts and set failures do
// not apply. The hash needs the uid, which is why the account is created first.
std::string AuthAccountBook::AddPasswordAccount(const std::string& email, const std::string& password)
{
    Account& account = NewAccount(false);
    account.email = email;
    account.passwordHash = PasswordHash(account, password);
    account.providers.push_back({AuthCredential::PASSWORD, email});
    return account.uid;
}

// Existing hashes and providers are kept, so enabling the account again restores its former
// sign-ins. False means that no account has this uid.
bool AuthAccountBook::SetDisabled(const std::string& uid, bool disabled)
{
    for (auto& account : accounts) {
        if (account.uid == uid) {
            account.disabled = disabled;
            return true;
        }
    }
    return false;
}

// The result contains the signing key, so it needs the same protection as the key itself. Failures
// set for operations and the clock are not saved.
nlohmann::json AuthAccountBook::ToJson() const
{
    nlohmann::json list = nlohmann::json::array();
    for (const auto& account : accounts) {
        nlohmann::json providers = nlohmann::json::array();
        for (const auto& provider : account.providers) {
            providers.push_back({{"providerId", provider.providerId}, {"subject", provider.subject}});
        }
        nlohmann::json entry
            = {{"uid", account.uid}, {"anonymous", account.anonymous}, {"displayName", account.displayName},
                {"email", account.email}, {"passwordHash", account.passwordHash}, {"disabled", account.disabled},
                {"providers", std::move(providers)}, {"refreshHashes", account.refreshHashes}};
        // Left out when there is no photo, which FromJson reads back as none.
        if (account.photoUrl) {
            entry["photoUrl"] = *account.photoUrl;
        }
        list.push_back(std::move(entry));
    }
    return {{"issuer", issuer}, {"key", key}, {"accounts", std::move(list)}};
}

// Refuses the whole book if the key, the issuer, the account list or any account's uid is missing,
// rather than load part of it. Other missing or mistyped members fall back to empty or false.
std::optional<AuthAccountBook> AuthAccountBook::FromJson(const nlohmann::json& value, Clock clock)
{
    if (!value.is_object() || Text(value, "key").empty() || Text(value, "issuer").empty()) {
        return std::nullopt;
    }
    // The saved key has to be used again, or the stored password hashes and the ID tokens already
    // issued would stop matching.
    AuthAccountBook book(Text(value, "issuer"), Text(value, "key"), std::move(clock));
    const auto list = value.find("accounts");
    if (list == value.end() || !list->is_array()) {
        return std::nullopt;
    }
    for (const auto& entry : *list) {
        if (!entry.is_object() || Text(entry, "uid").empty()) {
            return std::nullopt;
        }
        Account account;
        account.uid = Text(entry, "uid");
        account.anonymous = Flag(entry, "anonymous");
        account.displayName = Text(entry, "displayName");
        account.email = Text(entry, "email");
        if (const auto photo = entry.find("photoUrl"); photo != entry.end() && photo->is_string()) {
            account.photoUrl = photo->get<std::string>();
        }
        account.passwordHash = Text(entry, "passwordHash");
        account.disabled = Flag(entry, "disabled");
        if (const auto providers = entry.find("providers"); providers != entry.end() && providers->is_array()) {
            for (const auto& provider : *providers) {
                if (provider.is_object()) {
                    account.providers.push_back({Text(provider, "providerId"), Text(provider, "subject")});
                }
            }
        }
        if (const auto hashes = entry.find("refreshHashes"); hashes != entry.end() && hashes->is_array()) {
            for (const auto& hash : *hashes) {
                // Holds a loaded list to the same limit, which Session relies on when it removes a
                // single entry after adding one.
                if (hash.is_string() && account.refreshHashes.size() < KEPT_REFRESH_TOKENS) {
                    account.refreshHashes.push_back(hash.get<std::string>());
                }
            }
        }
        book.accounts.push_back(std::move(account));
    }
    return book;
}

} // namespace platform::services
