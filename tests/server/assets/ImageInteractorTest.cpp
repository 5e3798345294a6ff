/*
 * Drives an ImageInteractor, which fetches pictures by address, and the ImageLoader components
 * that display them, against a fake HTTP server. A request is answered from memory, from the disk
 * cache or by a download, and requests for an address already on its way join that download.
 * Downloads finish only while frames are pumped, whereas memory hits and refused addresses are
 * answered inside the call, so the place of each Pump is part of what is tested. Recorder objects
 * observe the interactor alone; MakeLoader builds the full component with its fade groups.
 */
#include "support/CoreFixture.h"
#include "support/FakeGameServer.h"
#include "support/FramePump.h"
#include "support/TestPictures.h"

#include "core/locator/Core.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TaskPool.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/Image.h"
#include "platform/render/SpriteRegistry.h"
#include "platform/storage/PictureDiskCache.h"
#include "server/assets/ImageInteractor.h"
#include "server/assets/ImageLoader.h"

#include <gtest/gtest.h>

using platform::engine::GameObject;
using platform::engine::Object;
using platform::engine::Ref;
using testsupport::FakeResponse;

namespace {

// A requester that outlives its owner object, so a call after the owner went away is seen.
struct Recorder : ImageInteractor::ImageInteractorCallback {
    // The list belongs to the test and must outlive the recorder. Several recorders can write to
    // the same list, which is how a test sees the order in which requesters were called.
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
        // 4 x 2 pixels, so a picture decoded correctly has aspect 2.
        png = testsupport::PngBytes(4, 2, platform::render::Color{200, 10, 10, 255});
        server.Serve("/pics/a.png", FakeResponse::Bytes(png, "image/png"));
        server.Serve("/pics/missing.png", FakeResponse::Status(404, "no"));
        // The answer claims to be an image, so only looking at the body can show that it is not
        // one.
        server.Serve("/pics/text.png", FakeResponse::Bytes("<html>not a picture</html>", "image/png"));
        server.Start();
        holder = GameObject::Create("Interactor");
        interactor = &holder->AddComponent<ImageInteractor>();
    }

    void TearDown() override
    {
        // Requesters are destroyed before the interactor that might still answer them, then a
        // frame runs before the base fixture is taken down.
        for (auto& object : objects) {
            if (object) Object::Destroy(*object);
        }
        Object::Destroy(*holder);
        app.RunFrame(0.0F);
        CoreFixture::TearDown();
    }

    std::string Url(const std::string& name) const { return server.BaseUrl() + "/pics/" + name; }

    // The list keeps the object for TearDown, while the caller gets its own reference and may
    // destroy the object early to play a requester that has gone away.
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
        // These pointers lead to components on children of root, so they hold for as long as root
        // lives.
        loader.contentImage = &content.AddComponent<platform::gui::Image>("placeholder");
        loader.contentCanvasGroup = &content.AddComponent<platform::gui::CanvasGroup>();
        loader.loadingCanvasGroup = &loading.AddComponent<platform::gui::CanvasGroup>();
        loader.loadPlaceholderOnEmptyUrl = placeholderOnEmptyUrl;
        // Each of the two fades takes this long, so a complete reveal needs about 0.5 seconds.
        loader.animationDuration = 0.25f;
        root->SetActive(true);
        return loader;
    }

    // Loading and Showing are not opposites: during the fades both are false, so a test for the
    // end of a reveal must ask for Showing.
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
    // The address stays marked as being fetched until the answer has been handled; it is checked
    // again further down, once the picture is there.
    EXPECT_TRUE(interactor->IsAlreadyFetchingTexture(Url("a.png")));
    ASSERT_TRUE(Pump([&] { return first.contentImage->sprite != "placeholder"; }));
    const std::string sprite = first.contentImage->sprite;
    EXPECT_EQ(sprite, ImageInteractor::SpriteNameFor(Url("a.png")));
    EXPECT_TRUE(platform::render::SpriteRegistry::Shared().Contains(sprite));
    EXPECT_FLOAT_EQ(platform::render::SpriteRegistry::Shared().Aspect(sprite), 2.0f);
    EXPECT_FALSE(interactor->IsAlreadyFetchingTexture(Url("a.png")));
    // The reveal: the loading group fades out, then the picture fades in.
    EXPECT_FALSE(Showing(first));
    // After one fade length the loading group is gone but the picture is not fully in, which
    // proves that the fades run one after the other. Another 0.3 seconds brings the total to 0.55,
    // past the end of both.
    app.Advance(0.25);
    EXPECT_LT(first.loadingCanvasGroup->alpha, 0.01f);
    EXPECT_LT(first.contentCanvasGroup->alpha, 0.99f);
    app.Advance(0.3);
    EXPECT_TRUE(Showing(first));

    auto& second = MakeLoader("Second");
    second.SetUrl(Url("a.png"));
    // No frame has run since SetUrl: a picture in memory is set inside the call and skips the
    // fades.
    EXPECT_EQ(second.contentImage->sprite, sprite);
    EXPECT_TRUE(Showing(second));
    EXPECT_EQ(RequestsFor("/pics/a.png"), 1u);

    // The same address again downloads nothing and only leaves the loading state.
    second.loadingCanvasGroup->GetGameObject().SetActive(true);
    // The loading object was switched on just before, so Showing can be true only if this call
    // switches it off again.
    second.SetUrl(Url("a.png"));
    EXPECT_TRUE(Showing(second));
    EXPECT_EQ(RequestsFor("/pics/a.png"), 1u);
}

