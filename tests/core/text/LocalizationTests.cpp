/*
 * Checks the translation table from parsing to delivery. Tests on the first fixture hand JSON
 * straight to a manager of their own, while the loader tests run a scene whose component creates
 * the shared manager and has files read on pool workers. Both count LanguageUpdated events, which
 * tells an applied text from an ignored one. A file's result shows up after the pool has gone idle
 * and a frame has run, so the loader tests go through RunFrames before they look.
 */
#include "support/CoreFixture.h"
#include "support/LogAssertions.h"

#include "core/assets/StreamingAssetsLoader.h"
#include "core/events/GeneralEvents.h"
#include "core/events/IGenericEventSystem.h"
#include "core/locator/Core.h"
#include "core/settings/Preferences.h"
#include "core/text/LanguageHelper.h"
#include "core/text/LocalizationManager.h"
#include "platform/device/DeviceLanguage.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/TaskPool.h"
#include "platform/storage/ReadOnlyAssetsFolder.h"
#include "platform/text/Culture.h"

#include <fstream>
#include <gtest/gtest.h>

using platform::device::SystemLanguage;

namespace {

class LocalizationTest : public CoreFixture {
protected:
    void SetUp() override
    {
        CoreFixture::SetUp();
        // Subscribing needs the bus in Core::events, so the base SetUp has to run first. The
        // subscription is in place before a test loads its first text, and so the first load is
        // counted too.
        Keep(Core::events->Subscribe(EventSystems::Callback<&LocalizationTest::OnLanguageUpdated>(this)));
    }

    void OnLanguageUpdated(EventSystems::LanguageUpdated) { ++languageUpdates; }

