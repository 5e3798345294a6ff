/*
 * Delivers pictures by address from the nearest place that has them: memory, then the disk cache,
 * then the network. LoadImage queues the requester first; a fetch then reads and decodes on the
 * task pool, stores the picture, and empties the queue for that address with a sprite name or a
 * failure. While an address is marked as being fetched, further requests for it just join the
 * queue, so they share one fetch. The caches are static, and pending answers are tied to
 * cachesLife rather than to an instance.
 */
#include "server/assets/ImageInteractor.h"

#include "core/locator/Core.h"
#include "platform/engine/Application.h"
#include "platform/engine/TaskPool.h"
#include "platform/log/PlatformLog.h"
#include "platform/net/HttpClient.h"
#include "platform/net/SharedHttpClient.h"
#include "platform/net/Url.h"
#include "platform/render/DecodePicture.h"
#include "platform/render/Image.h"
#include "platform/render/SpriteRegistry.h"
#include "platform/storage/PictureDiskCache.h"
#include "platform/storage/UserDataFolder.h"

#include <optional>
#include <utility>

using platform::log::PlatformLog;

namespace {

constexpr auto DOWNLOAD_TIMEOUT = std::chrono::seconds(30);

platform::storage::PictureDiskCache DiskCache()
{
    return platform::storage::PictureDiskCache(platform::storage::UserDataFolder() / "RemotePictures");
}

bool MayFetch(const std::string& url)
{
    const auto parsed = platform::net::Url::Parse(url);
    return parsed && (parsed->Scheme() == "https" || parsed->Scheme() == "http") && parsed->MayCarrySecrets();
}

using Decoded = std::shared_ptr<const platform::render::Image>;

// Null means the bytes are not a usable picture. The image is const and shared, so the caches and
// the sprite registry can be given the same one.
Decoded Decode(std::string_view bytes)
{
    auto image = platform::render::DecodePicture(bytes);
    if (!image) return nullptr;
    return std::make_shared<const platform::render::Image>(std::move(image).Value());
}

} // namespace

void ImageInteractor::OnSingletonReady()
{
    // The static initialiser runs once per process, so the reset is registered once even though
    // each new instance comes through here.
    static const bool registered = (AddInstanceReset(&ImageInteractor::ResetCaches), true);
    (void)registered;
    if (!cachesLife) cachesLife = std::make_shared<int>(0);
    Core::imageInteractor = this;
}

// Letting go of cachesLife expires the weak pointers held by running reads and downloads, so their
// answers do not refill the emptied caches. A new one is made by the next instance or fetch.
void ImageInteractor::ResetCaches()
{
    cachedTextures.clear();
    cachedSprites.clear();
    fetchingTextures.clear();
    callbacks.clear();
    cachesLife.reset();
}

void ImageInteractor::LoadImage(
    const std::string& url, ImageInteractorCallback* callback, platform::engine::Owner owner)
{
    // Queued before anything is checked, because both the cached delivery and an immediate failure
    // find their requesters in this queue.
    callbacks[url].push_back(Waiting{callback, std::move(owner)});
    if (fetchingTextures.contains(url)) return;
    if (cachedTextures.contains(url)) {
        NotifyAndClearCallbacksWithTexture(url, true);
        return;
    }
    FetchImageFromUrl(url);
}

// Forgets the address in memory only. The file in the disk cache stays, so a later request can be
// answered from there without a download.
void ImageInteractor::ClearImageFromCache(const std::string& url)
{
    cachedTextures.erase(url);
    cachedSprites.erase(url);
    callbacks.erase(url);
    fetchingTextures.erase(url);
}

bool ImageInteractor::IsAlreadyFetchingTexture(const std::string& url) const
{
    return fetchingTextures.contains(url);
}

