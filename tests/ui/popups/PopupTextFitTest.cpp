/*
 * Opens confirmation, info and rules popups with real texts in six languages and measures whether
 * all of the text can be read. A test loads a language, picks or triggers a text, opens the popup,
 * passes it to ExpectWhole for the measurements and closes it before the next one. The language
 * must be loaded before its texts are looked up, and a popup must be gone before another of the
 * same name is searched for among the scene roots. The last test adds a text taller than the
 * screen and drags it with a pointer.
 */
#include "support/FramePump.h"
#include "support/UiFixture.h"

#include "core/locator/Core.h"
#include "core/settings/IConfiguration.h"
#include "core/settings/Preferences.h"
#include "core/text/LocalizationManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/gui/EventSystem.h"
#include "platform/gui/Label.h"
#include "platform/gui/LayoutRebuilder.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/ScrollView.h"
#include "platform/gui/Ui.h"
#include "platform/gui/Utf8.h"
#include "platform/render/Fonts.h"
#include "ui/popups/ConfirmationPopupController.h"
#include "ui/popups/InfoPopupController.h"
#include "ui/popups/PopupManager.h"
#include "ui/popups/PopupTemplates.h"
#include "ui/popups/RulesPopupController.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using platform::engine::GameObject;
using platform::engine::Ref;
using platform::gui::Label;
using platform::gui::RectTransform;
using platform::gui::ScrollView;
using platform::math::Rect;
namespace ui = platform::gui::ui;

// Both loops over languages use these codes, as language file names and, for the maintenance text,
// as the value of the language preference.
const std::vector<std::string> LANGUAGES = {"de", "en", "es", "fr", "it", "pt"};

class PopupTextFitTest : public UiFixture {
protected:
    // The longest text of a language file.
    static std::string Longest(const std::string& code)
    {
        // Parsed into a table of its own, so the search does not depend on which language is
        // loaded at the moment.
        auto table = LocalizationManager::ParseStrings(LanguageFile(code));
        std::string longest;
        for (const auto& entry : table->Translations) {
            // Compares characters, not bytes: "é" takes two bytes in UTF-8 but counts once, so
            // accented languages are not overrated. On a tie the earlier entry stays.
            if (platform::gui::Utf8::Length(entry.second) > platform::gui::Utf8::Length(longest))
                longest = entry.second;
        }
        return longest;
    }

    Ref<GameObject> Root(const std::string& name)
    {
        // Returns the first root of that name, or an empty reference. Two open popups of one name
        // could not be told apart here.
        for (const auto& root : app.GetSceneManager().GetActiveScene()->GetRootGameObjects()) {
            if (root && root->Name() == name) return root;
        }
        return {};
    }

    // All of the text is laid out, nothing cut; the window stays on the screen; and every line
    // can be brought into the viewport: the top one at the start, the last one scrolled down.
    void ExpectWhole(const GameObject& popup, const char* textPath, const std::string& what)
    {
        SCOPED_TRACE(what);
        // Gives the popup time to finish opening, so that positions are measured at rest.
        Advance(1.0);
        auto label = ui::Part<Label>(popup, textPath);
        auto window = ui::Part<RectTransform>(popup, "Window");
        // A fatal assertion leaves only this helper. The calling loop goes on, closes the popup
        // and tries the next text.
        ASSERT_TRUE(label && window);
        // The label is the content of the viewport of its scroll view.
        auto scroll = label->Rect()->ParentRect()->ParentRect()->GetGameObject().GetComponent<ScrollView>();
        ASSERT_TRUE(scroll);
        ASSERT_FALSE(label->Text().empty());
        // Sizes are read directly below, so outstanding layout work has to be done first.
        platform::gui::LayoutRebuilder::RebuildAll();
        const platform::gui::TextLayout& layout = label->Layout();
        // The line height must come from the same size and weight as the label's font, or the
        // height check below would measure another text.
        const float lineHeight = platform::render::Fonts::Shared().LineHeight({int(label->fontSize), label->bold});
        EXPECT_FALSE(layout.truncated);
        EXPECT_GT(layout.lineCount, 0);
        // The label must be as high as its lines together: 10 lines of 40 units need 400, with
        // half a unit allowed for rounding.
        EXPECT_LE(float(layout.lineCount) * lineHeight, label->Rect()->Size().y + 0.5f)
            << layout.lineCount << " lines in a label " << label->Rect()->Size().y << " high";

        // The popup's root rectangle counts as the screen. The y axis points up, so Max().y is a
        // top edge and y a bottom edge.
        const Rect screen = popup.GetComponent<RectTransform>()->WorldQuad().Bounds();
        const Rect box = window->WorldQuad().Bounds();
        EXPECT_LE(box.height, screen.height - PopupTemplates::SCREEN_MARGIN + 0.5f);
        EXPECT_GE(box.y, screen.y - 0.5f);
        EXPECT_LE(box.Max().y, screen.Max().y + 0.5f);

        // Without a viewport the empty rectangle lets the checks fail with a message instead of
        // dereferencing null.
        const Rect view = scroll->viewport ? scroll->viewport->WorldQuad().Bounds() : Rect{};
        const Rect start = label->Rect()->WorldQuad().Bounds();
        EXPECT_NEAR(start.Max().y, view.Max().y, 0.5f) << "the first line at the top";
        // Position 0 is the bottom of the scroll range and 1 the top. At 0 the label's lower edge
        // may not lie below that of the viewport.
        scroll->SetVerticalNormalizedPosition(0.0f);
        const Rect end = label->Rect()->WorldQuad().Bounds();
        EXPECT_GE(end.y, view.y - 0.5f) << "the last line within the viewport";
        // Back to the top, where the drag test expects the text to start.
        scroll->SetVerticalNormalizedPosition(1.0f);
    }

