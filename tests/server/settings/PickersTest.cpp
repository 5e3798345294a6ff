/*
 * Drives the language and country pickers inside a minimal screen and checks their options, order,
 * selection and notifications. A test first loads a string table and any preference or club the
 * picker reads, then places the picker, which fills its list over several frames. Checks wait
 * until configuration has ended, because the option list is empty while sorting runs. The country
 * tests build on the same helpers and add an asset loader and a table of country names chosen to
 * expose byte-order sorting.
 */
#include "support/FramePump.h"
#include "support/InitialDownload.h"
#include "support/UiFixture.h"

#include "core/events/GeneralEvents.h"
#include "core/events/IGenericEventSystem.h"
#include "core/locator/Core.h"
#include "core/settings/GlobalConsts.h"
#include "core/settings/Preferences.h"
#include "core/text/LocalizationManager.h"
#include "platform/device/DeviceCulture.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Node.h"
#include "platform/engine/Template.h"
#include "platform/gui/Image.h"
#include "platform/gui/Label.h"
#include "platform/gui/Ui.h"
#include "platform/text/Culture.h"
#include "server/assets/StreamingAssetsLoader.h"
#include "server/gamedata/GameData.h"
#include "server/settings/CountriesDropdownController.h"
#include "server/settings/LanguagesDropdownController.h"
#include "server/settings/SettingsTemplates.h"
#include "squad/models/TeamModel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using platform::engine::Ref;
using platform::engine::Template;
using ::testing::ElementsAre;
namespace ui = platform::gui::ui;

namespace {

// Keeps the screen in a field so that the helpers can find the picker again by the path "Picker".
// A node handed to Place must therefore carry that name.
class PickersTest : public UiFixture {
protected:
    template <typename Picker>
    Ref<Picker> Place(platform::engine::Node node)
    {
        screen = platform::engine::Instantiate(Template(ui::Screen("Screen", {std::move(node)})));
        auto picker = ui::Part<Picker>(*screen, "Picker");
        EXPECT_TRUE(picker);
        // One frame runs before the wait, since a picker that has not yet begun to configure also
        // reports that it is not configuring, and Settle would return too early.
        Frame();
        Settle();
        return picker;
    }

    // Waits for the sort to finish, then runs one more frame so that work left for the frame after
    // configuration is done before the checks.
    void Settle()
    {
        ASSERT_TRUE(testsupport::PumpFramesUntil(app, [this] { return !Configuring(); }));
        Frame();
    }

    // Looks for both picker types at the same path. The one that is absent gives an empty
    // reference, which the null test skips, so one helper serves both kinds of test.
    bool Configuring() const
    {
        auto language = ui::Part<LanguagesDropdownController>(*screen, "Picker");
        auto country = ui::Part<CountriesDropdownController>(*screen, "Picker");
        return (language && language->IsConfiguring()) || (country && country->IsConfiguring());
    }

    static std::vector<std::string> Texts(const platform::gui::Dropdown& dropdown)
    {
        std::vector<std::string> texts;
        for (const auto& option : dropdown.options) texts.push_back(option.text);
        return texts;
    }

    // A fresh manager replaces the old one, so no string from an earlier table can fill a gap in
    // this one. Tests call it before Place, because the names decide the sort order.
    void UseTable(const std::string& json)
    {
        Core::localizationManager = std::make_shared<LocalizationManager>();
        Core::localizationManager->LoadStrings(json);
    }

    Ref<platform::engine::GameObject> screen;
};

// In French the names sort in the same order as their codes: Allemand, Anglais, Espagnol,
// Français, Italien, Portugais for de, en, es, fr, it, pt.
constexpr const char* FRENCH = R"({"lang_de": "Allemand", "lang_en": "Anglais", "lang_es": "Espagnol",
    "lang_fr": "Français", "lang_it": "Italien", "lang_pt": "Portugais"})";
constexpr const char* GERMAN = R"({"lang_de": "Deutsch", "lang_en": "Englisch", "lang_es": "Spanisch",
    "lang_fr": "Französisch", "lang_it": "Italienisch", "lang_pt": "Portugiesisch"})";

