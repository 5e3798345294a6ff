/*
 * Loads pictures by address and hands requesters a sprite name, trying the memory cache, then the
 * disk cache, then the network. LoadImage queues the requester and starts a fetch if none is
 * running; the fetch ends in Arrived or in the error notification, and both empty the queue.
 * Reading, decoding and writing files happen on workers, which work on copies. The shared maps
 * carry no lock, so they are touched outside the worker lambdas, on the thread where the
 * continuations run.
 */
#include "core/assets/ImageInteractor.h"

#include "core/locator/Core.h"
#include "platform/engine/Application.h"
#include "platform/engine/TaskPool.h"
#include "platform/log/PlatformLog.h"
#include "platform/net/CacheControl.h"
#include "platform/net/HttpClient.h"
#include "platform/net/SharedHttpClient.h"
#include "platform/net/Url.h"
#include "platform/render/DecodePicture.h"
#include "platform/render/Image.h"
#include "platform/render/SpriteRegistry.h"
#include "platform/storage/CachedPicture.h"
#include "platform/storage/PictureDiskCache.h"
#include "platform/storage/UserCacheFolder.h"

#include <chrono>
#include <optional>
#include <utility>

using platform::log::PlatformLog;
using platform::render::PictureSize;
using platform::storage::CachedPicture;

