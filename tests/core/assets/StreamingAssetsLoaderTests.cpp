/*
 * Drives StreamingAssetsLoader as a component inside a running application. Flag lookups are
 * answered within the call, so those tests assert straight away, while file and HTTP texts reach
 * their callbacks only once later frames run.
 */
#include "support/CoreFixture.h"
#include "support/FramePump.h"

#include "core/assets/StreamingAssetsLoader.h"
#include "core/locator/Core.h"
#include "core/settings/GlobalConsts.h"
#include "core/text/LocalizationManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TaskPool.h"
#include "platform/gui/Image.h"
#include "platform/render/SpriteRegistry.h"
#include "support/FakeGameServer.h"

#include <fstream>
#include <gtest/gtest.h>
#include <thread>

using platform::engine::GameObject;
using platform::engine::Ref;

namespace {

class StreamingAssetsLoaderTest : public CoreFixture {
protected:
    void SetUp() override
    {
        CoreFixture::SetUp();
        holder = GameObject::Create("Loader");
        loader = &holder->AddComponent<StreamingAssetsLoader>();
        imageObject = GameObject::Create("Flag");
        image = &imageObject->AddComponent<platform::gui::Image>("previous");
        RunFrames();
    }

    void TearDown() override
    {
        platform::engine::Object::Destroy(*holder);
        platform::engine::Object::Destroy(*imageObject);
        RunFrames();
        CoreFixture::TearDown();
    }

    // Each round lets the task pool go idle before the frame, so that frame can pick up what the
    // pool finished. Three rounds leave room for work that a frame itself starts.
    void RunFrames()
    {
        for (int frame = 0; frame < 3; ++frame) {
            app.GetTaskPool().WaitIdle();
            app.RunFrame(1.0F / 60.0F);
        }
    }

    // Declared before the object references, so it is destroyed after them.
    platform::engine::Application app;
    Ref<GameObject> holder;
    Ref<GameObject> imageObject;
    // Borrowed from the components on holder and imageObject, so not to be used once TearDown has
    // destroyed those.
    StreamingAssetsLoader* loader = nullptr;
    platform::gui::Image* image = nullptr;
};

TEST_F(StreamingAssetsLoaderTest, RegisteringCreatesTheLocalizationManager)
{
    EXPECT_EQ(Core::streamingAssetsLoader.Get(), loader);
    ASSERT_TRUE(Core::localizationManager);
    EXPECT_TRUE(Core::localizationManager->Initialized);
}

TEST_F(StreamingAssetsLoaderTest, EveryAllowedCountryHasAFlagPicture)
{
    for (const auto& code : GlobalConsts::ALLOWED_COUNTRIES()) {
        const auto found = loader->flagsDatabase.Flags.find(code + ".png");
        ASSERT_NE(found, loader->flagsDatabase.Flags.end()) << code;
        EXPECT_TRUE(platform::render::SpriteRegistry::Shared().Contains(found->second)) << code;
    }
    // With each code found above, equal sizes also rule out extra flags, provided the codes are
    // distinct.
    EXPECT_EQ(loader->flagsDatabase.Flags.size(), GlobalConsts::ALLOWED_COUNTRIES().size());
}

TEST_F(StreamingAssetsLoaderTest, AFlagIsDeliveredAtOnceCallbackFirst)
{
    std::vector<std::string> seen;
    loader->LoadSpriteAsynch(
        "ISO Flags", "DE.png",
        [&](const std::optional<std::string>& sprite) {
            // Recording the image's sprite from inside the callback proves the order: "previous"
            // here and "flag_DE" after the call mean the image changes only once the callback has
            // run.
            seen.push_back(sprite.value_or("none") + " with image " + image->sprite);
        },
        image);
    EXPECT_EQ(seen, std::vector<std::string>{"flag_DE with image previous"});
    EXPECT_EQ(image->sprite, "flag_DE");
}

TEST_F(StreamingAssetsLoaderTest, AnUnknownFlagIsOnlyAWarning)
{
    bool called = false;
    testing::internal::CaptureStderr();
    loader->LoadSpriteAsynch(
        "ISO Flags", "RE.png", [&](const std::optional<std::string>&) { called = true; }, image);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("[Streaming Asset Loader] Could not load ISO flag RE.png"),
        std::string::npos);
    // Unlike a failed picture read, an unknown flag leaves the callback uncalled and the image
    // visible with its old sprite.
    EXPECT_FALSE(called);
    EXPECT_EQ(image->sprite, "previous");
    EXPECT_TRUE(imageObject->ActiveSelf());
}

TEST_F(StreamingAssetsLoaderTest, AFailedPictureReadHidesTheImage)
{
    // The outer optional tells whether the callback ran, the inner one whether it brought a
    // sprite. A failure must give a filled outer and an empty inner.
    std::optional<std::optional<std::string>> delivered;
    testing::internal::CaptureStderr();
    loader->LoadSpriteAsynch(
        "Pictures", "x.png", [&](const std::optional<std::string>& sprite) { delivered = sprite; }, image);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("[Streaming Asset Loader] Could not download texture for "),
        std::string::npos);
    ASSERT_TRUE(delivered);
    EXPECT_FALSE(*delivered);
    EXPECT_FALSE(imageObject->ActiveSelf());
}

TEST_F(StreamingAssetsLoaderTest, FilesArriveVerbatimOnTheMainThread)
{
    const auto folder = DataFolder() / "Shipped";
    std::filesystem::create_directories(folder);
    // The three leading bytes are a UTF-8 byte order mark, which the delivered text must lack. The
    // rest is deliberately invalid JSON, showing that the loader does not parse it. The temporary
    // stream closes at the end of this statement, so the file is complete before it is read.
    std::ofstream(folder / "bom.json", std::ios::binary) << "\xEF\xBB\xBF{not json";
    std::vector<std::string> texts;
    loader->LoadJson((folder / "bom.json").string(), [&](const std::string& text) { texts.push_back(text); });
    EXPECT_TRUE(texts.empty());
    RunFrames();
    EXPECT_EQ(texts, std::vector<std::string>{"{not json"});
}

TEST_F(StreamingAssetsLoaderTest, AnAddressIsReadOverHttpWhateverItAnswers)
{
    testsupport::FakeGameServer server;
    server.Serve("/Languages/en.json", testsupport::FakeResponse::Status(404, "missing"));
    server.Start();
    std::vector<std::string> texts;
    loader->LoadJson(server.BaseUrl() + "/Languages/en.json", [&](const std::string& text) { texts.push_back(text); });
    // The answer comes back through the main-thread queue once the transfer thread has it.
    ASSERT_TRUE(server.WaitForRequests(1));
    // The result can be ignored: if no text arrives, the comparison below fails. The 404 is not
    // treated as an error, and its body "missing" is delivered like any other text.
    testsupport::PumpFramesUntil(app, [&] { return !texts.empty(); });
    EXPECT_EQ(texts, std::vector<std::string>{"missing"});
}

} // namespace
