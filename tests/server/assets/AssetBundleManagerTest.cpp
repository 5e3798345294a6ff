/*
 * Runs an AssetBundleManager and picture components against a fake HTTP server, with settings read
 * from a file and bundles kept in a cache folder. Configure writes the storage address and bundle
 * version and installs a fresh configuration, then StartManager makes a manager that has nothing
 * open; a test that changes the version or storage repeats both in that order. A picture asked for
 * through ShowFromBundle, or directly through LoadAsset, then travels from tar archive to
 * registered sprite while frames are pumped. Tests judge the outcome by the sprite name, the
 * recorded callbacks, the log and the requests the server received.
 */
#include "support/CoreFixture.h"
#include "support/FakeGameServer.h"
#include "support/FramePump.h"
#include "support/LogAssertions.h"
#include "support/TestPictures.h"

#include "core/locator/Core.h"
#include "core/settings/ConfigurationImpl.h"
#include "platform/device/AppInfo.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Image.h"
#include "platform/render/SpriteRegistry.h"
#include "server/assets/AssetBundleManager.h"
#include "server/assets/LoadSpriteAssetFromBundle.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using platform::engine::GameObject;
using platform::engine::Object;
using platform::engine::Ref;
using testsupport::FakeResponse;
using testsupport::TarBuilder;

namespace {

// Both outcomes go into one ordered list, so comparing the whole list also catches a second answer
// to the same request.
struct Recorder : AssetBundleManager::Callback {
    void OnAssetLoaded(BundleAsset asset) override { calls.push_back("loaded " + asset.sprite); }
    void OnAssetLoadFailure() override { calls.push_back("failed"); }
    std::vector<std::string> calls;
};

// The two sample pictures differ in shape on purpose: pitch is 4 x 4 (aspect 1) and stands is 2 x
// 1 (aspect 2), which lets a test tell them apart by aspect alone.
class AssetBundleManagerTest : public CoreFixture {
protected:
    void SetUp() override
    {
        CoreFixture::SetUp();
        pitch = testsupport::PngBytes(4, 4, platform::render::Color{0, 160, 0, 255});
        stands = testsupport::PngBytes(2, 1, platform::render::Color{90, 90, 90, 255});
        // The order matters: Configure writes the server's base address into the settings, and the
        // manager is created once that configuration is in place.
        server.Start();
        Configure(3);
        StartManager();
    }

    void TearDown() override
    {
        // Pictures are destroyed and one more frame is run before the base fixture takes down what
        // it set up.
        for (auto& object : objects) {
            if (object) Object::Destroy(*object);
        }
        app.RunFrame(0.0F);
        CoreFixture::TearDown();
    }

    // The deployment settings name the storage; remote configuration's defaults come from them.
    void Configure(int version, const std::string& storage = "")
    {
        // An empty storage stands for the fake server. The version map is JSON text inside a JSON
        // string: for version 3 the value is the text of an object whose one key is the app's
        // version and whose value is 3.
        const nlohmann::json settings{{"asset_bundles_url", storage.empty() ? server.BaseUrl() + "/o/" : storage},
            {"asset_bundles_token", "0b7c1a2e-1111-4222-8333-944455556666"},
            {"current_bundle_version", nlohmann::json{{platform::device::AppInfo::Version(), version}}.dump()}};
        const auto file = SettingsFile();
        std::filesystem::create_directories(file.parent_path());
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before Initialize runs.
        std::ofstream(file) << settings.dump();
        Core::configuration = std::make_shared<ConfigurationImpl>();
        Core::configuration->Initialize();
        // A failed ASSERT returns from Configure only. During SetUp it also keeps the test body
        // from running; in a later call the test goes on after it.
        ASSERT_TRUE(Pump([] { return Core::configuration->IsFetched(); }));
        ASSERT_EQ(Core::configuration->GetCurrentBundleVersion(), version);
    }

    // A new manager knows no opened bundle, as after a restart.
    void StartManager()
    {
        // The first call finds no old object. Later calls destroy it and run a frame before making
        // the new one, after which pointers to the earlier manager must not be used. Files in the
        // cache folder are left alone, and the restart test depends on that.
        if (managerObject) Object::Destroy(*managerObject);
        app.RunFrame(0.0F);
        managerObject = GameObject::Create("Bundles");
        manager = &managerObject->AddComponent<AssetBundleManager>();
    }

