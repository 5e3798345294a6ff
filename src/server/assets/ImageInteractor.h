#pragma once

#include "core/locator/SceneSingleton.h"
#include "platform/engine/Bind.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace platform::render {
class Image;
}

// Downloads pictures named by address, keeps them for the process in memory and across runs in
// the data folder, and shares each picture's sprite among everyone who shows it.
class ImageInteractor : public SceneSingleton<ImageInteractor> {
public:
    class ImageInteractorCallback {
    public:
        virtual ~ImageInteractorCallback() = default;
        // `sprite` is a registered sprite name.
        virtual void OnSpriteAvailable(const std::string& sprite, bool fromCache) = 0;
        virtual void OnTextureFailure() = 0;
    };

    // The requester hears one outcome, unless `owner` is gone by then. A cached picture is
    // delivered before this returns. Addresses other than https (or http to this machine) fail.
    void LoadImage(const std::string& url, ImageInteractorCallback* callback, platform::engine::Owner owner);
    void ClearImageFromCache(const std::string& url);
    bool IsAlreadyFetchingTexture(const std::string& url) const;

    static std::string SpriteNameFor(const std::string& url) { return "remote:" + url; }

protected:
    void OnSingletonReady() override;

private:
    // Static: a download's answer may outlive the instance that started it.
    struct Waiting {
        ImageInteractorCallback* callback = nullptr;
        platform::engine::Owner owner;
    };

    static void FetchImageFromUrl(const std::string& url);
    static void Download(const std::string& url);
    static void AddTextureToCache(const std::string& url, std::shared_ptr<const platform::render::Image> texture);
    static std::string GetSprite(const std::string& url);
    static void NotifyAndClearCallbacksWithTexture(const std::string& url, bool fromCache);
    static void NotifyAndClearCallbacksWithError(const std::string& url);
    static void ResetCaches();

    // Class-wide: a later instance sees the same caches. Core::Teardown empties them.
    static inline std::map<std::string, std::shared_ptr<const platform::render::Image>> cachedTextures;
    static inline std::map<std::string, std::string> cachedSprites;
    static inline std::set<std::string> fetchingTextures;
    static inline std::map<std::string, std::vector<Waiting>> callbacks;
    // Downloads answer whichever instance is current, so they are bound to the caches' life, not
    // to the instance that started them.
    static inline std::shared_ptr<int> cachesLife;
};
