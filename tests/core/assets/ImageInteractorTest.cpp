#include "support/CoreFixture.h"
#include "support/FakeGameServer.h"
#include "support/FramePump.h"
#include "support/TestPictures.h"

#include "core/assets/ImageInteractor.h"
#include "core/assets/ImageLoader.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TaskPool.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/Image.h"
#include "platform/gui/RectTransform.h"
#include "platform/render/ShapePainter.h"
#include "platform/render/SpriteRegistry.h"
#include "platform/storage/PictureDiskCache.h"

#include <gtest/gtest.h>

using platform::engine::GameObject;
using platform::engine::Object;
using platform::engine::Ref;
using testsupport::FakeResponse;

namespace {

// A requester that outlives its owner object, so a call after the owner went away is seen.
struct Recorder : ImageInteractor::ImageInteractorCallback {
    Recorder(std::string name, std::vector<std::string>& calls) : name(std::move(name)), calls(calls) {}
    void OnSpriteAvailable(const std::string& sprite, bool fromCache) override
    {
        calls.push_back(name + (fromCache ? " cached " : " fresh ") + sprite);
    }
    void OnTextureFailure() override { calls.push_back(name + " failed"); }
    std::string name;
    std::vector<std::string>& calls;
};

class ImageInteractorTest : public CoreFixture {
protected:
    void SetUp() override
    {
        CoreFixture::SetUp();
        png = testsupport::PngBytes(4, 2, platform::render::Color{200, 10, 10, 255});
        server.Serve("/pics/a.png", FakeResponse::Bytes(png, "image/png"));
        server.Serve("/pics/missing.png", FakeResponse::Status(404, "no"));
        server.Serve("/pics/text.png", FakeResponse::Bytes("<html>not a picture</html>", "image/png"));
        server.Start();
        holder = GameObject::Create("Interactor");
        interactor = &holder->AddComponent<ImageInteractor>();
    }

    void TearDown() override
    {
        for (auto& object : objects) {
            if (object) Object::Destroy(*object);
        }
        Object::Destroy(*holder);
        app.RunFrame(0.0F);
        CoreFixture::TearDown();
    }

    std::string Url(const std::string& name) const { return server.BaseUrl() + "/pics/" + name; }

    Ref<GameObject> Owner(const std::string& name)
    {
        objects.push_back(GameObject::Create(name));
        return objects.back();
    }

    // A loader over an image showing "placeholder", with picture and loading fade groups; its
    // parts are set while its object is inactive, as a template sets them before waking it.
    ImageLoader& MakeLoader(const std::string& name, bool placeholderOnEmptyUrl = false)
    {
        auto root = Owner(name);
        root->SetActive(false);
        auto& content = root->CreateChild("Content");
        auto& loading = root->CreateChild("Loading");
        auto& loader = root->AddComponent<ImageLoader>();
        content.AddComponent<platform::gui::RectTransform>();
        loader.contentImage = &content.AddComponent<platform::gui::Image>("placeholder");
        loader.contentCanvasGroup = &content.AddComponent<platform::gui::CanvasGroup>();
        loader.loadingCanvasGroup = &loading.AddComponent<platform::gui::CanvasGroup>();
        loader.loadPlaceholderOnEmptyUrl = placeholderOnEmptyUrl;
        loader.animationDuration = 0.25f;
        root->SetActive(true);
        return loader;
    }

    bool Loading(const ImageLoader& loader) const
    {
        return loader.loadingCanvasGroup->GetGameObject().ActiveSelf() && loader.loadingCanvasGroup->alpha == 1.0f
            && loader.contentCanvasGroup->alpha == 0.0f;
    }
    bool Showing(const ImageLoader& loader) const
    {
        return !loader.loadingCanvasGroup->GetGameObject().ActiveSelf() && loader.contentCanvasGroup->alpha == 1.0f;
    }

    std::size_t RequestsFor(const std::string& path) const { return server.RequestsFor(path); }

    bool Pump(const std::function<bool()>& done) { return testsupport::PumpFramesUntil(app, done); }

    platform::storage::PictureDiskCache Disk() const
    {
        return platform::storage::PictureDiskCache(CacheFolder() / "RemotePictures", ImageInteractor::DISK_CACHE_BYTES);
    }

