/*
 * Runs the whole settings screen against a fake game server and checks what its controls store,
 * apply, send and open. Setup writes language files and a configuration, starts the services and
 * loads the initial game data, and a test then sets its preferences and opens the screen. Taps go
 * through a screen driver, and effects are read back from preferences, the sound manager, recorded
 * links, server requests or a screenshot. Preferences have to be set before opening, because the
 * switches and the picker take their first state from them.
 */
#include "server/api/ApiTestFixture.h"
#include "support/InitialDownload.h"
#include "support/ScreenShot.h"

#include "core/assets/StreamingAssetsLoader.h"
#include "core/settings/Preferences.h"
#include "core/sound/GameSounds.h"
#include "core/sound/SoundManager.h"
#include "core/text/LocalizationManager.h"
#include "core/theme/Palette.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Template.h"
#include "platform/gui/Button.h"
#include "platform/gui/EventSystem.h"
#include "platform/gui/Label.h"
#include "platform/gui/Screen.h"
#include "platform/gui/Toggle.h"
#include "platform/gui/Ui.h"
#include "platform/render/SdlRenderer.h"
#include "platform/services/CrashReporter.h"
#include "server/gamedata/GameData.h"
#include "server/manager/ManagerPopupController.h"
#include "server/settings/LanguagesDropdownController.h"
#include "server/settings/SettingsManager.h"
#include "server/settings/SettingsTemplates.h"
#include "server/settings/SocialLinkButton.h"
#include "squad/models/ManagerModel.h"
#include "ui/popups/PopupManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

using platform::engine::GameObject;
using platform::engine::Ref;
using platform::engine::Template;
using PrefKey = Preferences::PrefKey;
using ::testing::ElementsAre;
namespace ui = platform::gui::ui;

