#pragma once

#include "platform/engine/LifeToken.h"
#include "platform/services/AuthAccountBook.h"
#include "platform/services/IAuthBackend.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>

namespace platform::services {

// Sign-in without a service: the accounts live in one file of the data folder, written atomically
// on a worker after every change, and the tokens are issued here under a key kept with them.
// Belongs to the main thread.
class LocalAuthBackend final : public IAuthBackend {
public:
    // A file that is missing or unreadable starts an empty book under a new key; an unreadable one
    // is kept beside it as NAME.corrupt-TIME.
    LocalAuthBackend(std::filesystem::path accountsFile, AuthAccountBook::Clock clock);
    ~LocalAuthBackend() override;

    void Call(AuthRequest request, Done done) override;

    // The test switch: every later `operation` fails with `code` until cleared with nothing.
    void SetFailure(AuthOperation operation, std::optional<AuthErrorCode> code);
    AuthAccountBook& Book() { return book; }

    // The accounts file's text; nothing when it is not one this layer wrote.
    static std::optional<AuthAccountBook> ParseAccounts(std::string_view text, AuthAccountBook::Clock clock);

private:
    void Save();

    struct Writer;
    std::filesystem::path accountsFile;
    AuthAccountBook book;
    std::shared_ptr<Writer> writer;
    engine::LifeToken life;
};

} // namespace platform::services
