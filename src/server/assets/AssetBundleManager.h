#pragma once

#include "core/locator/SceneSingleton.h"
#include "platform/engine/Bind.h"
#include "server/assets/AssetBundleManagerCallback.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace platform::storage {
struct BundlePicture;
}

// Downloads picture bundles by name and by the version remote configuration announces, keeps
// them unpacked in the cache folder by version, and hands single pictures out of opened bundles.
class AssetBundleManager : public SceneSingleton<AssetBundleManager> {
public:
    using Callback = AssetBundleManagerCallback<BundleAsset>;
    // Sprite names by asset path in the bundle.
    using OpenedBundle = std::map<std::string, std::string>;

    // Deployment settings naming the storage download base (ending where the object name
    // begins) and its download token.
    static constexpr const char* STORAGE_URL_SETTING = "asset_bundles_url";
    static constexpr const char* STORAGE_TOKEN_SETTING = "asset_bundles_token";
    static constexpr const char* PLATFORM_FOLDER = "Linux";

    // The requester hears one outcome unless `owner` is gone by then.
    void LoadAsset(const std::string& assetBundleName, const std::string& assetName, Callback* callback,
        platform::engine::Owner owner);
    void DownloadMandatoryBundles(std::function<void()> onLoaded);
    // `onAssetBundleLoaded` runs once the bundle is open; on failure `onFailed` runs instead.
    void LoadAssetBundle(const std::string& assetBundleName, std::function<void()> onAssetBundleLoaded,
        std::function<void()> onFailed = {});
    void LoadAssetAsyncAndNotify(const std::string& assetBundleName, const std::string& assetName, Callback* callback,
        platform::engine::Owner owner);

    static std::string BundleAddress(int version, const std::string& assetBundleName);

    // Never emptied: a bundle opened once is used until the process ends.
    std::map<std::string, OpenedBundle> loadedAssetBundles;

protected:
    void OnSingletonReady() override;

private:
    struct Waiting {
        std::function<void()> onLoaded;
        std::function<void()> onFailed;
    };
    void Opened(
        const std::string& assetBundleName, const std::vector<platform::storage::BundlePicture>& pictures, int status);
    void Failed(const std::string& assetBundleName, const std::string& error);

    // Requests for a bundle whose download runs wait for it instead of starting another.
    std::map<std::string, std::vector<Waiting>> downloading;
};
