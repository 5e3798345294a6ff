#pragma once

#include "platform/base/Result.h"
#include "platform/services/AuthError.h"
#include "platform/services/AuthWire.h"
#include "platform/services/IdToken.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::services {

// The issuing side of cloud sign-in: accounts, their linked providers, and the ID and refresh
// tokens handed out for them. The local sign-in layer keeps one in the data folder; the tests'
// fake service keeps one in memory. Not thread-safe: its holder locks.
class AuthAccountBook {
public:
    // Seconds since the epoch.
    using Clock = std::function<std::int64_t()>;

    AuthAccountBook(std::string issuer, std::string signingKey, Clock clock);

    platform::Result<AuthAnswer> Handle(const AuthRequest& request);
    std::optional<IdTokenClaims> VerifyIdToken(std::string_view token) const;

    // Makes every later request of `operation` fail with `code` until cleared with nothing.
    void SetFailure(AuthOperation operation, std::optional<AuthErrorCode> code);

    std::string AddPasswordAccount(const std::string& email, const std::string& password);
    bool SetDisabled(const std::string& uid, bool disabled);
    std::size_t AccountCount() const { return accounts.size(); }

    // Everything but the test switch; refresh tokens and passwords only as hashes.
    nlohmann::json ToJson() const;
    // Nothing when `value` is not a book this class wrote.
    static std::optional<AuthAccountBook> FromJson(const nlohmann::json& value, Clock clock);

private:
    struct Provider {
        std::string providerId;
        std::string subject;
    };
    struct Account {
        std::string uid;
        bool anonymous = false;
        std::string displayName;
        std::string email;
        std::optional<std::string> photoUrl;
        std::string passwordHash;
        bool disabled = false;
        std::vector<Provider> providers;
        std::vector<std::string> refreshHashes;
    };

    platform::Result<AuthAnswer> HandleUnchecked(const AuthRequest& request);
    platform::Result<AuthAnswer> SignInWithPassword(const std::string& email, const std::string& password);
    platform::Result<AuthAnswer> SignInWithCredential(const AuthCredential& credential);
    platform::Result<Account*> AccountOfToken(const std::string& idToken);
    platform::Result<AuthAnswer> Link(Account& account, const AuthCredential& credential);
    platform::Result<AuthAnswer> Unlink(Account& account, const std::string& providerId);
    AuthAnswer Session(Account& account);
    Account& NewAccount(bool anonymous);
    Account* FindByEmail(std::string_view email);
    Account* FindByProvider(std::string_view providerId, std::string_view subject);
    std::string PasswordHash(const Account& account, std::string_view password) const;
    static CloudUser UserOf(const Account& account);

    std::string issuer;
    std::string key;
    Clock clock;
    std::vector<Account> accounts;
    std::map<AuthOperation, AuthErrorCode> failures;
};

} // namespace platform::services
