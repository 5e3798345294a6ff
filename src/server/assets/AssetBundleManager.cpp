/*
 * Loads named pictures out of downloadable bundles and reports them to the component that asked. A
 * request for an opened bundle is answered at once; otherwise it joins a waiting list, and the
 * first in that list starts the work: disk cache, then download, then unpacking and storing. Disk
 * work runs on the task pool, while the maps of opened and downloading bundles are touched in the
 * continuations. Opened and Failed are the two ends of a load, and both empty the waiting list.
 */
#include "server/assets/AssetBundleManager.h"

#include "core/locator/Core.h"
#include "core/log/Log.h"
#include "core/settings/ClientSettings.h"
#include "core/settings/IConfiguration.h"
#include "platform/engine/Application.h"
#include "platform/engine/TaskPool.h"
#include "platform/net/HttpClient.h"
#include "platform/net/SharedHttpClient.h"
#include "platform/net/Url.h"
#include "platform/render/SpriteRegistry.h"
#include "platform/storage/PictureBundleCache.h"
#include "platform/storage/UserCacheFolder.h"

#include <optional>
#include <utility>

namespace {

constexpr auto DOWNLOAD_TIMEOUT = std::chrono::seconds(60);
// 32 shifted left by 20 gives 33,554,432 bytes, or 32 MiB.
constexpr std::size_t MAX_ARCHIVE_BYTES = std::size_t{32} << 20;

// Makes a new cache object for each call, so the worker tasks share no instance with one another
// or with the manager.
platform::storage::PictureBundleCache BundleCache()
{
    return platform::storage::PictureBundleCache(platform::storage::UserCacheFolder() / "AssetBundles");
}

// Carries the worker's outcome back: pictures on success, otherwise an empty optional and the
// error text.
struct Unpacked {
    std::optional<std::vector<platform::storage::BundlePicture>> pictures;
    std::string error;
};

// The asset name as a component gives it: the path in the bundle, with or without its extension.
std::string WithoutExtension(const std::string& path)
{
    const auto slash = path.rfind('/');
    const auto dot = path.rfind('.');
    // A dot counts only in the last path part and not at the very start: "img/crest.png" becomes
    // "img/crest", while "v1.2/crest" and ".png" stay as they are.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash) || dot == 0) return path;
    return path.substr(0, dot);
}

} // namespace

void AssetBundleManager::OnSingletonReady()
{
    Core::assetBundleManager = this;
    loadedAssetBundles.clear();
}

// Version 3 of "backgrounds" gives "AssetBundles%2F3%2F", the platform folder, then
// "%2Fbackgrounds" and the query. The slashes are encoded so that the object's path stays one URL
// segment. The address contains the storage token, so keep it out of logs.
std::string AssetBundleManager::BundleAddress(int version, const std::string& assetBundleName)
{
    const ClientSettings settings = ClientSettings::Load();
    return settings.GetText(STORAGE_URL_SETTING) + "AssetBundles%2F" + std::to_string(version) + "%2F" + PLATFORM_FOLDER
        + "%2F" + assetBundleName + "?alt=media&token=" + settings.GetText(STORAGE_TOKEN_SETTING);
}

void AssetBundleManager::LoadAsset(
    const std::string& assetBundleName, const std::string& assetName, Callback* callback, platform::engine::Owner owner)
{
    Log::DebugInfo("[AssetBundleManager] Loading '" + assetName + "' from '" + assetBundleName + "'");
    if (loadedAssetBundles.contains(assetBundleName)) {
        Log::DebugInfo("[AssetBundleManager] '" + assetBundleName + "' is in ready. Loading asset.");
        LoadAssetAsyncAndNotify(assetBundleName, assetName, callback, std::move(owner));
        return;
    }
    Log::DebugInfo("[AssetBundleManager] '" + assetBundleName + "' is NOT in cache. Loading bundle first.");
    // Both lambdas keep the owner beside the raw callback pointer, because the component may be
    // gone by the time the bundle arrives.
    LoadAssetBundle(
        assetBundleName,
        [this, assetBundleName, assetName, callback, owner] {
            LoadAssetAsyncAndNotify(assetBundleName, assetName, callback, owner);
        },
        [callback, owner] {
            if (callback && owner.IsAlive()) callback->OnAssetLoadFailure();
        });
}

// onLoaded runs once the bundle is open; if loading fails it is dropped uncalled.
void AssetBundleManager::DownloadMandatoryBundles(std::function<void()> onLoaded)
{
    LoadAssetBundle("backgrounds", std::move(onLoaded));
}