TEST_F(PickersTest, LanguagesSortedByLocalizedNameWithTheStoredOneSelectedAndRetranslatedInPlace)
{
    UseTable(FRENCH);
    Core::preferences->Set(Preferences::PrefKey::USER_LANGUAGE, "fr");
    auto picker = Place<LanguagesDropdownController>(SettingsTemplates::LanguagePicker("Picker"));

    EXPECT_THAT(Texts(*picker), ElementsAre("Allemand", "Anglais", "Espagnol", "Français", "Italien", "Portugais"));
    // Keys and options run in parallel: index 3 is "Français" in one list and "fr" in the other,
    // which is how a selected index leads back to a code.
    EXPECT_THAT(picker->OptionIsoKeys(), ElementsAre("de", "en", "es", "fr", "it", "pt"));
    EXPECT_EQ(picker->GetISOKeyStored(picker->Value()), "fr");
    EXPECT_EQ(ui::Part<platform::gui::Label>(*screen, "Picker/Label")->Text(), "Français");

    // The new names would sort otherwise ("Englisch" before "Französisch" before "Italienisch"
    // before "Portugiesisch" before "Spanisch"), but the list keeps its order.
    Core::localizationManager->LoadStrings(GERMAN);
    // No frame runs between loading the table and this check, so the retranslation has to happen
    // during the load itself.
    EXPECT_THAT(
        Texts(*picker), ElementsAre("Deutsch", "Englisch", "Spanisch", "Französisch", "Italienisch", "Portugiesisch"));
    EXPECT_EQ(picker->GetISOKeyStored(picker->Value()), "fr");
    EXPECT_EQ(ui::Part<platform::gui::Label>(*screen, "Picker/Label")->Text(), "Französisch");
}

TEST_F(PickersTest, AnUnavailableStoredLanguageSelectsEnglishAndNamelessKeysShowThemselves)
{
    UseTable(R"({"lang_en": "English"})");
    Core::preferences->Set(Preferences::PrefKey::USER_LANGUAGE, "xx");
    auto picker = Place<LanguagesDropdownController>(SettingsTemplates::LanguagePicker("Picker"));

    // Keys without a name sort by their own text, and case is ignored: "English" falls between
    // "de" and "es", while byte order would put its capital first.
    EXPECT_THAT(Texts(*picker), ElementsAre("de", "English", "es", "fr", "it", "pt"));
    EXPECT_EQ(picker->GetISOKeyStored(picker->Value()), "en");
    // With six options the valid indices are 0 to 5. Both neighbours, -1 and 6, must give no key.
    for (int outside : {-1, int(picker->options.size())}) EXPECT_EQ(picker->GetISOKeyStored(outside), std::nullopt);
}

TEST_F(PickersTest, ANewerConfigurationWinsOverOneStillSorting)
{
    UseTable(FRENCH);
    auto picker = Place<LanguagesDropdownController>(SettingsTemplates::LanguagePicker("Picker"));
    // The list was already filled by Place, so finding it empty right after this call proves that
    // a new configuration clears the old options before it sorts.
    picker->ConfigureDropdown({"it", "de"}, "lang_", "it");
    EXPECT_TRUE(picker->options.empty()) << "cleared at once";
    picker->ConfigureDropdown({"pt", "es"}, "lang_", "pt");
    // No frame ran between the two calls, so the first sort was still pending. If its result were
    // let through, "it" and "de" would show up or the selection would be wrong.
    Settle();
    EXPECT_THAT(picker->OptionIsoKeys(), ElementsAre("es", "pt"));
    EXPECT_EQ(picker->GetISOKeyStored(picker->Value()), "pt");
}

class CountryPickerTest : public PickersTest {
protected:
    void SetUp() override
    {
        PickersTest::SetUp();
        mainScene->AddComponent<StreamingAssetsLoader>();
        Frame();
        // Names whose byte order differs from a reader's: "Å" and lower case sort among the A's.
        UseTable(R"({"AX": "Åland", "AT": "Austria", "ZA": "Zambia", "AR": "argentina", "ES": "Spain"})");
    }

    // The count is clamped to the list's size, since a larger resize would pad the result with
    // empty strings.
    static std::vector<std::string> FirstTexts(const platform::gui::Dropdown& dropdown, std::size_t count)
    {
        auto texts = Texts(dropdown);
        texts.resize(std::min(count, texts.size()));
        return texts;
    }
};

