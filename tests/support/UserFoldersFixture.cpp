/*
 * Makes a new temporary root for each test and points the four XDG variables at subfolders of it.
 * The path methods join names below that root, so they need SetUp to have run. TearDown deletes
 * the root and then lets the guards put the environment back.
 */
#include "UserFoldersFixture.h"

#include <cstdlib>
#include <system_error>

void UserFoldersFixture::SetUp()
{
    // mkdtemp writes the final name over the X characters, so the string itself then holds the
    // folder's path.
    std::string pattern = (std::filesystem::temp_directory_path() / "club-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root = pattern;
    SetEnv("XDG_DATA_HOME", (root / "data").string());
    SetEnv("XDG_CONFIG_HOME", (root / "config").string());
    SetEnv("XDG_CACHE_HOME", (root / "cache").string());
    SetEnv("XDG_STATE_HOME", (root / "state").string());
}

void UserFoldersFixture::TearDown()
{
    std::error_code ignored;
    // The root is empty when mkdtemp failed.
    if (!root.empty()) std::filesystem::remove_all(root, ignored);
    while (!environment.empty()) environment.pop_back();
}

void UserFoldersFixture::SetEnv(const std::string& name, const std::string& value)
{
    for (ScopedEnv& guard : environment) {
        if (guard.Name() == name) {
            guard.Set(value);
            return;
        }
    }
    environment.emplace_back(name, value);
}

std::filesystem::path UserFoldersFixture::DataFolder() const
{
    return root / "data" / "club-client";
}

std::filesystem::path UserFoldersFixture::CacheFolder() const
{
    return root / "cache" / "club-client";
}

std::filesystem::path UserFoldersFixture::StateFolder() const
{
    return root / "state" / "club-client";
}

std::filesystem::path UserFoldersFixture::SettingsFile() const
{
    const auto file = root / "config" / "club-client" / "settings.json";
    // Only the folder is made; the file is left to the test.
    std::filesystem::create_directories(file.parent_path());
    return file;
}

std::filesystem::path UserFoldersFixture::CredentialsFolder() const
{
    return DataFolder() / "credentials";
}
