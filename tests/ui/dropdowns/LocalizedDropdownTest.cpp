/*
 * Checks that LocalizedDropdown takes a dropdown's option texts as localization keys when it is
 * created, shows their translations and renews them when the language changes.
 */
#include "support/UiFixture.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/gui/Dropdown.h"
#include "platform/gui/Ui.h"
#include "ui/dropdowns/LocalizedDropdown.h"

#include <gtest/gtest.h>

namespace ui = platform::gui::ui;

namespace {

using LocalizedDropdownTest = UiFixture;

TEST_F(LocalizedDropdownTest, KeysReadWhenCreatedAreShownTranslatedAndRenewedOnALanguageChange)
{
    LoadEnglish();
    platform::engine::Instantiate(platform::engine::Template([](platform::engine::GameObject& root) {
        ui::Screen("Screen", {ui::DropdownNode("Choice", ui::Centered(600, 100))}).BuildInto(root);
        auto choice = root.Find("Choice");
        auto& dropdown = *choice->GetComponent<platform::gui::Dropdown>();
        dropdown.AddOptions({"main_menu_squad", "no_such_key"});
        // Added after the options, because the keys are read at this point; an option that comes
        // later has none.
        choice->AddComponent<LocalizedDropdown>();
    }));
    auto& dropdown = driver.Part<platform::gui::Dropdown>("Screen/Choice");
    auto& localized = driver.Part<LocalizedDropdown>("Screen/Choice");
    ASSERT_EQ(dropdown.options.size(), 2u);
    EXPECT_EQ(dropdown.options[0].text, "Squad");
    EXPECT_EQ(dropdown.options[1].text, "") << "a key without a translation shows nothing";
    EXPECT_EQ(driver.Text("Screen/Choice/Label"), "Squad");

    // An option added later has no key: it keeps its text.
    dropdown.AddOptions({"added later"});
    LoadLanguage("es");
    // There are two keys for three options, so the renewal must match them by position and leave
    // the third alone.
    EXPECT_EQ(localized.dropdownOptionsLocalizationKeys.size(), 2u);
    // Only a different, non-empty text is asked for, so rewording the Spanish translation does not
    // break the test.
    EXPECT_NE(dropdown.options[0].text, "Squad");
    EXPECT_FALSE(dropdown.options[0].text.empty());
    EXPECT_EQ(dropdown.options[2].text, "added later");
    EXPECT_EQ(driver.Text("Screen/Choice/Label"), dropdown.options[0].text);
}

} // namespace
