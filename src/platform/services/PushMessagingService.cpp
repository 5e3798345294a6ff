/*
 * Plays the part of a push provider inside the process: it makes a random device token, keeps it
 * in a small JSON file and hands tokens and messages to registered handlers. Calls change the
 * state at once but only post the callbacks, which look their handler up by id when they run.
 * Posted work is bound to the service through weak_from_this, so a shared_ptr has to hold the
 * service before handlers are added or messages delivered. Save writes the token and the
 * permission together, so either change rewrites both.
 */
#include "platform/services/PushMessagingService.h"

#include "platform/engine/MainThread.h"
#include "platform/engine/ThreadCheck.h"
#include "platform/json/BoundedParse.h"
#include "platform/log/PlatformLog.h"
#include "platform/storage/ReadWholeFile.h"
#include "platform/storage/UserDataFolder.h"
#include "platform/storage/WriteFileAtomically.h"

#include <nlohmann/json.hpp>
#include <random>
#include <vector>

namespace platform::services {

namespace {

constexpr std::size_t STATE_FILE_CAP = 4096;
constexpr std::size_t MESSAGE_TEXT_CAP = 1024;
// An instance part, a colon and a token part, as registration tokens of hosted providers look.
constexpr std::size_t INSTANCE_LENGTH = 22;
constexpr std::size_t TOKEN_LENGTH = 140;
constexpr std::string_view TOKEN_ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

std::string RandomText(std::random_device& entropy, std::size_t length)
{
    std::string text;
    text.reserve(length);
    for (std::size_t i = 0; i < length; ++i) {
        // The alphabet has 64 characters, a divisor of the 2^32 values of a 32-bit unsigned int,
        // so the remainder favours none of them; 130, for example, gives index 2, a C.
        text += TOKEN_ALPHABET[entropy() % TOKEN_ALPHABET.size()];
    }
    return text;
}

std::string NewToken()
{
    std::random_device entropy;
    return RandomText(entropy, INSTANCE_LENGTH) + ":" + RandomText(entropy, TOKEN_LENGTH);
}

void Warn(std::string_view what, std::string_view why)
{
    std::string message = "[Push] ";
    message.append(what).append(": ").append(why);
    platform::log::PlatformLog::Write(platform::log::PlatformLog::Kind::WARNING, message);
}

} // namespace

std::string PushMessagingService::Message::ToString() const
{
    std::string text = "{from: " + from + ", id: " + messageId + ", title: " + title + ", body: " + body + ", data: {";
    bool first = true;
    for (const auto& [key, value] : data) {
        text += first ? "" : ", ";
        text += key + ": " + value;
        first = false;
        // Stops a large data map from being joined in full only to be cut below. The limit applies
        // before the three dots, so the result has at most 1027 bytes.
        if (text.size() > MESSAGE_TEXT_CAP) {
            break;
        }
    }
    text += "}}";
    if (text.size() > MESSAGE_TEXT_CAP) {
        text.resize(MESSAGE_TEXT_CAP);
        text += "...";
    }
    return text;
}

std::shared_ptr<PushMessagingService> PushMessagingService::ForDataFolder()
{
    static std::shared_ptr<PushMessagingService> instance;
    static std::filesystem::path instanceFolder;
    CLUB_ASSERT_MAIN_THREAD("PushMessagingService::ForDataFolder");
    const auto folder = platform::storage::UserDataFolder();
    if (!instance || folder != instanceFolder) {
        instance = std::make_shared<PushMessagingService>(folder / "push_messaging.json");
        instanceFolder = folder;
    }
    return instance;
}

PushMessagingService::PushMessagingService(std::filesystem::path stateFile) : stateFile(std::move(stateFile))
{
    // this-> is needed here: the parameter of the same name has already been moved from.
    if (const auto text = platform::storage::ReadWholeFile(this->stateFile, STATE_FILE_CAP)) {
        if (const auto state = platform::json::ParseBounded(*text, {4, STATE_FILE_CAP}); state && state->is_object()) {
            const auto storedToken = state->find("token");
            // Each field is checked by itself, so a malformed token is replaced while a valid
            // permission beside it is kept.
            if (storedToken != state->end() && storedToken->is_string()
                && IsWellFormedToken(storedToken->get_ref<const std::string&>())) {
                token = storedToken->get<std::string>();
            }
            const auto permission = state->find("permission_granted");
            if (permission != state->end() && permission->is_boolean()) {
                permissionGranted = permission->get<bool>();
            }
        }
    }
    // Comes after the permission is read, because Save writes both and would otherwise put the
    // default over the stored choice. A failed save only warns; the token is used for this run.
    if (token.empty()) {
        token = NewToken();
        if (const auto saved = Save(); !saved) {
            Warn("Could not keep the device token", saved.GetError().message);
        }
    }
}

bool PushMessagingService::IsWellFormedToken(std::string_view text)
{
    // The length, 22 + 1 + 140 = 163, is tested first, so that index 22 exists when the colon is
    // looked for.
    if (text.size() != INSTANCE_LENGTH + 1 + TOKEN_LENGTH || text[INSTANCE_LENGTH] != ':') {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i != INSTANCE_LENGTH && TOKEN_ALPHABET.find(text[i]) == std::string_view::npos) {
            return false;
        }
    }
    return true;
}

