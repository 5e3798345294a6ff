/*
 * Answers sign-in requests for the fake game server out of an account book in memory. Attach
 * registers one handler per operation, which parses the body, asks the book and writes the answer
 * or the error. The handlers run on the server's threads while the test changes the same book, so
 * every access to it after construction takes the mutex.
 */
#include "support/FakeAuthService.h"

#include "support/FakeGameServer.h"

#include "platform/services/AuthWire.h"

namespace testsupport {

using namespace platform::services;

FakeAuthService::FakeAuthService(std::string path)
    : path(std::move(path)), book("fake-auth", IdToken::RandomText(32), [this] { return now.load(); })
{}

void FakeAuthService::Attach(FakeGameServer& server)
{
    for (const AuthOperation operation : ALL_AUTH_OPERATIONS) {
        // The handler keeps a pointer to this service, which must live as long as the server may
        // call it.
        server.Serve(
            path + std::string(AuthOperationPath(operation)), [this, operation](const RecordedRequest& request) {
                if (request.method != "POST") {
                    return FakeResponse::Status(405);
                }
                auto parsed = ReadAuthRequest(operation, request.body);
                if (!parsed) {
                    return FakeResponse::Json(WriteAuthError(parsed.GetError()), 400);
                }
                // Taken only after parsing; a body that cannot be read never reaches the book.
                const std::lock_guard lock(mutex);
                const auto answer = book.Handle(*parsed);
                return answer ? FakeResponse::Json(WriteAuthAnswer(*answer))
                              : FakeResponse::Json(WriteAuthError(answer.GetError()), 400);
            });
    }
}

void FakeAuthService::RequireTokenOnApi(FakeGameServer& server)
{
    // The guard runs before the API answer is chosen, so a refused request does not reach its
    // handler. A missing header is checked as an empty token.
    server.SetApiGuard([this](const RecordedRequest& request) -> std::optional<FakeResponse> {
        // The clock-synchronisation request is the one sent without a token.
        if (request.Param("req").value_or("").starts_with("time_synchronization")) {
            return std::nullopt;
        }
        if (VerifyIdToken(request.Header("Authorization-Token").value_or(""))) {
            return std::nullopt;
        }
        return FakeResponse::Status(401, R"({"error": {"error_code": 401, "error_string": "invalid token"}})");
    });
}

std::string FakeAuthService::BaseUrl(const FakeGameServer& server) const
{
    // Holds the server's port, so ask for it once the server has started.
    return server.BaseUrl() + path;
}

void FakeAuthService::Fail(AuthOperation operation, AuthErrorCode code)
{
    const std::lock_guard lock(mutex);
    book.SetFailure(operation, code);
}

void FakeAuthService::ClearFailure(AuthOperation operation)
{
    const std::lock_guard lock(mutex);
    // No code means the operation works normally again.
    book.SetFailure(operation, std::nullopt);
}

bool FakeAuthService::VerifyIdToken(std::string_view token) const
{
    // The mutex is not recursive: do not call this from code that already holds it.
    const std::lock_guard lock(mutex);
    return book.VerifyIdToken(token).has_value();
}

std::string FakeAuthService::AddPasswordAccount(const std::string& email, const std::string& password)
{
    const std::lock_guard lock(mutex);
    return book.AddPasswordAccount(email, password);
}

void FakeAuthService::DisableAccount(const std::string& uid)
{
    const std::lock_guard lock(mutex);
    book.SetDisabled(uid, true);
}

std::size_t FakeAuthService::AccountCount() const
{
    const std::lock_guard lock(mutex);
    return book.AccountCount();
}

} // namespace testsupport