TEST_F(CountryPickerTest, WithoutAClubNothingIsBuilt)
{
    // This test sets no team, and the picker must end idle with an empty list rather than stay in
    // configuration, which would keep Settle waiting.
    auto picker = Place<CountriesDropdownController>(SettingsTemplates::CountryPicker("Picker"));
    EXPECT_TRUE(picker->options.empty());
    EXPECT_FALSE(picker->IsConfiguring());
}

TEST_F(CountryPickerTest, ListsTheAllowedCountriesInReadingOrderWithFlagsAndTheClubsCountry)
{
    // The device culture is fixed so that nothing that reads it varies with the machine running
    // the test.
    platform::device::DeviceCulture::SetCurrent(*platform::text::Culture::Create("en-GB"));
    // A lower-case code, which the server's reader would have replaced: set on the model itself.
    Core::GameData = std::make_shared<GameData>();
    Core::GameData->Team = std::make_shared<TeamModel>();
    Core::GameData->Team->CountryCode = "es";
    auto picker = Place<CountriesDropdownController>(SettingsTemplates::CountryPicker("Picker"));

    ASSERT_EQ(picker->options.size(), GlobalConsts::ALLOWED_COUNTRIES().size());
    // ISO codes without a name ("AD", ...) sort as what they show.
    EXPECT_THAT(FirstTexts(*picker, 3), ElementsAre("AD", "AE", "AF"));
    const auto& keys = picker->OptionIsoKeys();
    // Gives a key's position in the list, or the list's size if the key is absent.
    const auto at = [&](const std::string& key) { return std::find(keys.begin(), keys.end(), key) - keys.begin(); };
    // "argentina" must precede "Austria", though in byte order its lower-case letter would come
    // after every capital, even the Z of "Zambia".
    EXPECT_LT(at("AR"), at("AT"));
    EXPECT_LT(at("ES"), at("ZA"));

    EXPECT_EQ(picker->GetISOKeyStored(picker->Value()), "ES") << "the club's code, matched in any case";
    const auto& selected = picker->options[std::size_t(picker->Value())];
    EXPECT_EQ(selected.text, "Spain");
    EXPECT_FALSE(selected.sprite.empty()) << "the flag";
    // The closed picker has its own flag image, which must follow the selected option.
    EXPECT_EQ(ui::Part<platform::gui::Image>(*screen, "Picker/Flag")->sprite, selected.sprite);
    for (const auto& option : picker->options) EXPECT_FALSE(option.sprite.empty()) << option.text;

    picker->SelectByIsoKey("zz");
    EXPECT_EQ(picker->GetISOKeyStored(picker->Value()), "ES") << "an unknown key keeps the selection";
    picker->SelectByIsoKey("");
    EXPECT_EQ(picker->GetISOKeyStored(picker->Value()), "ES");
    // Matching ignores case here too: "at" selects the option whose key is "AT".
    picker->SelectByIsoKey("at");
    EXPECT_EQ(picker->GetISOKeyStored(picker->Value()), "AT");
    EXPECT_EQ(ui::Part<platform::gui::Label>(*screen, "Picker/Label")->Text(), "Austria");
}

TEST_F(CountryPickerTest, APickTellsTheOwnerButAChoiceFromCodeDoesNot)
{
    ASSERT_TRUE(testsupport::InitialDownload().Country("GB").Load(app));
    auto picker = Place<CountriesDropdownController>(SettingsTemplates::CountryPicker("Picker"));
    std::vector<std::string> heard;
    // An index without a key is recorded as "none", so a bad index shows up in the comparison
    // instead of throwing inside the listener.
    picker->onValueChanged.AddListener(
        picker.Get(), [&](int index) { heard.push_back(picker->GetISOKeyStored(index).value_or("none")); });

    picker->SelectByIsoKey("fr");
    EXPECT_TRUE(heard.empty());
    // SetValue takes an index, so Spain's place in the sorted list is looked up rather than
    // assumed.
    const int spain = int(std::find(picker->OptionIsoKeys().begin(), picker->OptionIsoKeys().end(), "ES")
        - picker->OptionIsoKeys().begin());
    // SetValue stands for the player's pick and notifies the listener. SelectByIsoKey above
    // changed the selection silently, so "ES" is the one entry heard.
    picker->SetValue(spain);
    EXPECT_THAT(heard, ElementsAre("ES"));
}

} // namespace