    int languageUpdates = 0;
    // This manager is separate from Core::localizationManager. The loader tests inherit it but
    // look at the shared one, which the loader creates.
    std::shared_ptr<LocalizationManager> manager = std::make_shared<LocalizationManager>();
};

TEST_F(LocalizationTest, BeforeAnyFileEveryTextIsTheCallersDefault)
{
    EXPECT_EQ(manager->GetString("generic_error", "There has been an error. Please, try again"),
        "There has been an error. Please, try again");
    // Initialized tells "no text applied yet" from "key not found", which GetString alone cannot,
    // since it gives the default in both cases.
    EXPECT_FALSE(manager->Initialized);
}

TEST_F(LocalizationTest, AFileReplacesTheWholeTableAndIsAnnouncedOnce)
{
    manager->LoadStrings(R"({"only_german": "Nur Deutsch", "hello": "Hallo"})");
    EXPECT_EQ(languageUpdates, 1);
    EXPECT_EQ(manager->GetString("hello", "Hello"), "Hallo");

    // The second text has no only_german, so getting the default back for it proves that tables
    // are replaced and not merged.
    manager->LoadStrings(R"({"hello": "Bonjour"})");
    EXPECT_EQ(languageUpdates, 2);
    EXPECT_EQ(manager->GetString("hello", "Hello"), "Bonjour");
    EXPECT_EQ(manager->GetString("only_german", "default"), "default");
    // Keys are case-sensitive, and an empty key is never looked up.
    EXPECT_EQ(manager->GetString("Hello", "Hello"), "Hello");
    EXPECT_EQ(manager->GetString("", "fallback"), "fallback");
}

TEST_F(LocalizationTest, AnEmptyFileLeavesNoTableButCountsAsApplied)
{
    manager->LoadStrings(R"({"hello": "Hallo"})");
    // An empty text counts as an empty table: it raises a second event and drops "Hallo", unlike
    // the malformed texts of the next test, which change nothing.
    manager->LoadStrings("");
    EXPECT_EQ(languageUpdates, 2);
    EXPECT_TRUE(manager->Initialized);
    EXPECT_EQ(manager->GetString("hello", "Hello"), "Hello");
}

TEST_F(LocalizationTest, ATextThatIsNotAnObjectOfTextsChangesNothing)
{
    manager->LoadStrings(R"({"hello": "Hallo"})");
    // An array, an object without its closing brace and bare words are each refused before the
    // table is touched, so the event count stays at the 1 of the first load.
    for (const char* text : {"[1, 2]", "{\"hello\": \"Hi\"", "not json"}) {
        manager->LoadStrings(text);
        EXPECT_EQ(manager->GetString("hello", "Hello"), "Hallo") << text;
    }
    EXPECT_EQ(languageUpdates, 1);
}

TEST_F(LocalizationTest, LanguageCodesAreFilteredToTheSixAvailableOnes)
{
    // The whole code is compared, ignoring case. "PT" becomes "pt", but "pt-BR" is not cut at the
    // hyphen and " es" is not trimmed, so both fall back to "en".
    const struct {
        const char* code;
        const char* expected;
    } cases[] = {
        {"pt", "pt"},
        {"PT", "pt"},
        {"De", "de"},
        {"pt-BR", "en"},
        {"", "en"},
        {"ca", "en"},
        {"english", "en"},
        {" es", "en"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LocalizationManager::FilterLanguageCodeWithAvailableOnes(c.code), c.expected) << c.code;
    }
    // The comparison covers the order too, so the list has to stay alphabetical.
    EXPECT_EQ(
        LocalizationManager::AvailableLanguages(), (std::vector<std::string>{"de", "en", "es", "fr", "it", "pt"}));
}

TEST_F(LocalizationTest, TheStoredLanguageIsFilteredToo)
{
    EXPECT_EQ(manager->GetCurrentAvailableLanguageCode(), "en");
    // The preference holds "IT" as written; lower-casing and filtering happen when it is read, so
    // code that stores a language need not normalise it.
    Core::preferences->Set(Preferences::PrefKey::USER_LANGUAGE, "IT");
    EXPECT_EQ(manager->GetCurrentAvailableLanguageCode(), "it");
}

TEST(LanguageHelperTest, OnlyTheSixLanguagesGetTheirOwnCode)
{
    // Here the region, encoding and modifier are dropped before the choice, so "it_IT@euro" gives
    // "it". The language part decides, not the country: "ca_ES.UTF-8" gives "en" and not "es".
    const struct {
        const char* locale;
        const char* expected;
    } cases[] = {
        {"pt_BR.UTF-8", "pt"},
        {"de_AT", "de"},
        {"es", "es"},
        {"fr_CA.UTF-8", "fr"},
        {"it_IT@euro", "it"},
        {"en_GB", "en"},
        {"ca_ES.UTF-8", "en"},
        {"zh_CN", "en"},
        {"ja_JP", "en"},
        {"C", "en"},
        {"", "en"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LanguageHelper::Get2LetterISOCodeFromSystemLanguage(
                      platform::device::DeviceLanguage::FromLocaleName(c.locale)),
            c.expected)
            << c.locale;
    }
}

TEST(LanguageHelperTest, ALocaleThatNamesNoCultureGivesEnglish)
{
    testing::internal::CaptureStderr();
    EXPECT_EQ(LanguageHelper::GetCultureInfoForLocale("xx-nope").Name(), "en");
    // The doubled backslash makes the expected log hold a backslash and the letter n between the
    // two sentences; the line really breaks only at the end.
    EXPECT_TRUE(LoggedOutsideProduction(testing::internal::GetCapturedStderr(),
        "[LanguageHelper] Could not create CultureInfo for xx-nope. Returning 'en'\\nCulture is not supported.\n"));
    EXPECT_EQ(LanguageHelper::GetCultureInfoForLocale("").Name(), "en");
    EXPECT_EQ(LanguageHelper::GetCultureInfoForLocale("de-DE").Name(), "de-DE");
}

// The loader, once registered, creates the manager and reads the English file.
class LanguageFileLoadTest : public LocalizationTest {
protected:
    // Returns once the first file has had its chance to arrive. A test that wants the log of that
    // first read must start capturing stderr before this call.
    void StartLoader()
    {
        app.GetSceneManager().RegisterScene("Loading Scene",
            [](platform::engine::Scene& scene) { scene.CreateRoot("Loader").AddComponent<StreamingAssetsLoader>(); });
        EXPECT_TRUE(app.GetSceneManager().LoadScene("Loading Scene"));
        RunFrames();
    }

    void RunFrames()
    {
        // Waiting comes before the frame so that a finished read can be handed over in that frame.
        // Repeating it gives work that a frame starts a later wait and frame to finish in.
        for (int frame = 0; frame < 3; ++frame) {
            app.GetTaskPool().WaitIdle();
            app.RunFrame(1.0F / 60.0F);
        }
    }

