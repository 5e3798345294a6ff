// The cloud sign-in's outside texts: the service's answers and requests, the signed-in account's
// state file, the local layer's accounts file (then used for a sign-in and a refresh), and ID
// tokens.
#include "platform/services/AuthAccountBook.h"
#include "platform/services/AuthWire.h"
#include "platform/services/CloudAuth.h"
#include "platform/services/IdToken.h"
#include "platform/services/LocalAuthBackend.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <string_view>

using namespace platform::services;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const long status : {200L, 400L}) {
        if (const auto answer = ReadAuthAnswer(status, text); answer && answer->user) {
            (void)WriteAuthAnswer(*answer);
        }
    }
    if (const auto request = ReadAuthRequest(AuthOperation::LINK, text)) {
        (void)WriteAuthRequest(*request);
    }
    (void)CloudAuth::ParseStateFile(text);
    if (auto book = LocalAuthBackend::ParseAccounts(text, [] { return std::int64_t{1'900'000'000}; })) {
        AuthRequest signIn;
        signIn.operation = AuthOperation::SIGN_IN_WITH_PASSWORD;
        signIn.email = "a@b.c";
        signIn.password = "pw";
        (void)book->Handle(signIn);
        AuthRequest refresh;
        refresh.operation = AuthOperation::REFRESH_TOKEN;
        refresh.refreshToken = "r";
        (void)book->Handle(refresh);
        (void)book->ToJson();
    }
    (void)IdToken::ReadUnverified(text);
    (void)IdToken::Verify(text, "key", 0);
    return 0;
}
