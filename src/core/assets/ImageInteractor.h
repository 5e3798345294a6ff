#pragma once

#include "core/locator/SceneSingleton.h"
#include "platform/engine/Bind.h"
#include "platform/render/PictureMemoryCache.h"
#include "platform/render/PictureSize.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace platform::net {
struct HttpResponse;
}

namespace platform::storage {
struct CachedPicture;
}

// Downloads pictures named by address, keeps them in memory and across runs in the cache folder,
// each within a bound, and shares each picture's sprite among everyone who shows it. A kept file
// is used unasked while the server's "max-age" lasts, and revalidated with its "ETag" and
// "Last-Modified" after that.
class ImageInteractor : public SceneSingleton<ImageInteractor> {
public:
    class ImageInteractorCallback {
    public:
        virtual ~ImageInteractorCallback() = default;
        // `sprite` is a registered sprite name.
        virtual void OnSpriteAvailable(const std::string& sprite, bool fromCache) = 0;
        virtual void OnTextureFailure() = 0;
    };

    // What the pictures kept in memory may take: 64 MiB of pixels. Those someone holds on screen
    // (HoldPicture) are never let go, the least recently asked for of the rest are.
    static constexpr std::size_t MEMORY_CACHE_BYTES = std::size_t{64} << 20;
    // What the picture files in the cache folder may take, the least recently used removed first.
    static constexpr std::uintmax_t DISK_CACHE_BYTES = std::uintmax_t{64} << 20;

    // The requester hears one outcome, unless `owner` is gone by then. A cached picture, and a
    // name the sprite registry draws itself, are delivered before this returns. Addresses other than https (or http to
    // this machine) fail. A requester waits for one address at a time: asking for another withdraws it from the earlier
    // one, whose picture then never reaches it. `shown` is the size the requester shows the picture at, in pixels, when
    // it knows it: the picture kept is reduced to cover the largest size asked for, and decoded again from its file
    // when a larger one is asked for.
    void LoadImage(const std::string& url, ImageInteractorCallback* callback, platform::engine::Owner owner,
        platform::render::PictureSize shown = {});
    // Withdraws the requester from every address it waits for.
    void CancelRequests(ImageInteractorCallback* callback);
    void ClearImageFromCache(const std::string& url);
    bool IsAlreadyFetchingTexture(const std::string& url) const;

    // Keeps the address's picture in memory while the handle lives, whatever replaces it; empty
    // when the address has no picture in memory.
    static std::shared_ptr<const void> HoldPicture(const std::string& url);
    // The size the address's picture is kept at in memory; unknown when it is not kept.
    static platform::render::PictureSize CachedSize(const std::string& url);
    static std::string SpriteNameFor(const std::string& url) { return "remote:" + url; }

protected:
    void OnSingletonReady() override;

private:
    // Static: a download's answer may outlive the instance that started it.
    struct Waiting {
        ImageInteractorCallback* callback = nullptr;
        platform::engine::Owner owner;
    };
    struct Decoded {
        std::shared_ptr<const platform::render::Image> image;
        platform::render::PictureSize source;
        // The size asked for when it was decoded.
        platform::render::PictureSize wanted;
    };
    struct Stored {
        Decoded decoded;
        // A kept file that must be revalidated before it is used.
        std::shared_ptr<platform::storage::CachedPicture> stale;
    };

    static Decoded Decode(std::string_view bytes, platform::render::PictureSize wanted);
    static void FetchImageFromUrl(const std::string& url);
    static void Download(const std::string& url, std::shared_ptr<platform::storage::CachedPicture> stale);
    static void Answered(const std::string& url, std::shared_ptr<platform::storage::CachedPicture> stale,
        const platform::net::HttpResponse* response);
    static void Arrived(const std::string& url, Decoded decoded);
    static bool KeptCoversWanted(const std::string& url);
    static void AddTextureToCache(const std::string& url, Decoded decoded);
    static std::string GetSprite(const std::string& url);
    static std::optional<Waiting> NextWaiting(const std::string& url);
    static platform::render::PictureSize WantedFor(const std::string& url);
    static void NotifyAndClearCallbacksWithTexture(const std::string& url, bool fromCache);
    static void NotifyAndClearCallbacksWithError(const std::string& url);
    static void TrimCache();
    static void ResetCaches();

    // Class-wide: a later instance sees the same caches. Core::Teardown empties them.
    static inline platform::render::PictureMemoryCache cachedTextures{MEMORY_CACHE_BYTES};
    static inline std::map<std::string, std::string> cachedSprites;
    static inline std::set<std::string> fetchingTextures;
    static inline std::map<std::string, std::vector<Waiting>> callbacks;
    // The largest size each address was asked to be shown at.
    static inline std::map<std::string, platform::render::PictureSize> wantedSizes;
    // Downloads answer whichever instance is current, so they are bound to the caches' life, not
    // to the instance that started them.
    static inline platform::engine::LifeToken cachesLife;
};