void AssetBundleManager::LoadAssetBundle(
    const std::string& assetBundleName, std::function<void()> onAssetBundleLoaded, std::function<void()> onFailed)
{
    // This reference dies when Failed or Opened erases the entry, so it must not be used after the
    // size check.
    auto& waiting = downloading[assetBundleName];
    waiting.push_back({std::move(onAssetBundleLoaded), std::move(onFailed)});
    // With two requests for one bundle, the second finds a size of 2 and just waits for the first
    // one's result.
    if (waiting.size() > 1) return;

    const int version = Core::configuration ? Core::configuration->GetCurrentBundleVersion() : 1;
    const std::string address = BundleAddress(version, assetBundleName);
    Log::DebugInfo("[AssetBundleManager] Downloading asset bundle version " + std::to_string(version));
    const auto parsed = platform::net::Url::Parse(address);
    // The token in the query is why the scheme alone is not enough: plain http passes only where
    // MayCarrySecrets allows it.
    if (!parsed || (parsed->Scheme() != "https" && parsed->Scheme() != "http") || !parsed->MayCarrySecrets()) {
        Failed(assetBundleName, "the bundle address is not https");
        return;
    }
    // Tested before the cache or the network is given the name.
    if (!platform::storage::PictureBundleCache::IsValidBundleName(assetBundleName)) {
        Failed(assetBundleName, "invalid bundle name");
        return;
    }
    auto& tasks = platform::engine::Application::Current().GetTaskPool();
    // The worker lambda captures copies and not this, so it stays away from the manager's maps.
    tasks.Run(
        [assetBundleName, version, address] { return BundleCache().OpenCached(assetBundleName, version, address); },
        this,
        [this, assetBundleName, version, address](std::optional<std::vector<platform::storage::BundlePicture>> cached) {
            // A cache hit skips the network and reports status 0; an empty optional leads to the
            // download.
            if (cached) {
                Opened(assetBundleName, *cached, 0);
                return;
            }
            auto request = platform::net::HttpRequest::Get(address);
            request.timeout = DOWNLOAD_TIMEOUT;
            request.maxBodyBytes = MAX_ARCHIVE_BYTES;
            platform::net::SharedHttpClient()->Send(std::move(request),
                platform::engine::BindToOwner(this,
                    [this, assetBundleName, version, address](const platform::net::HttpClient::Outcome& response) {
                        if (!response) {
                            Failed(assetBundleName, response.GetError().message);
                            return;
                        }
                        // Stricter than an error check: even another success code such as 204
                        // fails the load.
                        if (response->statusCode != 200) {
                            Failed(assetBundleName, "HTTP status " + std::to_string(response->statusCode));
                            return;
                        }
                        const int status = response->statusCode;
                        // Storing and unpacking go back to a worker. The body is copied into the
                        // task, which cannot rely on the response reference outliving this
                        // callback.
                        platform::engine::Application::Current().GetTaskPool().Run(
                            [assetBundleName, version, address, body = response->body] {
                                auto stored = BundleCache().Store(assetBundleName, version, address, body);
                                Unpacked unpacked;
                                if (stored) {
                                    unpacked.pictures = std::move(stored).Value();
                                } else {
                                    unpacked.error = stored.GetError().message;
                                }
                                return unpacked;
                            },
                            this,
                            [this, assetBundleName, status](Unpacked unpacked) {
                                if (!unpacked.pictures) {
                                    Failed(assetBundleName, unpacked.error);
                                    return;
                                }
                                Opened(assetBundleName, *unpacked.pictures, status);
                            });
                    }));
        });
}

void AssetBundleManager::Opened(
    const std::string& assetBundleName, const std::vector<platform::storage::BundlePicture>& pictures, int status)
{
    OpenedBundle bundle;
    for (const auto& picture : pictures) {
        // For "backgrounds" and the path "day.png" the sprite is named
        // "bundle:backgrounds/day.png"; the bundle name keeps equal paths in different bundles
        // apart.
        const std::string sprite = "bundle:" + assetBundleName + "/" + picture.path;
        platform::render::SpriteRegistry::Shared().RegisterPicture(sprite, picture.image);
        bundle[picture.path] = sprite;
    }
    Log::DebugInfo(
        "[AssetBundleManager] Asset bundle downloaded. HTTP Status (0 for cached): " + std::to_string(status));
    // Must come before the waiters run, since they look the bundle up here. If the bundle is
    // already present, emplace keeps the existing entry.
    loadedAssetBundles.emplace(assetBundleName, std::move(bundle));
    // The list is taken out and its entry erased before the callbacks, so one that asks for a
    // bundle again starts a new list instead of changing the one being walked.
    auto waiting = std::move(downloading[assetBundleName]);
    downloading.erase(assetBundleName);
    for (auto& each : waiting) {
        if (each.onLoaded) each.onLoaded();
    }
}

void AssetBundleManager::Failed(const std::string& assetBundleName, const std::string& error)
{
    Log::DebugInfo("[AssetBundleManager] Could not load asset bundle. ERROR: " + error);
    // Clearing the entry first also lets a later request try again; a leftover entry would make it
    // wait for a load that has ended.
    auto waiting = std::move(downloading[assetBundleName]);
    downloading.erase(assetBundleName);
    for (auto& each : waiting) {
        if (each.onFailed) each.onFailed();
    }
}

void AssetBundleManager::LoadAssetAsyncAndNotify(
    const std::string& assetBundleName, const std::string& assetName, Callback* callback, platform::engine::Owner owner)
{
    const auto bundle = loadedAssetBundles.find(assetBundleName);
    std::optional<std::string> sprite;
    if (bundle != loadedAssetBundles.end()) {
        for (const auto& [path, name] : bundle->second) {
            // "crest.png" is found by its full path or as "crest". The first match ends the
            // search, so pictures that differ only in extension compete for the short name.
            if (path == assetName || WithoutExtension(path) == assetName) {
                sprite = name;
                break;
            }
        }
    }
    // Checked at the moment of the answer, because callback may be used only while its owner
    // lives; a missing asset and a missing bundle both end in the failure call.
    const bool listening = callback != nullptr && owner.IsAlive();
    if (sprite) {
        Log::DebugInfo("[AssetBundleManager] '" + assetName + "' loaded.");
        if (listening) callback->OnAssetLoaded(BundleAsset{assetName, *sprite});
        return;
    }
    Log::DebugInfo("[AssetBundleManager] Could not load asset from bundle.");
    if (listening) callback->OnAssetLoadFailure();
}