Result<> PushMessagingService::Save() const
{
    const nlohmann::json state{{"token", token}, {"permission_granted", permissionGranted}};
    return platform::storage::WriteFileAtomically(stateFile, state.dump());
}

void PushMessagingService::RequestPermissionAsync(std::function<void(bool granted)> onComplete)
{
    CLUB_ASSERT_MAIN_THREAD("PushMessagingService::RequestPermissionAsync");
    if (!onComplete) {
        return;
    }
    // Taken now, so a SetPermissionChoice made before the posted answer runs does not change that
    // answer.
    const bool granted = permissionGranted;
    engine::MainThread::Post(
        engine::BindToOwner(weak_from_this(), [onComplete = std::move(onComplete), granted] { onComplete(granted); }));
}

Result<> PushMessagingService::SetPermissionChoice(bool granted)
{
    CLUB_ASSERT_MAIN_THREAD("PushMessagingService::SetPermissionChoice");
    // Set before saving: a failed save returns an error, yet the new choice holds for this run.
    permissionGranted = granted;
    return Save();
}

PushMessagingService::HandlerId PushMessagingService::AddTokenReceivedHandler(engine::Owner owner, TokenHandler handler)
{
    CLUB_ASSERT_MAIN_THREAD("PushMessagingService::AddTokenReceivedHandler");
    if (!handler) {
        return 0;
    }
    // Both kinds of handler draw from one counter, so passing an id to the Remove method of the
    // other kind erases nothing.
    const HandlerId id = nextId++;
    tokenHandlers.emplace(id, engine::BindToOwner(std::move(owner), std::move(handler)));
    AnnounceToken(id);
    return id;
}

void PushMessagingService::RemoveTokenReceivedHandler(HandlerId id)
{
    CLUB_ASSERT_MAIN_THREAD("PushMessagingService::RemoveTokenReceivedHandler");
    tokenHandlers.erase(id);
}

PushMessagingService::HandlerId PushMessagingService::AddMessageReceivedHandler(
    engine::Owner owner, MessageHandler handler)
{
    CLUB_ASSERT_MAIN_THREAD("PushMessagingService::AddMessageReceivedHandler");
    if (!handler) {
        return 0;
    }
    const HandlerId id = nextId++;
    messageHandlers.emplace(id, engine::BindToOwner(std::move(owner), std::move(handler)));
    return id;
}

void PushMessagingService::RemoveMessageReceivedHandler(HandlerId id)
{
    CLUB_ASSERT_MAIN_THREAD("PushMessagingService::RemoveMessageReceivedHandler");
    messageHandlers.erase(id);
}

// The handler is looked up when the announcement runs: one removed in between hears nothing.
void PushMessagingService::AnnounceToken(HandlerId id)
{
    engine::MainThread::Post(engine::BindToOwner(weak_from_this(), [this, id, announced = token] {
        const auto found = tokenHandlers.find(id);
        if (found != tokenHandlers.end()) {
            // Called through a copy, since the handler may remove itself and erase the map entry
            // while it runs.
            const TokenHandler handler = found->second;
            handler(announced);
        }
    }));
}

void PushMessagingService::DeliverMessage(Message message)
{
    CLUB_ASSERT_MAIN_THREAD("PushMessagingService::DeliverMessage");
    // Fixes the audience now: a handler added before the posted work runs misses this message, and
    // one removed by then, or by an earlier handler of the same message, is skipped.
    std::vector<HandlerId> ids;
    for (const auto& [id, handler] : messageHandlers) {
        ids.push_back(id);
    }
    engine::MainThread::Post(engine::BindToOwner(weak_from_this(), [this, ids, message = std::move(message)] {
        for (const HandlerId id : ids) {
            const auto found = messageHandlers.find(id);
            if (found != messageHandlers.end()) {
                const MessageHandler handler = found->second;
                handler(message);
            }
        }
    }));
}

Result<> PushMessagingService::RotateToken()
{
    CLUB_ASSERT_MAIN_THREAD("PushMessagingService::RotateToken");
    // Must precede the loop, as AnnounceToken copies the current token into its posted work. Two
    // rotations in a row therefore each announce their own token.
    token = NewToken();
    for (const auto& [id, handler] : tokenHandlers) {
        AnnounceToken(id);
    }
    return Save();
}

} // namespace platform::services