    // The decoded form of the path: version 3 of "backgrounds" gives
    // /o/AssetBundles/3/Linux/backgrounds. Requests arrive with the inner slashes escaped and are
    // still counted under this form.
    static std::string BundlePath(int version, const std::string& name)
    {
        return "/o/AssetBundles/" + std::to_string(version) + "/Linux/" + name;
    }

    void ServeBundle(int version, const std::string& name, std::string archive)
    {
        server.Serve(BundlePath(version, name), FakeResponse::Bytes(std::move(archive), "application/x-tar"));
    }

    // The text entry is there so that a test can show that a file which is no picture does not
    // spoil the bundle and cannot be loaded from it.
    std::string GoodBundle() const
    {
        return TarBuilder().Add("pitch.png", pitch).Add("stands.png", stands).Add("readme.txt", "words").Bytes();
    }

    // A picture component as a template makes it: parts set before it wakes.
    platform::gui::Image& ShowFromBundle(
        const std::string& bundle, const std::string& asset, bool loadFromBundle = true)
    {
        // The list holds the object for TearDown. The reference taken next is to the object
        // itself, not to the list's element, so it stays good when the list grows.
        objects.push_back(GameObject::Create("Picture"));
        auto& object = *objects.back();
        object.SetActive(false);
        // "before" marks a picture that no load has touched; tests wait for the sprite to differ
        // from it.
        auto& image = object.AddComponent<platform::gui::Image>("before");
        auto& loader = object.AddComponent<LoadSpriteAssetFromBundle>();
        loader.loadFromBundle = loadFromBundle;
        loader.assetBundleName = bundle;
        loader.assetName = asset;
        object.SetActive(true);
        // One frame is enough for an asset of an open bundle. A bundle that must be fetched first
        // needs Pump afterwards.
        app.RunFrame(0.0F);
        return image;
    }

    std::size_t RequestsFor(const std::string& path) const { return server.RequestsFor(path); }

    bool Pump(const std::function<bool()>& done) { return testsupport::PumpFramesUntil(app, done); }