namespace {

// The screen wired to the fake game server, with language files of its own, a sound manager and
// a stub "Loading Scene"; links are recorded, never opened.
class SettingsScreenTest : public ApiTestFixture {
protected:
    // The order matters: language files go to disk first, the base fixture brings up the server,
    // and the configuration file can be written after that because it needs the server's address.
    void SetUp() override
    {
        const auto assets = DataFolder().parent_path() / "assets";
        std::filesystem::create_directories(assets / "Languages");
        // The English table leaves out "settings_logout" while the French one has it, which lets a
        // test tell a built-in English fallback from a translated string.
        std::ofstream(assets / "Languages" / "en.json") << R"({"settings_title": "Settings", "lang_en": "English",
            "lang_fr": "French", "lang_de": "German", "lang_es": "Spanish", "lang_it": "Italian",
            "lang_pt": "Portuguese"})";
        std::ofstream(assets / "Languages" / "fr.json") << R"({"settings_title": "Paramètres", "lang_en": "Anglais",
            "lang_fr": "Français", "lang_de": "Allemand", "lang_es": "Espagnol", "lang_it": "Italien",
            "lang_pt": "Portugais", "settings_logout": "Se déconnecter"})";
        ApiTestFixture::SetUp();
        SetEnv("CLUB_ASSETS_DIR", assets.string());
        const auto settingsFile = SettingsFile();
        // The Discord address is left empty on purpose, to cover a link that is configured but
        // blank.
        std::ofstream(settingsFile) << nlohmann::json{{"api_key", API_KEY}, {"prod_api_host", server.BaseUrl()},
            {"pp_url", "https://example.test/privacy"}, {"tos_url", "https://example.test/terms"},
            {"social_facebook_url", "https://example.test/fb"}, {"social_twitter_url", "https://example.test/tw"},
            {"social_discord_url", ""}}.dump();
        Core::configuration->Initialize();
        // The configuration is read asynchronously, so setup waits until a value from the new file
        // is visible. Going on earlier could leave the screen with addresses from before the load.
        ASSERT_TRUE(
            PumpUntil([] { return Core::configuration->GetPrivacyPolicyUrl() == "https://example.test/privacy"; }));

        // A fixed portrait size keeps the layout, the tap positions and the screenshots the same
        // on every run.
        platform::gui::Screen::SetSize({1080, 1920});
        services = GameObject::Create("Services");
        events = &services->AddComponent<platform::gui::EventSystem>();
        services->AddComponent<StreamingAssetsLoader>();
        // The sound manager is configured inside the template, while its object is being built,
        // and not after Instantiate has returned.
        platform::engine::Instantiate(Template([](GameObject& root) {
            auto& sound = root.AddComponent<SoundManager>();
            GameSounds::Configure(sound);
        }));
        // The callback copies the account preferences at the moment the loading scene is loaded.
        // Reading them later would not show whether they were emptied before the scene change or
        // after it.
        app.GetSceneManager().RegisterScene(ApiExecutor::LOADING_SCENE_NAME, [this](platform::engine::Scene&) {
            accountWhenLoading = {Core::preferences->Get(PrefKey::USER_NAME), Core::preferences->Get(PrefKey::USER_ID),
                Core::preferences->Get(PrefKey::OAUTH_TOKEN)};
        });
        ASSERT_TRUE(testsupport::InitialDownload().ManagerName("Coach").Locale("en").Load(app));
    }

    // Brings the screen to a state that can be tapped. Every wait here guards something a test
    // uses straight away: the sound manager, the picker and its filled list.
    void Open()
    {
        screen = platform::engine::Instantiate(SettingsTemplates::SettingsScreen());
        settings = screen->GetComponent<SettingsManager>();
        ASSERT_TRUE(settings);
        // Links go into a list in the order they were opened, and success is reported so that the
        // caller carries on as if a browser had appeared.
        settings->openLink = [this](std::string_view url) {
            opened.emplace_back(url);
            return platform::Result<>::Success();
        };
        for (const char* path :
            {SettingsTemplates::FACEBOOK_LINK, SettingsTemplates::TWITTER_LINK, SettingsTemplates::DISCORD_LINK}) {
            // The social buttons hold their own openLink, so replacing the manager's alone would
            // leave these three opening real pages.
            ui::Part<SocialLinkButton>(*screen, path)->openLink = settings->openLink;
        }
        ASSERT_TRUE(PumpUntil([] { return bool(Core::soundManager); }));
        ASSERT_TRUE(Picker());
        // Both conditions are needed: before configuration starts the picker is idle but empty, so
        // idleness alone would end the wait too soon.
        ASSERT_TRUE(PumpUntil([this] { return !Picker()->options.empty() && !Picker()->IsConfiguring(); }));
        app.RunFrame(0);
    }

    Ref<LanguagesDropdownController> Picker() const
    {
        return ui::Part<LanguagesDropdownController>(*screen, SettingsTemplates::LANGUAGE);
    }
    Ref<platform::gui::Toggle> Switch(const char* path) const { return ui::Part<platform::gui::Toggle>(*screen, path); }
    // Joins the button and its caption into one path, as the text belongs to a child of the
    // log-out button.
    static std::string LogoutText()
    {
        return testsupport::PartPath({SettingsTemplates::LOGOUT, SettingsTemplates::BUTTON_TEXT});
    }
    std::string LabelText(const std::string& path) const
    {
        auto label = ui::Part<platform::gui::Label>(*screen, path);
        return label ? label->Text() : "<none>";
    }
    void Press(const char* path) { driver.Tap(*screen, path); }

    // Works on a copy of the recorded requests and drops those of other kinds, so unrelated
    // traffic cannot disturb the counts.
    std::vector<testsupport::RecordedRequest> ManagerUpdates() const
    {
        auto requests = server.Requests();
        std::erase_if(requests, [](const auto& r) { return r.Param("req") != "manager_update"; });
        return requests;
    }

    testsupport::ScreenDriver driver{app};
    Ref<GameObject> services;
    platform::gui::EventSystem* events = nullptr;
    Ref<GameObject> screen;
    Ref<SettingsManager> settings;
    std::vector<std::string> opened;
    // Stays empty until the loading scene is loaded, which keeps "never loaded" apart from "loaded
    // with three empty values".
    std::optional<std::vector<std::string>> accountWhenLoading;

    // Searches the roots of all loaded scenes, because a popup need not live under the settings
    // screen.
    std::size_t ManagerPopups()
    {
        std::size_t found = 0;
        auto& scenes = app.GetSceneManager();
        for (std::size_t at = 0; at < scenes.SceneCount(); ++at) {
            for (const auto& root : scenes.GetSceneAt(at).GetRootGameObjects()) {
                found += root->GetComponentsInChildren<ManagerPopupController>().size();
            }
        }
        return found;
    }
};