TEST_F(ImageInteractorTest, RequestersOfOneDownloadShareItTheLastAskedFirst)
{
    std::vector<std::string> calls;
    Recorder early("early", calls);
    Recorder late("late", calls);
    // The second request arrives before any frame has run, so it joins the first download instead
    // of starting another.
    interactor->LoadImage(Url("a.png"), &early, Owner("Early"));
    interactor->LoadImage(Url("a.png"), &late, Owner("Late"));
    ASSERT_TRUE(Pump([&] { return calls.size() == 2; }));
    const std::string sprite = ImageInteractor::SpriteNameFor(Url("a.png"));
    // Waiting requesters are answered in reverse order of asking. Anything that depends on who is
    // told first has to allow for that.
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
    // The owner goes while the download is still pending. The recorder itself stays alive, so a
    // wrong call to it would be recorded instead of touching freed memory.
    Object::Destroy(*goneOwner);
    ASSERT_TRUE(Pump([&] { return !calls.empty(); }));
    // The last requester is answered first, so "kept" could end the wait before a wrong call to
    // "gone" was made. One more frame gives such a call time to show.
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
        // The server's list grows over all the cases, so each case compares against the count from
        // before its own request.
        const std::size_t before = server.Requests().size();
        // The capture starts before the request because a refused address is logged during
        // LoadImage.
        testing::internal::CaptureStderr();
        interactor->LoadImage(c.url, &requester, Owner("Requester"));
        // A refused address is answered at once: nothing was sent anywhere.
        EXPECT_EQ(calls.empty(), c.path != nullptr) << c.url;
        // For a refused address the condition already holds. The result is not checked here
        // because the comparison of the calls fails anyway if no answer came.
        Pump([&] { return !calls.empty(); });
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(calls, std::vector<std::string>{"r failed"}) << c.url;
        EXPECT_NE(log.find("[ImageInteractor] Could not load image from: " + c.url), std::string::npos) << c.url;
        EXPECT_EQ(server.Requests().size() - before, c.path ? 1u : 0u) << c.url;
        // A failed address must be released; if it stayed marked, the next request would wait for
        // a download that is already over.
        EXPECT_FALSE(interactor->IsAlreadyFetchingTexture(c.url)) << c.url;
    }
    // Failures are not remembered: asking again downloads again.
    std::vector<std::string> calls;
    Recorder again("again", calls);
    interactor->LoadImage(Url("missing.png"), &again, Owner("Again"));
    ASSERT_TRUE(Pump([&] { return !calls.empty(); }));
    // One request came from the table above and one from this second attempt.
    EXPECT_EQ(RequestsFor("/pics/missing.png"), 2u);
}

