/*
 * Reads, writes and erases secrets across two stores, draining `other` into `inUse`. Read looks in
 * `other` first and moves what it finds, so a secret there replaces the one in use. Write and
 * Erase touch both stores and keep no state of their own. Failures that leave a usable result are
 * logged as warnings.
 */
#include "platform/storage/MigratingCredentialStore.h"

#include "platform/log/PlatformLog.h"

namespace platform::storage {

namespace {

void Warn(const std::string& what, const platform::Error& error)
{
    platform::log::PlatformLog::Write(
        platform::log::PlatformLog::Kind::WARNING, "[Credentials] " + what + ": " + error.message);
}

} // namespace

MigratingCredentialStore::MigratingCredentialStore(
    std::unique_ptr<ICredentialStore> inUse, std::unique_ptr<ICredentialStore> other)
    : inUse(std::move(inUse)), other(std::move(other))
{}

platform::Result<std::optional<std::string>> MigratingCredentialStore::Read(std::string_view name)
{
    auto left = other->Read(name);
    // A failed read of `other` counts like an absent secret here: control falls through to the
    // store in use.
    if (left && left->has_value()) {
        if (const auto moved = inUse->Write(name, **left); !moved) {
            // Kept where it is, to be moved on a later read.
            Warn("cannot move a secret to the store in use", moved.GetError());
            return left;
        }
        // The erase follows a successful write, so the secret is in one of the stores at every
        // point.
        if (const auto erased = other->Erase(name); !erased) {
            Warn("cannot erase a moved secret", erased.GetError());
        }
    }
    return inUse->Read(name);
}

platform::Result<> MigratingCredentialStore::Write(std::string_view name, std::string_view secret)
{
    // An empty secret is a sign-out: nothing may be left to come back from either store.
    if (secret.empty()) {
        return Erase(name);
    }
    auto written = inUse->Write(name, secret);
    if (written) {
        if (const auto erased = other->Erase(name); !erased) {
            Warn("cannot erase an older secret", erased.GetError());
        }
    }
    return written;
}

platform::Result<> MigratingCredentialStore::Erase(std::string_view name)
{
    auto first = inUse->Erase(name);
    // Both erases run before either result is looked at, so a failure in the first store does not
    // spare the second. The first error is the one returned.
    auto second = other->Erase(name);
    return first ? second : first;
}

} // namespace platform::storage