TEST_F(SettingsScreenTest, EachSwitchShowsWritesAndAppliesItsPreferenceAndDefaultsTurnAllOn)
{
    // Pairs the path of a switch with the preference behind it, so the same checks run for all
    // four.
    struct Case {
        const char* path;
        PrefKey key;
    };
    const Case cases[] = {
        {SettingsTemplates::PUSH, PrefKey::PUSH_NOTIFICATIONS},
        {SettingsTemplates::SFX, PrefKey::SOUND_SFX_ENABLED},
        {SettingsTemplates::BGM, PrefKey::SOUND_BGM_ENABLED},
        {SettingsTemplates::VIBRATION, PrefKey::VIBRATION_ENABLED},
    };
    for (const Case& c : cases) Core::preferences->SetBool(c.key, false);
    // Three switches start from a stored false and vibration from an empty value, so both ways of
    // being off are covered in one pass.
    Core::preferences->Set(PrefKey::VIBRATION_ENABLED, "");
    Open();

    for (const Case& c : cases) {
        SCOPED_TRACE(Preferences::KeyName(c.key));
        EXPECT_FALSE(Switch(c.path)->IsOn()) << "an absent or \"0\" preference shows off";
        Press(c.path);
        // The stored form is text: "1" for on and, as the music switch shows below, "0" for off.
        EXPECT_EQ(Core::preferences->Get(c.key), "1");
    }
    EXPECT_TRUE(Core::soundManager->SfxEnabled());
    EXPECT_TRUE(Core::soundManager->BgmEnabled());

    Press(SettingsTemplates::BGM);
    EXPECT_EQ(Core::preferences->Get(PrefKey::SOUND_BGM_ENABLED), "0");
    EXPECT_FALSE(Core::soundManager->BgmEnabled()) << "music is muted at once";
    // Muting the music must leave the effects alone, since the two have separate preferences.
    EXPECT_TRUE(Core::soundManager->SfxEnabled());
    Press(SettingsTemplates::SFX);
    Press(SettingsTemplates::PUSH);
    // With the four switches off again, the reset has something to change in every one of them.
    Press(SettingsTemplates::VIBRATION);
    EXPECT_FALSE(Core::soundManager->SfxEnabled());

    Press(SettingsTemplates::RESET_DEFAULTS);
    for (const Case& c : cases) {
        SCOPED_TRACE(Preferences::KeyName(c.key));
        EXPECT_EQ(Core::preferences->Get(c.key), "1");
        EXPECT_TRUE(Switch(c.path)->IsOn());
    }
    EXPECT_TRUE(Core::soundManager->SfxEnabled());
    EXPECT_TRUE(Core::soundManager->BgmEnabled());
    // Filling the picker at opening selects a language from code. If that counted as a choice,
    // each visit to the screen would send an update to the server.
    EXPECT_TRUE(ManagerUpdates().empty()) << "showing the stored language is no change";
}