TEST_F(ImageInteractorTest, AFailedLoaderShowsItsPlaceholderAndStopsLoading)
{
    auto& loader = MakeLoader("Loader");
    // This is set after the loader woke, so getting "placeholder" back below shows that the loader
    // remembered its first picture and does not simply leave the current one.
    loader.contentImage->sprite = "earlier";
    loader.SetUrl(Url("text.png"));
    EXPECT_TRUE(Loading(loader));
    ASSERT_TRUE(Pump([&] { return Showing(loader); }));
    EXPECT_EQ(loader.contentImage->sprite, "placeholder");
}

TEST_F(ImageInteractorTest, AnEmptyAddressShowsThePlaceholderOnlyWhenAskedTo)
{
    for (const bool placeholderOnEmptyUrl : {true, false}) {
        // Both rounds use the same interactor, so the second finds the picture in memory and its
        // wait ends at once.
        auto& loader = MakeLoader("Loader", placeholderOnEmptyUrl);
        loader.SetUrl(Url("a.png"));
        ASSERT_TRUE(Pump([&] { return loader.contentImage->sprite != "placeholder"; }));
        loader.SetUrl("");
        EXPECT_EQ(loader.contentImage->sprite == "placeholder", placeholderOnEmptyUrl);
        // In the first round the reveal has only just begun when the address is emptied. Showing
        // holds without another frame, so an empty address ends the fades immediately.
        EXPECT_TRUE(Showing(loader));
    }
}

TEST_F(ImageInteractorTest, APictureSetOnANullImageIsOnlyAWarning)
{
    auto root = Owner("Bare");
    // The loader is left without an image or fade groups, so it has to cope with all of them being
    // null.
    auto& loader = root->AddComponent<ImageLoader>();
    testing::internal::CaptureStderr();
    loader.SetUrl(Url("a.png"));
    // The result is stored and asserted only after the capture is closed; a failed ASSERT before
    // that would leave the capture running for later tests.
    const bool arrived = Pump([&] { return !interactor->IsAlreadyFetchingTexture(Url("a.png")); });
    app.RunFrame(0.0F);
    const std::string log = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(arrived);
#if !CLUB_PRODUCTION
    // The text is required only outside production builds. In a production build the test still
    // shows that a picture arriving for a null image does no harm.
    EXPECT_NE(log.find("[ImageLoader] Rendering texture on a null image!"), std::string::npos);
#endif
}

TEST_F(ImageInteractorTest, ADownloadedPictureIsKeptOnDiskForTheNextRun)
{
    std::vector<std::string> calls;
    Recorder first("first", calls);
    interactor->LoadImage(Url("a.png"), &first, Owner("First"));
    ASSERT_TRUE(Pump([&] { return !calls.empty(); }));
    // A second cache object over the same folder reads what the interactor stored, and the bytes
    // must equal the downloaded ones, so the picture is kept as it was sent.
    const platform::storage::PictureDiskCache disk(DataFolder() / "RemotePictures");
    EXPECT_EQ(disk.Read(Url("a.png")), png);
    // A body that is no picture is never kept.
    EXPECT_FALSE(disk.Read(Url("text.png")));

    // Forgotten in memory, as in a new process: the picture comes from the disk, not the server.
    interactor->ClearImageFromCache(Url("a.png"));
    // Without clearing, the first answer would satisfy the wait below at once.
    calls.clear();
    Recorder next("next", calls);
    interactor->LoadImage(Url("a.png"), &next, Owner("Next"));
    ASSERT_TRUE(Pump([&] { return !calls.empty(); }));
    // The flag covers memory only: a picture read back from disk is still reported as "fresh". The
    // request count below is what proves that the server was not asked again.
    EXPECT_EQ(calls, std::vector<std::string>{"next fresh " + ImageInteractor::SpriteNameFor(Url("a.png"))});
    EXPECT_EQ(RequestsFor("/pics/a.png"), 1u);
}

} // namespace
