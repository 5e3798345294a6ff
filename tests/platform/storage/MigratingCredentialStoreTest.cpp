/*
 * Checks a store that puts a keyring in front of a file store and carries tokens from the file
 * into the keyring. An in-memory map plays the keyring and a real folder holds the file. Each test
 * sets up one or both sides directly, goes through the combined store, then inspects each side by
 * itself. Both outlive the store objects, so making a new combined store stands for a later
 * launch.
 */
#include "support/UserFoldersFixture.h"

#include "platform/storage/FileCredentialStore.h"
#include "platform/storage/MigratingCredentialStore.h"

#include <map>

using platform::storage::FileCredentialStore;
using platform::storage::ICredentialStore;
using platform::storage::MigratingCredentialStore;

namespace {

constexpr const char* TOKEN = "OAUTH_TOKEN";

// Stands in for the keyring; shares its contents across instances like a keyring does.
class MemoryStore final : public ICredentialStore {
public:
    // The map is held by reference and belongs to the fixture, so it must outlive this store.
    explicit MemoryStore(std::map<std::string, std::string, std::less<>>& secrets) : secrets(secrets) {}

    // A missing name is a success without a value, not an error.
    platform::Result<std::optional<std::string>> Read(std::string_view name) override
    {
        const auto found = secrets.find(name);
        return found != secrets.end() ? std::optional<std::string>(found->second) : std::nullopt;
    }
    platform::Result<> Write(std::string_view name, std::string_view secret) override
    {
        // An empty secret is stored as an empty entry here, not removed. The sign-out test relies
        // on this: the entry disappears only if the combined store calls Erase.
        secrets[std::string(name)] = secret;
        return {};
    }
    platform::Result<> Erase(std::string_view name) override
    {
        if (const auto found = secrets.find(name); found != secrets.end()) {
            secrets.erase(found);
        }
        return {};
    }

private:
    std::map<std::string, std::string, std::less<>>& secrets;
};

class MigratingCredentialStoreTest : public UserFoldersFixture {
protected:
    // A new object for each call reads what is on disk, not what an earlier object may remember.
    std::unique_ptr<FileCredentialStore> File() const { return std::make_unique<FileCredentialStore>(Folder()); }
    std::unique_ptr<ICredentialStore> Keyring() { return std::make_unique<MemoryStore>(keyring); }
    // What the client opens when a keyring answers.
    MigratingCredentialStore WithKeyring() { return MigratingCredentialStore(Keyring(), File()); }
    std::filesystem::path Folder() const { return DataFolder() / "credentials"; }

    // A failed read fails the test and then counts as no value, so callers can compare directly.
    static std::optional<std::string> Stored(ICredentialStore& store)
    {
        auto read = store.Read(TOKEN);
        EXPECT_TRUE(read.Ok()) << read.GetError().message;
        return read.Ok() ? *read : std::nullopt;
    }

    // The transparent comparator lets find take a string_view without building a string.
    std::map<std::string, std::string, std::less<>> keyring;
};

TEST_F(MigratingCredentialStoreTest, ATokenInTheFileMovesIntoAKeyringThatAppeared)
{
    ASSERT_TRUE(File()->Write(TOKEN, "from-file"));
    auto store = WithKeyring();
    EXPECT_EQ(Stored(store), "from-file");
    EXPECT_EQ(keyring[TOKEN], "from-file");
    EXPECT_EQ(Stored(*File()), std::nullopt) << "the file copy is removed once moved";
    EXPECT_EQ(Stored(store), "from-file");
}

TEST_F(MigratingCredentialStoreTest, ATokenWrittenWhileTheKeyringWasGoneWinsOverItsOlderCopy)
{
    ASSERT_TRUE(WithKeyring().Write(TOKEN, "old"));
    EXPECT_EQ(Stored(*File()), std::nullopt) << "a keyring write leaves no file copy";
    // The keyring went away: the client wrote to the file alone.
    ASSERT_TRUE(File()->Write(TOKEN, "new"));
    // Both sides now hold a token. The file's is taken as the newer one, because a write through
    // the keyring leaves none there.
    auto store = WithKeyring();
    EXPECT_EQ(Stored(store), "new");
    EXPECT_EQ(keyring[TOKEN], "new");
}

TEST_F(MigratingCredentialStoreTest, SignOutClearsBothStores)
{
    ASSERT_TRUE(File()->Write(TOKEN, "stale"));
    keyring[TOKEN] = "current";
    auto store = WithKeyring();
    // Writing an empty secret is how a sign-out is expressed.
    ASSERT_TRUE(store.Write(TOKEN, ""));
    // contains is used because operator[] would add the entry it looks for.
    EXPECT_FALSE(keyring.contains(TOKEN));
    EXPECT_EQ(Stored(*File()), std::nullopt);
    EXPECT_EQ(Stored(store), std::nullopt);

    // Signed out while the keyring was gone: its stale token does not come back.
    keyring[TOKEN] = "stale";
    ASSERT_TRUE(File()->Write(TOKEN, ""));
    auto later = WithKeyring();
    // No value and an empty one both count as signed out; only the return of "stale" would fail.
    EXPECT_EQ(Stored(later).value_or(""), "");
}

} // namespace