TEST_F(SettingsScreenTest, PickingALanguageStoresItRedrawsTheLabelsAndSendsOneManagerUpdate)
{
    Core::preferences->Set(PrefKey::USER_LANGUAGE, "en");
    Core::localizationManager->RetrieveLanguageFile("en");
    // The language file arrives asynchronously. The wait makes sure the screen is built from the
    // English table, so the later change to French is a real one.
    ASSERT_TRUE(PumpUntil([] { return Core::localizationManager->GetString("settings_title", "") == "Settings"; }));
    Open();
    EXPECT_EQ(LabelText(SettingsTemplates::TITLE), "Settings");
    EXPECT_EQ(LabelText(LogoutText()), "Log out") << "a missing key shows its English text";

    const auto& keys = Picker()->OptionIsoKeys();
    // The order follows the English names: English, French, German, Italian, Portuguese, Spanish.
    // Index 1 is therefore French, which the item tapped below relies on.
    ASSERT_THAT(keys, ElementsAre("en", "fr", "de", "it", "pt", "es"));
    const std::string picker = SettingsTemplates::LANGUAGE;
    driver.Tap(*screen, picker);
    // Gives the list time to open before it is photographed and tapped.
    app.Advance(0.3);
    testsupport::ScreenShot::Take(driver, "settings_language_open.png");
    // The name of a list item is built from its zero-based index and its text, so this path
    // depends on both the sort order and the English table.
    driver.Tap(*screen, picker + "/Dropdown List/Viewport/Content/Item 1: French");
    app.Advance(0.3);
    EXPECT_FALSE(screen->Find(picker + "/Dropdown List")) << "the list is gone after its fade";
    // The preference and the manager's locale change without waiting for the French file. The
    // labels follow once it has loaded, hence the wait below.
    EXPECT_EQ(Core::preferences->Get(PrefKey::USER_LANGUAGE), "fr");
    EXPECT_EQ(Core::GameData->Manager->Locale, "fr");
    ASSERT_TRUE(PumpUntil([this] { return LabelText(SettingsTemplates::TITLE) == "Paramètres"; }));
    EXPECT_EQ(LabelText(LogoutText()), "Se déconnecter");
    // Neither language file has a string for this switch, so its label keeps the English text even
    // after the change to French.
    EXPECT_EQ(
        LabelText(testsupport::PartPath({SettingsTemplates::SFX, SettingsTemplates::SWITCH_LABEL})), "Sound effects");
    EXPECT_EQ(LabelText(std::string(SettingsTemplates::LANGUAGE) + "/Label"), "Français");

    ASSERT_TRUE(server.WaitForRequests(1));
    // Ten further frames give a second, unwanted update the chance to be sent before the count is
    // taken.
    for (int frame = 0; frame < 10; ++frame) app.RunFrame(0);
    const auto updates = ManagerUpdates();
    ASSERT_EQ(updates.size(), 1u);
    const auto body = nlohmann::json::parse(updates[0].body, nullptr, false);
    EXPECT_EQ(body.value("locale", ""), "fr") << updates[0].body;
    // The update carries the manager's name along with the new locale, although just the language
    // was changed.
    EXPECT_EQ(body.value("name", ""), "Coach");
}

TEST_F(SettingsScreenTest, SignOutEmptiesTheAccountThenLoadsOnlyTheLoadingScene)
{
    Core::preferences->Set(PrefKey::USER_NAME, "Coach");
    Core::preferences->Set(PrefKey::USER_ID, "uid-1");
    Core::preferences->Set(PrefKey::OAUTH_TOKEN, "token-1");
    Open();
    Press(SettingsTemplates::LOGOUT);
    // One frame lets the scene change take place before its effects are examined.
    app.RunFrame(0);

    ASSERT_TRUE(accountWhenLoading);
    // The three values were filled in before the press, so finding them empty in the snapshot
    // proves that the account was cleared before the loading scene came up.
    EXPECT_THAT(*accountWhenLoading, ElementsAre("", "", ""));
    auto& scenes = app.GetSceneManager();
    ASSERT_EQ(scenes.SceneCount(), 1u);
    EXPECT_EQ(scenes.GetActiveScene()->Name(), ApiExecutor::LOADING_SCENE_NAME);
    // The reference turns false once its object is destroyed, so this shows that the old scene was
    // unloaded and not merely hidden.
    EXPECT_FALSE(screen) << "the settings screen went with its scene";
}

