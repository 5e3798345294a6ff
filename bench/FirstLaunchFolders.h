#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

// A first launch of the client in this process: empty data, settings, cache and state folders of
// its own under the temporary folder, the shipped assets, and no sound device. Returns the root,
// which the caller removes.
inline std::filesystem::path UseFirstLaunchFolders(const std::string& tag)
{
    const auto root = std::filesystem::temp_directory_path() / (tag + "-" + std::to_string(getpid()));
    std::filesystem::create_directories(root);
    setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
    setenv("XDG_CACHE_HOME", (root / "cache").c_str(), 1);
    setenv("XDG_STATE_HOME", (root / "state").c_str(), 1);
    setenv("CLUB_ASSETS_DIR", CLUB_SOURCE_DIR "/assets", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return root;
}