    void Close(GameObject& popup)
    {
        // The frame after it lets the destruction take effect, so Root cannot find the old popup
        // in the next round.
        platform::engine::Object::Destroy(popup);
        Frame();
    }

    Ref<GameObject> Alert(const std::string& message)
    {
        auto popup = Popups().InstantiateConfirmationPopup();
        popup->ShowAlert(
            message, [] {}, "OK", false);
        return Ref<GameObject>(&popup->GetGameObject());
    }

    // The built-in custom maintenance text of each language, switched on as a deployment would.
    std::string CustomMaintenanceMessage(const std::string& code)
    {
        // Configures only once per test; the flag starts false again because each test gets a new
        // fixture object.
        if (!maintenanceConfigured) {
            // The temporary stream closes at the end of this statement, so the file is complete
            // before Initialize runs.
            std::ofstream(SettingsFile()) << R"({"enable_custom_maintenance_message": "1"})";
            Core::configuration->Initialize();
            // The settings arrive some frames later, so the app has to be run until they are
            // fetched.
            EXPECT_TRUE(testsupport::PumpFramesUntil(app, [] { return Core::configuration->IsFetched(); }));
            maintenanceConfigured = true;
        }
        // The message depends on the stored language, which therefore has to be set before each
        // request.
        Core::preferences->Set(Preferences::PrefKey::USER_LANGUAGE, code);
        return Core::configuration->GetMaintenanceMessage();
    }

    bool maintenanceConfigured = false;
};

TEST_F(PopupTextFitTest, EveryConfirmationShowsTheLongestTextOfEachLanguageWhole)
{
    for (const std::string& code : LANGUAGES) {
        LoadLanguage(code);
        const std::string custom = CustomMaintenanceMessage(code);
        // Each custom text is expected to have an empty line between paragraphs, so the layout of
        // several paragraphs is measured too.
        ASSERT_NE(custom.find("\n\n"), std::string::npos) << "the custom text of " << code;
        // Three texts in six languages make 18 popups, each closed before the next opens.
        for (const std::string& text :
            {Longest(code), Core::localizationManager->GetString("maintenance_message", ""), custom}) {
            auto popup = Alert(text);
            ExpectWhole(*popup, PopupTemplates::CONFIRMATION_MESSAGE, code + ": " + text);
            Close(*popup);
        }
    }
}

TEST_F(PopupTextFitTest, EveryInfoAndRulesPopupShowsItsTextWholeInEachLanguage)
{
    using InfoType = InfoPopupController::InfoType;
    using RuleType = RulesPopupController::RuleType;
    for (const std::string& code : LANGUAGES) {
        LoadLanguage(code);
        // LAST_MATCH and UNDEFINDED are left out: they have no texts and their popups close
        // themselves.
        for (InfoType type :
            {InfoType::LEAGUE_ENDED, InfoType::LEAGUE_LEVE_UP, InfoType::CUP_ENDED, InfoType::CUP_WINNER,
                InfoType::STADIUM_BUILD_FINISHED, InfoType::BANKRUPT_WARNING, InfoType::FORMATION_WARNING}) {
            auto info = Popups().ShowInfoPopup(type);
            ASSERT_TRUE(info);
            ExpectWhole(info->GetGameObject(), PopupTemplates::INFO_TEXT,
                code + " info " + std::string(InfoPopupController::InfoTypeName(type)));
            Close(info->GetGameObject());
        }
        for (RuleType type : {RuleType::LEAGUE, RuleType::CUP}) {
            // The popup is looked up by its name among the roots, which works because the previous
            // one has been closed.
            Popups().ShowRulesPopup(type);
            auto rules = Root("RulesPopup");
            ASSERT_TRUE(rules);
            ExpectWhole(*rules, PopupTemplates::RULES_DESCRIPTION, code + " rules " + std::to_string(int(type)));
            Close(*rules);
        }
    }
}

TEST_F(PopupTextFitTest, ATextTallerThanTheScreenScrollsToItsLastLineAlsoUnderTheFinger)
{
    std::string text;
    // Every line ends in a line break, so "The end." stands on a line of its own as the 31st.
    for (int i = 0; i < 30; ++i) text += "Line " + std::to_string(i) + " of a very long notice.\n";
    auto popup = Alert(text + "The end.");
    ExpectWhole(*popup, PopupTemplates::CONFIRMATION_MESSAGE, "thirty lines");
    auto scroll = ui::Part<ScrollView>(*popup, "Window/Message");
    auto label = ui::Part<Label>(*popup, PopupTemplates::CONFIRMATION_MESSAGE);
    EXPECT_GT(label->Rect()->Size().y, scroll->viewport->Size().y) << "the text does scroll";

    // A drag upwards over the text brings its later lines up.
    const float before = label->Rect()->WorldQuad().Bounds().Max().y;
    // Four moves of 50 units carry the pointer from y 700 to 900. The text has to follow by the
    // same 200 units, upwards because y grows upwards.
    events->PointerDown(0, {540, 700});
    for (int step = 1; step <= 4; ++step) events->PointerMove(0, {540, 700.0f + 50.0f * float(step)});
    events->PointerUp(0, {540, 900});
    // No frame passes between the release and this check, so the shift measured is that of the
    // drag alone.
    EXPECT_NEAR(label->Rect()->WorldQuad().Bounds().Max().y, before + 200, 1.0f);
}

} // namespace