TEST_F(SettingsScreenTest, LinksOpenTheirConfiguredAddressesAndTheLoginContainersWaitForTheirButtons)
{
    Open();

    Press(SettingsTemplates::PRIVACY);
    Press(SettingsTemplates::TERMS);
    Press(SettingsTemplates::FACEBOOK_LINK);
    Press(SettingsTemplates::TWITTER_LINK);
    Press(SettingsTemplates::DISCORD_LINK);
    // Five links were pressed and four addresses recorded, in the order of the presses. The blank
    // Discord address leaves no entry.
    EXPECT_THAT(opened,
        ElementsAre("https://example.test/privacy", "https://example.test/terms", "https://example.test/fb",
            "https://example.test/tw"))
        << "an empty address opens nothing";

    // A button whose link type was never set is added by hand and its handler called directly. It
    // must open nothing, so the count stays at 4, and must report an error.
    auto& undefined = screen->CreateChild("Undefined").AddComponent<SocialLinkButton>();
    undefined.openLink = settings->openLink;
    undefined.OnSocialButtonClick();
    EXPECT_EQ(opened.size(), 4u);
    EXPECT_THAT(platform::services::CrashReporter::PendingReports(),
        ElementsAre(::testing::HasSubstr("[ERROR] [SocialLinkButton] social Link Type not configured!")));

    // The manager popup needs a popup manager to show it, which the fixture does not create.
    platform::engine::GameObject::Create("Popups")->AddComponent<PopupManager>();
    Press(SettingsTemplates::MANAGER);
    app.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(ManagerPopups(), 1u);

    // The expected visibility is that of the platform the tests run on: two login containers are
    // active and the Game Center one is not.
    EXPECT_TRUE(screen->Find(SettingsTemplates::GOOGLE_PLAY_LOGIN)->ActiveSelf());
    EXPECT_TRUE(screen->Find(SettingsTemplates::FACEBOOK_LOGIN)->ActiveSelf());
    EXPECT_FALSE(screen->Find(SettingsTemplates::GAME_CENTER_LOGIN)->ActiveSelf());
}

TEST_F(SettingsScreenTest, ScreenshotShowsTheSwitchesAsStored)
{
    // On and off alternate down the screen, so a mark drawn for the wrong switch would be noticed.
    Core::preferences->SetBool(PrefKey::PUSH_NOTIFICATIONS, true);
    Core::preferences->SetBool(PrefKey::SOUND_SFX_ENABLED, false);
    Core::preferences->SetBool(PrefKey::SOUND_BGM_ENABLED, true);
    Core::preferences->SetBool(PrefKey::VIBRATION_ENABLED, false);
    Open();
    app.Advance(0.5);

    const auto shot = testsupport::ScreenShot::Take(driver, "settings_screen.png");
    // Judges a switch by the pixels of its check mark: more than 90 percent must be close to the
    // "on" colour. An off switch has to stay at or below that.
    const auto checked = [&shot](const char* toggle) {
        const std::string mark
            = testsupport::PartPath({SettingsTemplates::SETTINGS_SCREEN, toggle, SettingsTemplates::SWITCH_CHECKMARK});
        return shot.ShareNear(mark, Palette::SWITCH_ON) > 0.9f;
    };
    EXPECT_TRUE(checked(SettingsTemplates::PUSH)) << "notifications on";
    EXPECT_FALSE(checked(SettingsTemplates::SFX)) << "effects off";
    EXPECT_TRUE(checked(SettingsTemplates::BGM)) << "music on";
    EXPECT_FALSE(checked(SettingsTemplates::VIBRATION)) << "vibration off";
    const std::string logout = testsupport::PartPath({SettingsTemplates::SETTINGS_SCREEN, SettingsTemplates::LOGOUT});
    EXPECT_TRUE(shot.Uncovered(logout));
    // Half of the area is enough here, because the caption takes up part of the button.
    EXPECT_GT(shot.ShareNear(logout, Palette::DANGER), 0.5f) << "the red log-out button";
}

} // namespace
