/*
 * Keeps named secrets in the keyring through libsecret's blocking calls, so each operation waits
 * for the service. Reading, writing and erasing use one schema and one "name" attribute, which is
 * how a stored item is found again. Errors from these three are logged as warnings and returned.
 */
#include "platform/storage/SecretServiceCredentialStore.h"

#include "platform/log/PlatformLog.h"

#include <libsecret/secret.h>

namespace platform::storage {

namespace {

// Static, so the pointer handed to libsecret stays valid after the call. The null name ends the
// attribute list.
const SecretSchema* Schema()
{
    static const SecretSchema schema = {
        "club-client.Credential",
        SECRET_SCHEMA_NONE,
        {
            {"name", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING},
        },
        0,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
    };
    return &schema;
}

// Takes ownership of `error` and frees it, so callers must not touch it afterwards. A null `error`
// leaves just the `what` text.
platform::Error Failure(const char* what, GError* error)
{
    std::string message = std::string("[Credentials] ") + what;
    if (error != nullptr) {
        message.append(": ").append(error->message);
        g_error_free(error);
    }
    platform::log::PlatformLog::Write(platform::log::PlatformLog::Kind::WARNING, message);
    return platform::Error{message};
}

} // namespace

bool SecretServiceCredentialStore::IsAvailable()
{
    GError* error = nullptr;
    SecretService* service = secret_service_get_sync(SECRET_SERVICE_OPEN_SESSION, nullptr, &error);
    if (error != nullptr) {
        g_error_free(error);
    }
    if (service == nullptr) {
        return false;
    }
    g_object_unref(service);
    return true;
}

platform::Result<std::optional<std::string>> SecretServiceCredentialStore::Read(std::string_view name)
{
    // A string_view need not end in a null byte, and libsecret takes C strings.
    const std::string key(name);
    GError* error = nullptr;
    gchar* secret = secret_password_lookup_sync(Schema(), nullptr, &error, "name", key.c_str(), nullptr);
    if (error != nullptr) {
        return Failure("keyring read failed", error);
    }
    // No secret and no error means that no item has this name: a success holding an empty
    // optional, not a failure.
    if (secret == nullptr) {
        return std::optional<std::string>();
    }
    // Copied first, because the buffer libsecret returned is freed on the next line.
    std::string value(secret);
    secret_password_free(secret);
    return std::optional<std::string>(std::move(value));
}

platform::Result<> SecretServiceCredentialStore::Write(std::string_view name, std::string_view secret)
{
    const std::string key(name);
    const std::string value(secret);
    const std::string label = "club-client " + key;
    GError* error = nullptr;
    const gboolean stored = secret_password_store_sync(Schema(), SECRET_COLLECTION_DEFAULT, label.c_str(),
        value.c_str(), nullptr, &error, "name", key.c_str(), nullptr);
    if (error != nullptr || stored == FALSE) {
        return Failure("keyring write failed", error);
    }
    return {};
}

platform::Result<> SecretServiceCredentialStore::Erase(std::string_view name)
{
    const std::string key(name);
    GError* error = nullptr;
    // The result is not looked at: without an error, false means nothing matched, so erasing an
    // absent name succeeds.
    secret_password_clear_sync(Schema(), nullptr, &error, "name", key.c_str(), nullptr);
    if (error != nullptr) {
        return Failure("keyring erase failed", error);
    }
    return {};
}

} // namespace platform::storage
