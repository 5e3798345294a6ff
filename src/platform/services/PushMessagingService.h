#pragma once

#include "platform/base/Result.h"
#include "platform/engine/Bind.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace platform::services {

// Local push-messaging provider. It holds one device token, made at random on first use and kept
// with the person's permission choice in the data folder, so both survive restarts. Everything it
// announces (the permission answer, tokens, incoming messages) reaches its handlers on the main
// thread through the main-thread queue, in a later frame, never during the call that caused it.
// A handler registered while a token exists hears that token once, as a provider announces its
// current token to a new listener. The permission choice is reported, not enforced: tokens and
// messages are delivered either way. The service belongs to the main thread.
class PushMessagingService : public std::enable_shared_from_this<PushMessagingService> {
public:
    struct Message {
        std::string from;
        std::string messageId;
        std::string title;
        std::string body;
        std::map<std::string, std::string> data;

        // One line for logs, cut at a bounded length.
        std::string ToString() const;
    };

    using TokenHandler = std::function<void(const std::string& token)>;
    using MessageHandler = std::function<void(const Message& message)>;
    using HandlerId = std::uint64_t;

    // The service of the current user data folder; a new folder gets a new service.
    static std::shared_ptr<PushMessagingService> ForDataFolder();

    explicit PushMessagingService(std::filesystem::path stateFile);
    PushMessagingService(const PushMessagingService&) = delete;
    PushMessagingService& operator=(const PushMessagingService&) = delete;

    // Answers the stored choice.
    void RequestPermissionAsync(std::function<void(bool granted)> onComplete);
    // Granted until a person (or a test) says otherwise; kept in the data folder.
    Result<> SetPermissionChoice(bool granted);
    bool PermissionChoice() const { return permissionGranted; }

    // A handler runs only while its owner lives. An id of 0 is never handed out.
    HandlerId AddTokenReceivedHandler(engine::Owner owner, TokenHandler handler);
    void RemoveTokenReceivedHandler(HandlerId id);
    HandlerId AddMessageReceivedHandler(engine::Owner owner, MessageHandler handler);
    void RemoveMessageReceivedHandler(HandlerId id);

    // A message from the server, heard by every message handler registered at the call.
    void DeliverMessage(Message message);
    // Replaces the token and announces the new one to every token handler. Fails when the new
    // token could not be kept in the data folder; it is in use and announced all the same.
    Result<> RotateToken();

    const std::string& CurrentToken() const { return token; }

    // A token of the form this service hands out.
    static bool IsWellFormedToken(std::string_view text);

private:
    Result<> Save() const;
    void AnnounceToken(HandlerId id);

    std::filesystem::path stateFile;
    std::string token;
    bool permissionGranted = true;
    HandlerId nextId = 1;
    std::map<HandlerId, TokenHandler> tokenHandlers;
    std::map<HandlerId, MessageHandler> messageHandlers;
};

} // namespace platform::services