void ImageInteractor::FetchImageFromUrl(const std::string& url)
{
    // Unusable addresses take the failure road too, so their requesters leave the loading state.
    if (url.empty() || url == "invalid-url" || !MayFetch(url)) {
        NotifyAndClearCallbacksWithError(url);
        return;
    }
    fetchingTextures.insert(url);
    if (!cachesLife) cachesLife = std::make_shared<int>(0);
    // The first function touches just its own captures, as it runs on the pool; the static caches
    // are changed in the answer below.
    platform::engine::Application::Current().GetTaskPool().Run(
        [url, cache = DiskCache()]() -> Decoded {
            const auto bytes = cache.Read(url);
            return bytes ? Decode(*bytes) : nullptr;
        },
        std::weak_ptr<int>(cachesLife),
        [url](Decoded stored) {
            if (stored) {
                AddTextureToCache(url, std::move(stored));
                fetchingTextures.erase(url);
                NotifyAndClearCallbacksWithTexture(url, false);
                return;
            }
            // Reached when the disk has no copy or one that does not decode. The address stays
            // marked as being fetched, so new requests keep waiting for the download.
            Download(url);
        });
}

void ImageInteractor::Download(const std::string& url)
{
    auto request = platform::net::HttpRequest::Get(url);
    request.timeout = DOWNLOAD_TIMEOUT;
    // The download stops at the decoder's own default size limit, so no larger body is collected.
    request.maxBodyBytes = platform::render::PictureLimits{}.maxBytes;
    platform::net::SharedHttpClient()->Send(std::move(request),
        platform::engine::BindToOwner(
            std::weak_ptr<int>(cachesLife), [url](const platform::net::HttpClient::Outcome& response) {
                if (!response || response->statusCode != 200) {
                    NotifyAndClearCallbacksWithError(url);
                    return;
                }
                platform::engine::Application::Current().GetTaskPool().Run(
                    [url, body = response->body, cache = DiskCache()]() -> Decoded {
                        Decoded decoded = Decode(body);
                        // Written only after decoding succeeds, so an error page sent with status
                        // 200 is not kept as a picture. A failed write is ignored, since the
                        // picture can still be shown.
                        if (decoded) (void)cache.Write(url, body);
                        return decoded;
                    },
                    std::weak_ptr<int>(cachesLife),
                    [url](Decoded decoded) {
                        if (!decoded) {
                            NotifyAndClearCallbacksWithError(url);
                            return;
                        }
                        // The picture must be stored before the notification, which returns
                        // without calling anyone when the cache lacks the address.
                        AddTextureToCache(url, std::move(decoded));
                        fetchingTextures.erase(url);
                        NotifyAndClearCallbacksWithTexture(url, false);
                    });
            }));
}

void ImageInteractor::AddTextureToCache(const std::string& url, std::shared_ptr<const platform::render::Image> texture)
{
    cachedTextures[url] = std::move(texture);
    // A newer picture of the address replaces the sprite drawn from the older one.
    if (cachedSprites.erase(url) != 0) GetSprite(url);
}

// Registers the sprite on first need and reuses its name afterwards. The picture must already be
// in cachedTextures, as at() throws otherwise.
std::string ImageInteractor::GetSprite(const std::string& url)
{
    if (const auto found = cachedSprites.find(url); found != cachedSprites.end()) return found->second;
    const std::string name = SpriteNameFor(url);
    platform::render::SpriteRegistry::Shared().RegisterPicture(name, cachedTextures.at(url));
    cachedSprites[url] = name;
    return name;
}

void ImageInteractor::NotifyAndClearCallbacksWithTexture(const std::string& url, bool fromCache)
{
    if (!cachedTextures.contains(url)) return;
    // A copy of the name, so it stays valid if a requester clears this address while being called.
    const std::string sprite = GetSprite(url);
    // Popped one at a time, the last queued first: a requester may ask again while it is called.
    while (true) {
        const auto found = callbacks.find(url);
        if (found == callbacks.end() || found->second.empty()) break;
        Waiting waiting = std::move(found->second.back());
        found->second.pop_back();
        if (waiting.callback && waiting.owner.IsAlive()) waiting.callback->OnSpriteAvailable(sprite, fromCache);
    }
}

void ImageInteractor::NotifyAndClearCallbacksWithError(const std::string& url)
{
    PlatformLog::Write(PlatformLog::Kind::WARNING, "[ImageInteractor] Could not load image from: " + url);
    // Unmarked before the requesters are called; a mark left behind would make later requests wait
    // for a fetch that has ended.
    fetchingTextures.erase(url);
    while (true) {
        const auto found = callbacks.find(url);
        if (found == callbacks.end() || found->second.empty()) break;
        Waiting waiting = std::move(found->second.back());
        found->second.pop_back();
        if (waiting.callback && waiting.owner.IsAlive()) waiting.callback->OnTextureFailure();
    }
}