    platform::engine::Application app;
    testsupport::FakeGameServer server;
    std::string png;
    Ref<GameObject> holder;
    ImageInteractor* interactor = nullptr;
    std::vector<Ref<GameObject>> objects;
};

TEST_F(ImageInteractorTest, AMissDownloadsAndRevealsAHitShowsAtOnce)
{
    auto& first = MakeLoader("First");
    first.SetUrl(Url("a.png"));
    EXPECT_TRUE(Loading(first));
    EXPECT_TRUE(interactor->IsAlreadyFetchingTexture(Url("a.png")));
    ASSERT_TRUE(Pump([&] { return first.contentImage->sprite != "placeholder"; }));
    const std::string sprite = first.contentImage->sprite;
    EXPECT_EQ(sprite, ImageInteractor::SpriteNameFor(Url("a.png")));
    EXPECT_TRUE(platform::render::SpriteRegistry::Shared().Contains(sprite));
    EXPECT_FLOAT_EQ(platform::render::SpriteRegistry::Shared().Aspect(sprite), 2.0f);
    EXPECT_FALSE(interactor->IsAlreadyFetchingTexture(Url("a.png")));
    // The reveal: the loading group fades out, then the picture fades in.
    EXPECT_FALSE(Showing(first));
    app.Advance(0.25);
    EXPECT_LT(first.loadingCanvasGroup->alpha, 0.01f);
    EXPECT_LT(first.contentCanvasGroup->alpha, 0.99f);
    app.Advance(0.3);
    EXPECT_TRUE(Showing(first));

    auto& second = MakeLoader("Second");
    second.SetUrl(Url("a.png"));
    EXPECT_EQ(second.contentImage->sprite, sprite);
    EXPECT_TRUE(Showing(second));
    EXPECT_EQ(RequestsFor("/pics/a.png"), 1u);

    // The same address again downloads nothing and only leaves the loading state.
    second.loadingCanvasGroup->GetGameObject().SetActive(true);
    second.SetUrl(Url("a.png"));
    EXPECT_TRUE(Showing(second));
    EXPECT_EQ(RequestsFor("/pics/a.png"), 1u);
}

TEST_F(ImageInteractorTest, RequestersOfOneDownloadShareItTheLastAskedFirst)
{
    std::vector<std::string> calls;
    Recorder early("early", calls);
    Recorder late("late", calls);
    interactor->LoadImage(Url("a.png"), &early, Owner("Early"));
    interactor->LoadImage(Url("a.png"), &late, Owner("Late"));
    ASSERT_TRUE(Pump([&] { return calls.size() == 2; }));
    const std::string sprite = ImageInteractor::SpriteNameFor(Url("a.png"));
    EXPECT_EQ(calls, (std::vector<std::string>{"late fresh " + sprite, "early fresh " + sprite}));
    EXPECT_EQ(RequestsFor("/pics/a.png"), 1u);
}

TEST_F(ImageInteractorTest, ARequesterGoneBeforeTheAnswerIsNotCalled)
{
    std::vector<std::string> calls;
    Recorder gone("gone", calls);
    Recorder kept("kept", calls);
    auto goneOwner = Owner("Gone");
    interactor->LoadImage(Url("a.png"), &gone, goneOwner);
    interactor->LoadImage(Url("a.png"), &kept, Owner("Kept"));
    Object::Destroy(*goneOwner);
    ASSERT_TRUE(Pump([&] { return !calls.empty(); }));
    app.RunFrame(0.0F);
    EXPECT_EQ(calls, (std::vector<std::string>{"kept fresh " + ImageInteractor::SpriteNameFor(Url("a.png"))}));

    // Likewise on failure.
    calls.clear();
    auto goneAgain = Owner("GoneAgain");
    interactor->LoadImage(Url("missing.png"), &gone, goneAgain);
    interactor->LoadImage(Url("missing.png"), &kept, Owner("KeptAgain"));
    Object::Destroy(*goneAgain);
    ASSERT_TRUE(Pump([&] { return !calls.empty(); }));
    EXPECT_EQ(calls, std::vector<std::string>{"kept failed"});
}

TEST_F(ImageInteractorTest, EveryUnusableAddressFailsEachRequester)
{
    struct Case {
        std::string url;
        const char* path; // what reached the server, if anything
    };
    const Case cases[] = {
        {Url("missing.png"), "/pics/missing.png"},
        {Url("text.png"), "/pics/text.png"},
        {"http://example.invalid/pics/a.png", nullptr},
        {"ftp://127.0.0.1/pics/a.png", nullptr},
        {"file:///etc/passwd", nullptr},
        {"invalid-url", nullptr},
        {"", nullptr},
        {"not an address", nullptr},
    };
    for (const auto& c : cases) {
        std::vector<std::string> calls;
        Recorder requester("r", calls);
        const std::size_t before = server.Requests().size();
        testing::internal::CaptureStderr();
        interactor->LoadImage(c.url, &requester, Owner("Requester"));
        // A refused address is answered at once: nothing was sent anywhere.
        EXPECT_EQ(calls.empty(), c.path != nullptr) << c.url;
        Pump([&] { return !calls.empty(); });
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(calls, std::vector<std::string>{"r failed"}) << c.url;
        EXPECT_NE(log.find("[ImageInteractor] Could not load image from: " + c.url), std::string::npos) << c.url;
        EXPECT_EQ(server.Requests().size() - before, c.path ? 1u : 0u) << c.url;
        EXPECT_FALSE(interactor->IsAlreadyFetchingTexture(c.url)) << c.url;
    }
    // Failures are not remembered: asking again downloads again.
    std::vector<std::string> calls;
    Recorder again("again", calls);
    interactor->LoadImage(Url("missing.png"), &again, Owner("Again"));
    ASSERT_TRUE(Pump([&] { return !calls.empty(); }));
    EXPECT_EQ(RequestsFor("/pics/missing.png"), 2u);
}

// A name the game draws itself is shown at once under that name; nothing is fetched or warned of.
TEST_F(ImageInteractorTest, ARegisteredSpriteNameIsShownAtOnceWithoutAFetch)
{
    platform::render::SpriteRegistry::Shared().Register("drawn_pattern", [](platform::render::ShapePainter&) {});
    std::vector<std::string> calls;
    Recorder requester("r", calls);
    testing::internal::CaptureStderr();
    interactor->LoadImage("drawn_pattern", &requester, Owner("Requester"));
    EXPECT_EQ(calls, std::vector<std::string>{"r cached drawn_pattern"});
    auto& loader = MakeLoader("Loader");
    loader.SetUrl("drawn_pattern");
    EXPECT_EQ(loader.contentImage->sprite, "drawn_pattern");
    EXPECT_TRUE(Showing(loader));
    // A requester whose owner is gone hears nothing, and one name is not every name.
    std::vector<std::string> late;
    Recorder gone("gone", late);
    interactor->LoadImage("drawn_pattern", &gone, Ref<GameObject>());
    EXPECT_TRUE(late.empty());
    interactor->LoadImage("undrawn_pattern", &gone, Owner("Other"));
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(late, std::vector<std::string>{"gone failed"});
    EXPECT_EQ(log.find("Could not load image from: drawn_pattern"), std::string::npos);
    EXPECT_NE(log.find("Could not load image from: undrawn_pattern"), std::string::npos);
    EXPECT_FALSE(interactor->IsAlreadyFetchingTexture("drawn_pattern"));
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(ImageInteractorTest, AFailedLoaderShowsItsPlaceholderAndStopsLoading)
{
    auto& loader = MakeLoader("Loader");
    loader.contentImage->sprite = "earlier";
    loader.SetUrl(Url("text.png"));
    EXPECT_TRUE(Loading(loader));
    ASSERT_TRUE(Pump([&] { return Showing(loader); }));
    EXPECT_EQ(loader.contentImage->sprite, "placeholder");
}

TEST_F(ImageInteractorTest, AnEmptyAddressShowsThePlaceholderOnlyWhenAskedTo)
{
    for (const bool placeholderOnEmptyUrl : {true, false}) {
        auto& loader = MakeLoader("Loader", placeholderOnEmptyUrl);
        loader.SetUrl(Url("a.png"));
        ASSERT_TRUE(Pump([&] { return loader.contentImage->sprite != "placeholder"; }));
        loader.SetUrl("");
        EXPECT_EQ(loader.contentImage->sprite == "placeholder", placeholderOnEmptyUrl);
        EXPECT_TRUE(Showing(loader));
    }
}

TEST_F(ImageInteractorTest, APictureSetOnANullImageIsOnlyAWarning)
{
    auto root = Owner("Bare");
    auto& loader = root->AddComponent<ImageLoader>();
    testing::internal::CaptureStderr();
    loader.SetUrl(Url("a.png"));
    const bool arrived = Pump([&] { return !interactor->IsAlreadyFetchingTexture(Url("a.png")); });
    app.RunFrame(0.0F);
    const std::string log = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(arrived);
#if !CLUB_PRODUCTION
    EXPECT_NE(log.find("[ImageLoader] Rendering texture on a null image!"), std::string::npos);
#endif
}

TEST_F(ImageInteractorTest, ADownloadedPictureIsKeptOnDiskForTheNextRun)
{
    server.Serve("/pics/kept.png", [this](const testsupport::RecordedRequest&) {
        auto answer = FakeResponse::Bytes(png, "image/png");
        answer.headers = {{"Cache-Control", "max-age=3600"}};
        return answer;
    });
    std::vector<std::string> calls;
    Recorder first("first", calls);
    interactor->LoadImage(Url("kept.png"), &first, Owner("First"));
    ASSERT_TRUE(Pump([&] { return !calls.empty(); }));
    const auto disk = Disk();
    ASSERT_TRUE(disk.Read(Url("kept.png")));
    EXPECT_EQ(disk.Read(Url("kept.png"))->bytes, png);
    // A body that is no picture is never kept.
    EXPECT_FALSE(disk.Read(Url("text.png")));

    // Forgotten in memory, as in a new process: while fresh, the picture comes from the disk
    // without asking the server.
    interactor->ClearImageFromCache(Url("kept.png"));
    calls.clear();
    Recorder next("next", calls);
    interactor->LoadImage(Url("kept.png"), &next, Owner("Next"));
    ASSERT_TRUE(Pump([&] { return !calls.empty(); }));
    EXPECT_EQ(calls, std::vector<std::string>{"next fresh " + ImageInteractor::SpriteNameFor(Url("kept.png"))});
    EXPECT_EQ(RequestsFor("/pics/kept.png"), 1u);
}

// The server's validators come back on the next use of a kept copy once it is no longer fresh;
// "not modified" keeps the copy, a new picture replaces it.
TEST_F(ImageInteractorTest, AKeptPictureIsRevalidatedWithItsValidators)
{
    const std::string changed = testsupport::PngBytes(2, 4, platform::render::Color{10, 200, 10, 255});
    std::string current = "v1";
    std::string cacheControl = "no-cache";
    int status = 0; // 0: answer as a validating server does
    server.Serve("/pics/v.png", [&](const testsupport::RecordedRequest& request) {
        if (status != 0) return FakeResponse::Status(status, "down");
        if (request.Header("If-None-Match") == "\"" + current + "\"") {
            auto unchanged = FakeResponse::Status(304);
            unchanged.headers = {{"Cache-Control", cacheControl}};
            return unchanged;
        }
        auto answer = FakeResponse::Bytes(current == "v1" ? png : changed, "image/png");
        answer.headers = {{"ETag", "\"" + current + "\""}, {"Last-Modified", "Tue, 01 Oct 2024 10:00:00 GMT"},
            {"Cache-Control", cacheControl}};
        return answer;
    });
    const std::string url = Url("v.png");
    const std::string sprite = ImageInteractor::SpriteNameFor(url);
    auto load = [&] {
        interactor->ClearImageFromCache(url);
        std::vector<std::string> calls;
        Recorder requester("r", calls);
        interactor->LoadImage(url, &requester, Owner("Requester"));
        Pump([&] { return !calls.empty(); });
        return calls;
    };
    auto last = [&] { return server.Requests().back(); };

    ASSERT_EQ(load(), std::vector<std::string>{"r fresh " + sprite});
    EXPECT_FALSE(last().Header("If-None-Match"));
    ASSERT_TRUE(Disk().Read(url));
    EXPECT_EQ(Disk().Read(url)->etag, "\"v1\"");

    // Unchanged: asked with both validators, answered 304, shown from the kept file.
    ASSERT_EQ(load(), std::vector<std::string>{"r fresh " + sprite});
    EXPECT_EQ(RequestsFor("/pics/v.png"), 2u);
    EXPECT_EQ(last().Header("If-None-Match"), "\"v1\"");
    EXPECT_EQ(last().Header("If-Modified-Since"), "Tue, 01 Oct 2024 10:00:00 GMT");
    EXPECT_FLOAT_EQ(platform::render::SpriteRegistry::Shared().Aspect(sprite), 2.0f);
    EXPECT_EQ(Disk().Read(url)->bytes, png);

    // Changed on the server: the new picture is shown and kept.
    current = "v2";
    ASSERT_EQ(load(), std::vector<std::string>{"r fresh " + sprite});
    EXPECT_FLOAT_EQ(platform::render::SpriteRegistry::Shared().Aspect(sprite), 0.5f);
    EXPECT_EQ(Disk().Read(url)->bytes, changed);
    EXPECT_EQ(Disk().Read(url)->etag, "\"v2\"");

    // A server that cannot answer now: the kept copy is shown.
    status = 503;
    ASSERT_EQ(load(), std::vector<std::string>{"r fresh " + sprite});
    EXPECT_FLOAT_EQ(platform::render::SpriteRegistry::Shared().Aspect(sprite), 0.5f);

    // A 304 with a lifetime renews the copy: the next use asks nobody.
    status = 0;
    cacheControl = "max-age=600";
    ASSERT_EQ(load(), std::vector<std::string>{"r fresh " + sprite});
    const std::size_t asked = server.Requests().size();
    ASSERT_EQ(load(), std::vector<std::string>{"r fresh " + sprite});
    EXPECT_EQ(server.Requests().size(), asked);

    // Past its lifetime it is asked about again; a picture the server no longer has is dropped.
    auto kept = *Disk().Read(url);
    kept.freshUntil = 0;
    ASSERT_TRUE(Disk().Write(url, kept));
    status = 404;
    ASSERT_EQ(load(), std::vector<std::string>{"r failed"});
    EXPECT_EQ(server.Requests().size(), asked + 1);
    app.GetTaskPool().WaitIdle();
    EXPECT_FALSE(Disk().Read(url));
}

TEST_F(ImageInteractorTest, ALatePictureOfAnEarlierAddressIsNeverShown)
{
    const std::string other = testsupport::PngBytes(2, 4, platform::render::Color{10, 200, 10, 255});
    server.Serve("/pics/slow.png", FakeResponse::Stall(FakeResponse::Bytes(png, "image/png")));
    server.Serve("/pics/b.png", FakeResponse::Bytes(other, "image/png"));
    // A recycled row: its loader is given another manager while the first picture is on its way.
    auto& row = MakeLoader("Row");
    row.SetUrl(Url("slow.png"));
    ASSERT_TRUE(Pump([&] { return RequestsFor("/pics/slow.png") == 1u; }));
    row.SetUrl(Url("b.png"));
    ASSERT_TRUE(Pump([&] { return row.contentImage->sprite == ImageInteractor::SpriteNameFor(Url("b.png")); }));
    server.ReleaseStalled();
    ASSERT_TRUE(Pump([&] { return !interactor->IsAlreadyFetchingTexture(Url("slow.png")); }));
    app.RunFrame(0.0F);
    EXPECT_EQ(row.contentImage->sprite, ImageInteractor::SpriteNameFor(Url("b.png")));

    // Likewise a row whose manager has no picture now.
    server.Serve("/pics/slow2.png", FakeResponse::Stall(FakeResponse::Bytes(png, "image/png")));
    auto& emptied = MakeLoader("Emptied", true);
    emptied.SetUrl(Url("slow2.png"));
    ASSERT_TRUE(Pump([&] { return RequestsFor("/pics/slow2.png") == 1u; }));
    emptied.SetUrl("");
    server.ReleaseStalled();
    ASSERT_TRUE(Pump([&] { return !interactor->IsAlreadyFetchingTexture(Url("slow2.png")); }));
    app.RunFrame(0.0F);
    EXPECT_EQ(emptied.contentImage->sprite, "placeholder");
    EXPECT_TRUE(Showing(emptied));
}

// Pictures are kept at the size they are shown at; one asked for larger is decoded again from its
// file and replaces the smaller one wherever it is shown.
TEST_F(ImageInteractorTest, APictureIsKeptAtTheSizeShownAndSharpenedWhenShownLarger)
{
    const std::string large = testsupport::PngBytes(400, 400, platform::render::Color{0, 0, 255, 255});
    server.Serve("/pics/large.png", [&large](const testsupport::RecordedRequest&) {
        auto answer = FakeResponse::Bytes(large, "image/png");
        answer.headers = {{"Cache-Control", "max-age=3600"}};
        return answer;
    });
    const std::string url = Url("large.png");
    std::vector<std::string> calls;
    Recorder row("row", calls);
    interactor->LoadImage(url, &row, Owner("Row"), {100, 100});
    ASSERT_TRUE(Pump([&] { return !calls.empty(); }));
    EXPECT_EQ(ImageInteractor::CachedSize(url), (platform::render::PictureSize{100, 100}));

    // Smaller again: the kept one serves.
    Recorder small("small", calls);
    interactor->LoadImage(url, &small, Owner("Small"), {50, 50});
    EXPECT_EQ(calls.back(), "small cached " + ImageInteractor::SpriteNameFor(url));
    EXPECT_EQ(ImageInteractor::CachedSize(url), (platform::render::PictureSize{100, 100}));

    // Larger: shown at once from what is kept, then sharpened from the file, not the network.
    Recorder popup("popup", calls);
    interactor->LoadImage(url, &popup, Owner("Popup"), {300, 250});
    EXPECT_EQ(calls.back(), "popup cached " + ImageInteractor::SpriteNameFor(url));
    ASSERT_TRUE(Pump([&] { return ImageInteractor::CachedSize(url) == platform::render::PictureSize{300, 300}; }));
    EXPECT_FALSE(interactor->IsAlreadyFetchingTexture(url));
    EXPECT_EQ(RequestsFor("/pics/large.png"), 1u);

    // A loader asks at the size its image takes on screen.
    interactor->ClearImageFromCache(url);
    auto& loader = MakeLoader("Loader");
    loader.contentImage->Rect()->SetSizeWithCurrentAnchors(0, 120.0f);
    loader.contentImage->Rect()->SetSizeWithCurrentAnchors(1, 80.0f);
    loader.SetUrl(url);
    ASSERT_TRUE(Pump([&] { return loader.contentImage->sprite != "placeholder"; }));
    EXPECT_EQ(ImageInteractor::CachedSize(url), (platform::render::PictureSize{120, 120}));
}

// The memory cache keeps the least recently asked-for pictures out once they pass its bound,
// except those on screen.
TEST_F(ImageInteractorTest, PicturesInMemoryStayWithinTheBoundButThoseShownStay)
{
    // 16 MiB each: four fill the bound, the fifth pushes the oldest not shown out.
    const std::string big = testsupport::PngBytes(2048, 2048, platform::render::Color{0, 0, 255, 255});
    for (int i = 0; i < 6; ++i) {
        server.Serve("/pics/big" + std::to_string(i) + ".png", FakeResponse::Bytes(big, "image/png"));
    }
    auto& shown = MakeLoader("Shown", true);
    shown.SetUrl(Url("big0.png"));
    ASSERT_TRUE(Pump([&] { return shown.contentImage->sprite != "placeholder"; }));
    std::vector<std::string> calls;
    std::vector<std::unique_ptr<Recorder>> recorders;
    for (int i = 1; i < 6; ++i) {
        recorders.push_back(std::make_unique<Recorder>("r" + std::to_string(i), calls));
        interactor->LoadImage(Url("big" + std::to_string(i) + ".png"), recorders.back().get(), Owner("R"));
        ASSERT_TRUE(Pump([&] { return calls.size() == std::size_t(i); }));
    }
    // The one on screen stayed, with its sprite; the two least recently asked for of the others went.
    auto cached
        = [this](int i) { return ImageInteractor::CachedSize(Url("big" + std::to_string(i) + ".png")).Known(); };
    EXPECT_TRUE(cached(0));
    EXPECT_TRUE(platform::render::SpriteRegistry::Shared().Contains(shown.contentImage->sprite));
    EXPECT_FALSE(cached(1));
    EXPECT_FALSE(cached(2));
    EXPECT_FALSE(platform::render::SpriteRegistry::Shared().Contains(ImageInteractor::SpriteNameFor(Url("big1.png"))));
    EXPECT_TRUE(cached(3));
    EXPECT_TRUE(cached(4));
    EXPECT_TRUE(cached(5));

    // Off the screen (its placeholder shown), it is an ordinary picture again: the next ones push
    // it out in turn.
    shown.SetUrl("");
    Recorder again("again", calls);
    interactor->LoadImage(Url("big1.png"), &again, Owner("Again"));
    ASSERT_TRUE(Pump([&] { return calls.back().starts_with("again"); }));
    EXPECT_FALSE(cached(0));
}

} // namespace