namespace {

constexpr auto DOWNLOAD_TIMEOUT = std::chrono::seconds(30);

platform::storage::PictureDiskCache DiskCache()
{
    return platform::storage::PictureDiskCache(
        platform::storage::UserCacheFolder() / "RemotePictures", ImageInteractor::DISK_CACHE_BYTES);
}

// Wall-clock seconds, because freshness times are stored on disk and compared in later runs of the
// game.
std::int64_t Now()
{
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// An address that does not parse is refused. The scheme alone does not decide: MayCarrySecrets
// must agree too, for https as for http.
bool MayFetch(const std::string& url)
{
    const auto parsed = platform::net::Url::Parse(url);
    return parsed && (parsed->Scheme() == "https" || parsed->Scheme() == "http") && parsed->MayCarrySecrets();
}

// What an answer says about the copy kept of it; validators that could not go back in a request
// header are not kept.
void TakeCacheHeaders(const platform::net::HttpResponse& response, CachedPicture& picture)
{
    if (const auto etag = response.Header("ETag"); etag && CachedPicture::IsValidValidator(*etag)) {
        picture.etag = *etag;
    }
    if (const auto modified = response.Header("Last-Modified");
        modified && CachedPicture::IsValidValidator(*modified)) {
        picture.lastModified = *modified;
    }
    // Set on every call, while a validator missing from the answer leaves the one already in the
    // picture.
    picture.freshUntil = platform::net::CacheControl::FromResponse(response).FreshUntil(Now());
}

platform::engine::TaskPool& Tasks()
{
    return platform::engine::Application::Current().GetTaskPool();
}

} // namespace

void ImageInteractor::OnSingletonReady()
{
    // The static makes the registration happen once per process; otherwise each new instance would
    // add another reset.
    static const bool registered = (AddInstanceReset(&ImageInteractor::ResetCaches), true);
    (void)registered;
    Core::imageInteractor = this;
}

void ImageInteractor::ResetCaches()
{
    cachedTextures.Clear();
    cachedSprites.clear();
    fetchingTextures.clear();
    callbacks.clear();
    wantedSizes.clear();
    // Drops the continuations of fetches still running, which would otherwise refill the caches
    // just emptied.
    cachesLife.Invalidate();
}

void ImageInteractor::LoadImage(
    const std::string& url, ImageInteractorCallback* callback, platform::engine::Owner owner, PictureSize shown)
{
    // A requester waits for one picture at a time, so a reused image view does not receive the
    // picture it asked for earlier.
    CancelRequests(callback);
    // A picture of the game's own, drawn under that name, is there already, as a built-in asset is.
    if (!url.empty() && platform::render::SpriteRegistry::Shared().Contains(url)) {
        if (callback && owner.IsAlive()) callback->OnSpriteAvailable(url, true);
        return;
    }
    callbacks[url].push_back(Waiting{callback, std::move(owner)});
    // Requests for one address share a single size, the larger of those asked for, so one decode
    // can serve them all.
    if (const auto wanted = wantedSizes.find(url); wanted != wantedSizes.end()) {
        wanted->second = PictureSize::Larger(wanted->second, shown);
    } else {
        wantedSizes.emplace(url, shown);
    }
    if (cachedTextures.Use(url)) {
        // Called before LoadImage returns, so a requester must be ready for its answer during its
        // own request.
        NotifyAndClearCallbacksWithTexture(url, true);
        // Kept smaller than now asked for: decoded again from its file, and replaced where shown.
        if (!fetchingTextures.contains(url) && !KeptCoversWanted(url)) FetchImageFromUrl(url);
        TrimCache();
        return;
    }
    // The requester is already queued and is served when the running fetch ends.
    if (fetchingTextures.contains(url)) return;
    FetchImageFromUrl(url);
}

void ImageInteractor::CancelRequests(ImageInteractorCallback* callback)
{
    // Requests queued without a callback only fill the cache, and no requester can cancel them.
    if (!callback) return;
    for (auto it = callbacks.begin(); it != callbacks.end();) {
        // Removes the requester from the queue but does not stop the fetch, whose picture still
        // reaches the cache.
        std::erase_if(it->second, [callback](const Waiting& waiting) { return waiting.callback == callback; });
        it = it->second.empty() ? callbacks.erase(it) : std::next(it);
    }
}

// Requesters still waiting for the address are dropped without a call. The copy on disk stays.
void ImageInteractor::ClearImageFromCache(const std::string& url)
{
    cachedTextures.Erase(url);
    cachedSprites.erase(url);
    callbacks.erase(url);
    fetchingTextures.erase(url);
    wantedSizes.erase(url);
}

bool ImageInteractor::IsAlreadyFetchingTexture(const std::string& url) const
{
    return fetchingTextures.contains(url);
}

// The untyped pointer is a token: what counts is how long the caller keeps it, not what it points
// to.
std::shared_ptr<const void> ImageInteractor::HoldPicture(const std::string& url)
{
    return cachedTextures.Hold(url);
}

PictureSize ImageInteractor::CachedSize(const std::string& url)
{
    const auto* kept = cachedTextures.Peek(url);
    if (!kept || !kept->image) return {};
    return {kept->image->Width(), kept->image->Height()};
}

ImageInteractor::Decoded ImageInteractor::Decode(std::string_view bytes, PictureSize wanted)
{
    auto image = platform::render::DecodePicture(bytes, {.shown = wanted});
    if (!image) return {};
    // The decoded image may be smaller than the file's picture, so the full size is kept beside
    // it. KeptCoversWanted needs it to judge whether decoding again would help.
    const auto header = platform::render::ReadPictureHeader(bytes);
    return {std::make_shared<const platform::render::Image>(std::move(image).Value()),
        header ? header->size : PictureSize{}, wanted};
}

void ImageInteractor::FetchImageFromUrl(const std::string& url)
{
    // Unusable addresses take the failure road too, so their requesters leave the loading state.
    if (url.empty() || url == "invalid-url" || !MayFetch(url)) {
        NotifyAndClearCallbacksWithError(url);
        return;
    }
    // Entered before the work starts, so that requests made meanwhile join the queue.
    fetchingTextures.insert(url);
    Tasks().Run(
        [url, wanted = WantedFor(url), cache = DiskCache()]() -> Stored {
            auto kept = cache.Read(url);
            if (!kept) return {};
            // An outdated copy is handed on undecoded: the server is asked first whether it still
            // holds.
            if (!kept->IsFresh(Now())) return {{}, std::make_shared<CachedPicture>(std::move(*kept))};
            // A fresh copy that does not decode gives no image and no stale copy, which leads to a
            // full download.
            return {Decode(kept->bytes, wanted), nullptr};
        },
        cachesLife,
        [url](Stored stored) {
            if (stored.decoded.image) {
                Arrived(url, std::move(stored.decoded));
                return;
            }
            Download(url, std::move(stored.stale));
        });
}

void ImageInteractor::Download(const std::string& url, std::shared_ptr<CachedPicture> stale)
{
    auto request = platform::net::HttpRequest::Get(url);
    request.timeout = DOWNLOAD_TIMEOUT;
    // The body is limited to what the decoder accepts, so an oversized picture is not downloaded
    // in full.
    request.maxBodyBytes = platform::render::PictureLimits{}.maxBytes;
    // With a validator the server can answer 304 without a body, and the kept bytes are used
    // again.
    if (stale && !stale->etag.empty()) request.SetHeader("If-None-Match", stale->etag);
    if (stale && !stale->lastModified.empty()) request.SetHeader("If-Modified-Since", stale->lastModified);
    platform::net::SharedHttpClient()->Send(std::move(request),
        platform::engine::BindToOwner(
            cachesLife, [url, stale = std::move(stale)](const platform::net::HttpClient::Outcome& response) {
                Answered(url, stale, response ? &*response : nullptr);
            }));
}

void ImageInteractor::Answered(
    const std::string& url, std::shared_ptr<CachedPicture> stale, const platform::net::HttpResponse* response)
{
    // Read here because the worker must not touch the maps. If the size grows while the worker
    // decodes, Arrived notices.
    const PictureSize wanted = WantedFor(url);
    auto deliver = [url](Decoded decoded) {
        if (!decoded.image) {
            NotifyAndClearCallbacksWithError(url);
            return;
        }
        Arrived(url, std::move(decoded));
    };
    // No response at all counts as status 0, which the branches below treat like a server that
    // cannot answer now.
    const long status = response ? response->statusCode : 0;
    if (status == 200) {
        CachedPicture fresh;
        TakeCacheHeaders(*response, fresh);
        // Copied, since the worker runs after this call and the response need not live that long.
        fresh.bytes = response->body;
        const bool keep = !platform::net::CacheControl::FromResponse(*response).noStore;
        Tasks().Run(
            [url, wanted, keep, fresh = std::move(fresh), cache = DiskCache()] {
                Decoded decoded = Decode(fresh.bytes, wanted);
                // The original bytes are stored, not the decoded image, so a larger size can be
                // decoded from them later. Bytes that do not decode are not written and cannot
                // replace a usable file. A failed write only costs another download.
                if (decoded.image && keep) (void)cache.Write(url, fresh);
                // A picture that may not be kept leaves no earlier copy behind either.
                if (decoded.image && !keep) cache.Remove(url);
                return decoded;
            },
            cachesLife, deliver);
        return;
    }
    // Unchanged, or the server cannot say now: the kept file is used. An answer of unchanged
    // renews it.
    if (stale && (status == 304 || status == 0 || status >= 500)) {
        const bool renewed = status == 304;
        // Only a 304 brings new freshness. After a failure the copy keeps its old date, so the
        // next load that reads the disk asks the server again.
        if (renewed) TakeCacheHeaders(*response, *stale);
        Tasks().Run(
            [url, wanted, renewed, stale, cache = DiskCache()] {
                Decoded decoded = Decode(stale->bytes, wanted);
                if (decoded.image && renewed) (void)cache.Write(url, *stale);
                return decoded;
            },
            cachesLife, deliver);
        return;
    }
    // A picture the server no longer has is not shown from a copy later.
    if (stale && status >= 400 && status < 500) Tasks().Post([url, cache = DiskCache()] { cache.Remove(url); });
    // Reached, for example, by a 404, or by status 0 when there is no kept copy to fall back on.
    NotifyAndClearCallbacksWithError(url);
}

void ImageInteractor::Arrived(const std::string& url, Decoded decoded)
{
    const PictureSize decodedFor = decoded.wanted;
    AddTextureToCache(url, std::move(decoded));
    // Cleared before the requesters are called and before the check below, which may start the
    // next fetch.
    fetchingTextures.erase(url);
    NotifyAndClearCallbacksWithTexture(url, false);
    // Someone asked for a larger size while this one was being decoded.
    if (const auto wanted = wantedSizes.find(url);
        wanted != wantedSizes.end() && wanted->second != decodedFor && !KeptCoversWanted(url)) {
        FetchImageFromUrl(url);
    }
    // Comes after the calls, because trimming first could unregister the sprite name about to be
    // handed out.
    TrimCache();
}

bool ImageInteractor::KeptCoversWanted(const std::string& url)
{
    const auto* kept = cachedTextures.Peek(url);
    if (!kept || !kept->image) return false;
    // The need is derived from the source's size, so a source too small for the place it is shown
    // in does not cause repeated fetches. Together with the comparison in Arrived, which skips a
    // size just decoded for, this ends the cycle.
    const PictureSize need = kept->source.ReducedToCover(WantedFor(url));
    return CachedSize(url).Covers(need);
}

void ImageInteractor::AddTextureToCache(const std::string& url, Decoded decoded)
{
    // The new image must be in the cache before GetSprite runs, which reads it from there. The
    // sprite name depends on the address alone, so views already showing it get the new picture
    // without another call.
    cachedTextures.Put(url, {std::move(decoded.image), decoded.source});
    // A newer picture of the address replaces the sprite drawn from the older one.
    if (cachedSprites.erase(url) != 0) GetSprite(url);
}

// Needs the picture in the cache whenever no sprite exists yet, since the Peek result is used
// without a check. Its callers make sure of that first.
std::string ImageInteractor::GetSprite(const std::string& url)
{
    if (const auto found = cachedSprites.find(url); found != cachedSprites.end()) return found->second;
    const std::string name = SpriteNameFor(url);
    platform::render::SpriteRegistry::Shared().RegisterPicture(name, cachedTextures.Peek(url)->image);
    cachedSprites[url] = name;
    return name;
}

void ImageInteractor::TrimCache()
{
    // Pictures dropped from memory take their sprites along, so no sprite name outlives its cached
    // picture here.
    for (const std::string& url : cachedTextures.Trim()) {
        if (const auto sprite = cachedSprites.find(url); sprite != cachedSprites.end()) {
            platform::render::SpriteRegistry::Shared().Unregister(sprite->second);
            cachedSprites.erase(sprite);
        }
        // The wanted size stays while someone waits or a fetch runs, because the answer reads it
        // again through WantedFor.
        if (!callbacks.contains(url) && !fetchingTextures.contains(url)) wantedSizes.erase(url);
    }
}

std::optional<ImageInteractor::Waiting> ImageInteractor::NextWaiting(const std::string& url)
{
    // Popped one at a time, the last queued first: a requester may ask again while it is called.
    const auto found = callbacks.find(url);
    if (found == callbacks.end()) return std::nullopt;
    if (found->second.empty()) {
        callbacks.erase(found);
        return std::nullopt;
    }
    // Moved out before the caller uses it, so no reference into the queue is held while a
    // requester changes it.
    Waiting waiting = std::move(found->second.back());
    found->second.pop_back();
    return waiting;
}

PictureSize ImageInteractor::WantedFor(const std::string& url)
{
    const auto wanted = wantedSizes.find(url);
    return wanted == wantedSizes.end() ? PictureSize{} : wanted->second;
}

void ImageInteractor::NotifyAndClearCallbacksWithTexture(const std::string& url, bool fromCache)
{
    // Without a cached picture nobody is called and the queue stays as it is.
    if (!cachedTextures.Contains(url)) return;
    const std::string sprite = GetSprite(url);
    // With A and B queued, B is called first, then A; the third lookup finds the list empty,
    // removes it and ends the loop.
    while (auto waiting = NextWaiting(url)) {
        // A requester whose owner is gone is skipped but still leaves the queue.
        if (waiting->callback && waiting->owner.IsAlive()) waiting->callback->OnSpriteAvailable(sprite, fromCache);
    }
}

void ImageInteractor::NotifyAndClearCallbacksWithError(const std::string& url)
{
    PlatformLog::Write(PlatformLog::Kind::WARNING, "[ImageInteractor] Could not load image from: " + url);
    fetchingTextures.erase(url);
    // While a picture is still cached its wanted size stays too: the failed fetch may have been
    // for a larger version, and the smaller one remains usable.
    if (!cachedTextures.Contains(url)) wantedSizes.erase(url);
    while (auto waiting = NextWaiting(url)) {
        if (waiting->callback && waiting->owner.IsAlive()) waiting->callback->OnTextureFailure();
    }
}
