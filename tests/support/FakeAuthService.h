#pragma once

#include "platform/services/AuthAccountBook.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace testsupport {

class FakeGameServer;

// The cloud sign-in service's REST form, served under a path of the fake game server. Accounts
// live in memory; ID tokens are signed under a key of this service and expire an hour after they
// were issued on its clock, which only the test moves.
class FakeAuthService {
public:
    static constexpr std::int64_t START_TIME = 1'900'000'000;

    explicit FakeAuthService(std::string path = "/auth");

    // Serves every operation under the path; the server may be started before or after.
    void Attach(FakeGameServer& server);
    // Opt-in: "/src/api.php" requests without a valid "Authorization-Token" are answered 401.
    void RequireTokenOnApi(FakeGameServer& server);
    std::string BaseUrl(const FakeGameServer& server) const;

    // The test switch: every later request of `operation` fails with `code` until cleared.
    void Fail(platform::services::AuthOperation operation, platform::services::AuthErrorCode code);
    void ClearFailure(platform::services::AuthOperation operation);

    std::int64_t Now() const { return now.load(); }
    void Advance(std::chrono::seconds by) { now += by.count(); }

    // Signed by this service and not expired by its clock.
    bool VerifyIdToken(std::string_view token) const;
    std::string AddPasswordAccount(const std::string& email, const std::string& password);
    void DisableAccount(const std::string& uid);
    std::size_t AccountCount() const;

private:
    std::string path;
    std::atomic<std::int64_t> now{START_TIME};
    mutable std::mutex mutex;
    platform::services::AuthAccountBook book;
};

} // namespace testsupport