    // Members are destroyed in reverse order, so the object references go first, then the server,
    // and the application last. The manager pointer owns nothing; its component belongs to
    // managerObject.
    platform::engine::Application app;
    testsupport::FakeGameServer server;
    std::string pitch;
    std::string stands;
    Ref<GameObject> managerObject;
    AssetBundleManager* manager = nullptr;
    std::vector<Ref<GameObject>> objects;
};

// Three stages share one cache folder: a first download, a restart with the same version, and a
// restart with a higher one.
TEST_F(AssetBundleManagerTest, ANewVersionDownloadsOnceAndTheSameVersionOpensFromTheCache)
{
    ServeBundle(3, "backgrounds", GoodBundle());
    testing::internal::CaptureStderr();
    auto& first = ShowFromBundle("backgrounds", "pitch");
    ASSERT_TRUE(Pump([&] { return first.sprite != "before"; }));
    EXPECT_EQ(first.sprite, "bundle:backgrounds/pitch.png");
    EXPECT_TRUE(platform::render::SpriteRegistry::Shared().Contains(first.sprite));
    const auto sent = server.Requests();
    ASSERT_EQ(sent.size(), 1u);
    // Slashes inside the object's name are sent as %2F, which makes the name a single path segment
    // after /o/.
    EXPECT_NE(sent[0].target.find("/o/AssetBundles%2F3%2FLinux%2Fbackgrounds?alt=media&token="), std::string::npos)
        << sent[0].target;

    // Another asset of the open bundle needs no download.
    auto& second = ShowFromBundle("backgrounds", "stands.png");
    // There is no Pump here: the sprite has to be set within the single frame that ShowFromBundle
    // runs. This name carries its extension and the earlier "pitch" did not, so both spellings are
    // covered.
    EXPECT_EQ(second.sprite, "bundle:backgrounds/stands.png");
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(
        LoggedOutsideProduction(log, "[AssetBundleManager] 'backgrounds' is NOT in cache. Loading bundle first."));
    EXPECT_TRUE(LoggedOutsideProduction(log, "[AssetBundleManager] Downloading asset bundle version 3"));
    EXPECT_TRUE(
        LoggedOutsideProduction(log, "[AssetBundleManager] Asset bundle downloaded. HTTP Status (0 for cached): 200"));
    EXPECT_TRUE(LoggedOutsideProduction(log, "[AssetBundleManager] 'backgrounds' is in ready. Loading asset."));
    EXPECT_EQ(RequestsFor(BundlePath(3, "backgrounds")), 1u);

    // After a restart the same version comes from the data folder.
    StartManager();
    testing::internal::CaptureStderr();
    auto& cached = ShowFromBundle("backgrounds", "pitch");
    ASSERT_TRUE(Pump([&] { return cached.sprite != "before"; }));
    log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(cached.sprite, "bundle:backgrounds/pitch.png");
    EXPECT_TRUE(LoggedOutsideProduction(log, "HTTP Status (0 for cached): 0"));
    // This counts every request since the start, so it is still the first download alone.
    EXPECT_EQ(server.Requests().size(), 1u);

    // A new version announced by remote configuration is downloaded once.
    ServeBundle(4, "backgrounds", TarBuilder().Add("pitch.png", stands).Bytes());
    Configure(4);
    StartManager();
    auto& fresh = ShowFromBundle("backgrounds", "pitch");
    ASSERT_TRUE(Pump([&] { return fresh.sprite != "before"; }));
    EXPECT_EQ(RequestsFor(BundlePath(4, "backgrounds")), 1u);
    // The sprite name is the same for both versions, so the name cannot show which picture is
    // held. Version 4 stores the 2 x 1 picture as pitch.png, and aspect 2 instead of 1 proves the
    // new content replaced the old.
    EXPECT_FLOAT_EQ(platform::render::SpriteRegistry::Shared().Aspect(fresh.sprite), 2.0f);
}

TEST_F(AssetBundleManagerTest, OnlyPicturesOfAnOpenBundleAreAssets)
{
    ServeBundle(3, "backgrounds", GoodBundle());
    Recorder recorder;
    auto owner = GameObject::Create("Owner");
    objects.push_back(owner);
    // The first load is waited for so that the bundle is open. The three later misses are compared
    // without pumping, which requires their failures to be reported inside LoadAsset.
    manager->LoadAsset("backgrounds", "pitch", &recorder, owner);
    ASSERT_TRUE(Pump([&] { return !recorder.calls.empty(); }));
    // "readme" and "readme.txt" name an entry that is in the archive but is no picture; "nothing"
    // is not there at all.
    for (const char* missing : {"readme", "readme.txt", "nothing"}) {
        manager->LoadAsset("backgrounds", missing, &recorder, owner);
    }
    EXPECT_EQ(recorder.calls,
        (std::vector<std::string>{"loaded bundle:backgrounds/pitch.png", "failed", "failed", "failed"}));
    // The picture component keeps what it showed when its asset is missing.
    auto& image = ShowFromBundle("backgrounds", "nothing");
    EXPECT_EQ(image.sprite, "before");
}

TEST_F(AssetBundleManagerTest, AComponentNotLoadingFromBundlesAsksForNothing)
{
    // The bundle is served all the same, so a request made by mistake would succeed and change the
    // picture.
    ServeBundle(3, "backgrounds", GoodBundle());
    auto& image = ShowFromBundle("backgrounds", "pitch", false);
    app.RunFrame(0.0F);
    EXPECT_EQ(image.sprite, "before");
    EXPECT_TRUE(manager->loadedAssetBundles.empty());
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(AssetBundleManagerTest, AHostileBundleIsRefusedWholeAndWritesNothing)
{
    std::string manyEntries;
    {
        TarBuilder many;
        // The bound is inclusive: p0 to p512 makes 513 entries. Each is a good picture, so only
        // their number can get the bundle refused.
        for (int i = 0; i <= 512; ++i) many.Add("p" + std::to_string(i) + ".png", pitch);
        manyEntries = many.Bytes();
    }
    std::string overBudget;
    {
        // Headers announcing 2048 x 2048 each over tiny bodies: refused before anything decodes.
        std::string big = pitch;
        // In a PNG the width starts at byte 16 and the height at byte 20, both four bytes with the
        // highest first, so 00 00 08 00 reads as 2048. The explicit length is needed because the
        // text begins with zero bytes.
        for (const int at : {16, 20}) {
            big.replace(std::size_t(at), 4, std::string("\x00\x00\x08\x00", 4));
        }
        TarBuilder many;
        many.Add("pitch.png", pitch);
        // Nine pictures of 2048 x 2048 announce 37,748,736 pixels in total, next to one good 4 x 4
        // picture.
        for (int i = 0; i < 9; ++i) many.Add("p" + std::to_string(i) + ".png", big);
        overBudget = many.Bytes();
    }
    struct Case {
        // The case name is also the bundle name, so each case has its own address and its own file
        // names in the cache folder.
        const char* name;
        std::string archive;
    };
    // Where a good pitch.png comes first, as in "parent", asking for it and getting a failure
    // shows that one bad entry rejects the whole archive. Tar type '2' is a symbolic link and '1'
    // a hard link. "large" is 8,388,609 bytes, one more than 8 MiB.
    const Case cases[] = {
        {"parent", TarBuilder().Add("pitch.png", pitch).Add("../x.png", pitch).Bytes()},
        {"absolute", TarBuilder().Add("pitch.png", pitch).Add("/tmp/x.png", pitch).Bytes()},
        {"symlink", TarBuilder().Add("pitch.png", pitch).Add("x.png", "", '2', "../../x.png").Bytes()},
        {"hardlink", TarBuilder().Add("pitch.png", pitch).Add("x.png", "", '1', "/etc/passwd").Bytes()},
        {"many", manyEntries},
        {"large", TarBuilder().Add("pitch.png", pitch).Add("x.png", std::string((8 << 20) + 1, '\0')).Bytes()},
        {"junk", "this is not an archive"},
        // Kept whole or not at all: a broken picture, or pictures past the budget, fail the bundle.
        {"broken", TarBuilder().Add("pitch.png", pitch).Add("stands.png", stands.substr(0, stands.size() / 2)).Bytes()},
        {"budget", overBudget},
    };
    for (const auto& c : cases) {
        ServeBundle(3, c.name, c.archive);
        Recorder recorder;
        auto owner = GameObject::Create("Owner");
        objects.push_back(owner);
        manager->LoadAsset(c.name, "pitch", &recorder, owner);
        ASSERT_TRUE(Pump([&] { return !recorder.calls.empty(); })) << c.name;
        EXPECT_EQ(recorder.calls, std::vector<std::string>{"failed"}) << c.name;
        EXPECT_FALSE(manager->loadedAssetBundles.contains(c.name)) << c.name;
        // The folder may not exist when nothing was stored. Matching the start of the file name
        // also finds leftovers that carry a suffix.
        if (std::filesystem::exists(CacheFolder() / "AssetBundles")) {
            for (const auto& entry : std::filesystem::directory_iterator(CacheFolder() / "AssetBundles")) {
                EXPECT_FALSE(entry.path().filename().string().starts_with(c.name)) << entry.path();
            }
        }
    }
    // Nothing lands anywhere in the test's folders, the cache folder's neighbours included.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(CacheFolder().parent_path().parent_path())) {
        // The path and link cases use the name x.png for their bad entry. The walk starts two
        // levels above the cache folder, so an entry that climbed out of it would be met.
        EXPECT_NE(entry.path().filename(), "x.png") << entry.path();
    }
}

TEST_F(AssetBundleManagerTest, StorageOutsideHttpsOrThisMachineIsNeverAsked)
{
    for (const std::string storage : {"http://example.invalid/o/", "ftp://127.0.0.1/o/", "file:///tmp/o/", ""}) {
        // An empty storage would make Configure fall back to the fake server, so that case is
        // turned into text that is no address.
        Configure(3, storage.empty() ? "no address" : storage);
        StartManager();
        Recorder recorder;
        auto owner = GameObject::Create("Owner");
        objects.push_back(owner);
        manager->LoadAsset("backgrounds", "pitch", &recorder, owner);
        // Nothing is pumped before this check: the refusal must be reported during LoadAsset
        // itself.
        EXPECT_EQ(recorder.calls, std::vector<std::string>{"failed"}) << storage;
    }
    EXPECT_TRUE(server.Requests().empty());
}

} // namespace