    platform::engine::Application app;
};

TEST_F(LanguageFileLoadTest, TheLoaderStartsWithEnglishAndTheUsersLanguageReplacesIt)
{
    StartLoader();
    // The lines below dereference the manager, so the test has to stop here if the loader made
    // none.
    ASSERT_TRUE(Core::localizationManager);
    EXPECT_TRUE(Core::localizationManager->Initialized);
    EXPECT_EQ(languageUpdates, 1);
    // The default is empty, so the sentence can come from the file alone.
    EXPECT_EQ(Core::localizationManager->GetString("generic_error", ""), "There has been an error. Please, try again");

    Core::localizationManager->RetrieveLanguageFile("DE");
    RunFrames();
    EXPECT_EQ(languageUpdates, 2);
    EXPECT_EQ(Core::localizationManager->GetString("generic_error", ""),
        "Es ist ein Fehler aufgetreten. Bitte versuche es erneut");
}

TEST_F(LanguageFileLoadTest, TheLanguageAskedForLastWinsWhateverFileIsReadFirst)
{
    StartLoader();
    // Two reads on two workers finish in either order; a few rounds see both.
    for (int round = 0; round < 40; ++round) {
        Core::localizationManager->RetrieveLanguageFile("en");
        Core::localizationManager->RetrieveLanguageFile("de");
        // Both requests are made before a frame runs, so the reads overlap. The order of the calls
        // has to decide, not the order in which the workers finish.
        RunFrames();
        ASSERT_EQ(Core::localizationManager->GetString("generic_error", ""),
            "Es ist ein Fehler aufgetreten. Bitte versuche es erneut")
            << "round " << round;
    }
}

TEST_F(LanguageFileLoadTest, AFileThatCannotBeReadIsNotDelivered)
{
    // The folder in use is noted before the variable is changed, so it can be put back for the
    // tests that follow.
    const std::string assets = platform::storage::ReadOnlyAssetsFolder().string();
    SetEnv("CLUB_ASSETS_DIR", (DataFolder() / "no-assets").string());
    testing::internal::CaptureStderr();
    StartLoader();
    const std::string log = testing::internal::GetCapturedStderr();
    SetEnv("CLUB_ASSETS_DIR", assets);
    EXPECT_EQ(languageUpdates, 0);
    // The manager exists even though the read failed. Initialized stays false and no event is
    // raised, so texts keep coming from the callers' defaults.
    EXPECT_FALSE(Core::localizationManager->Initialized);
    EXPECT_NE(log.find("Languages/en.json"), std::string::npos);
}

TEST_F(LanguageFileLoadTest, AFileReadAfterTheLoaderWentAwayIsDropped)
{
    StartLoader();
    Core::localizationManager->RetrieveLanguageFile("fr");
    // The wait lets the read finish, but no frame runs yet, so the result is still undelivered
    // when the loader's object is destroyed. The frames after that would deliver it; the count
    // stays at the 1 of the English file.
    app.GetTaskPool().WaitIdle();
    platform::engine::Object::Destroy(Core::streamingAssetsLoader->GetGameObject());
    RunFrames();
    EXPECT_EQ(languageUpdates, 1);
}

} // namespace

namespace {

class LanguageFileWarningTest : public LanguageFileLoadTest {
protected:
    void SetUp() override
    {
        LanguageFileLoadTest::SetUp();
        std::filesystem::create_directories(DataFolder() / "assets" / "Languages");
        // From here on the assets come from a folder that starts without language files, so a test
        // must write its en.json before it calls StartLoader.
        SetEnv("CLUB_ASSETS_DIR", (DataFolder() / "assets").string());
    }
    void WriteLanguage(const std::string& code, const std::string& text)
    {
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before a worker opens the file.
        std::ofstream(DataFolder() / "assets" / "Languages" / (code + ".json")) << text;
    }
};

TEST_F(LanguageFileWarningTest, AWrongTypedKeyIsNamedAndTheOtherKeysLoad)
{
    // The number under count is skipped with a warning, while the keys before and after it load
    // and are announced in a single event.
    WriteLanguage("en", R"({"hello": "Hello", "count": 3, "bye": "Bye"})");
    testing::internal::CaptureStderr();
    StartLoader();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(LoggedOutsideProduction(log, "Languages/en.json: the key count is not a text"));
    EXPECT_EQ(languageUpdates, 1);
    EXPECT_EQ(Core::localizationManager->GetString("hello", ""), "Hello");
    EXPECT_EQ(Core::localizationManager->GetString("bye", ""), "Bye");
    EXPECT_EQ(Core::localizationManager->GetString("count", "none"), "none");
}

TEST_F(LanguageFileWarningTest, AMalformedFileIsNamedAndKeepsTheCurrentTable)
{
    WriteLanguage("en", R"({"hello": "Hello"})");
    WriteLanguage("de", R"({"hello": "Hallo")");
    // English loads before the capture begins, so the log examined below belongs to the German
    // read. The count of 1 is that of the English table, which stays in use.
    StartLoader();
    testing::internal::CaptureStderr();
    Core::localizationManager->RetrieveLanguageFile("de");
    RunFrames();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(LoggedOutsideProduction(log, "Languages/de.json is not a JSON object"));
    EXPECT_EQ(languageUpdates, 1);
    EXPECT_EQ(Core::localizationManager->GetString("hello", ""), "Hello");
}

} // namespace
