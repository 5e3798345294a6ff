/*
 * Plays through renaming with an EditableText: typing, cancelling, saving for free or at a price,
 * and filtering characters. The fixture sets up the game data and a proxy that counts prompts,
 * builds a name box and assigns its parts to the editor's fields. Edit brings the editor into
 * editing and types, after which a test taps Save or Cancel. A listener on OnTextSave collects
 * each saved text, so the tests can tell a save from a mere change on screen.
 */
#include "support/ScreenShot.h"
#include "support/UiFixture.h"

#include "core/locator/Core.h"
#include "market/economy/EconomyBalancePurchaseProxy.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/gui/Button.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/InputField.h"
#include "platform/gui/Label.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/Ui.h"
#include "platform/text/Regex.h"
#include "server/gamedata/GameData.h"
#include "squad/models/ManagerModel.h"
#include "squad/models/TeamModel.h"
#include "ui/editing/EditableText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ui = platform::gui::ui;
using platform::gui::Alignment;

namespace {

// Stands in for the shop's proxy and only counts how often the confirmation is asked for.
struct PromptProbe : EconomyBalancePurchaseProxy {
    int prompts = 0;
    void ShowHardCoinConfirmation() override { ++prompts; }
};

class EditableTextTest : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        // The game data comes first because the team and the manager are stored in it. The balance
        // of 20 is chosen to fall short of the price of 30 used below.
        Core::GameData = std::make_shared<GameData>();
        Core::GameData->Team = std::make_shared<TeamModel>();
        Core::GameData->Manager = std::make_shared<ManagerModel>();
        Core::GameData->Manager->HardCoinBalance = 20;
        Core::economyBalancePurchaseProxy = probe;
        screen = platform::engine::Instantiate(platform::engine::Template([](platform::engine::GameObject& root) {
            // Gives a node its own CanvasGroup so that it can be faded: the edit button starts
            // visible, Cancel and Save start transparent.
            const auto faded = [](platform::engine::Node node, float alpha = 0.0f) {
                node.Add<platform::gui::CanvasGroup>([alpha](platform::gui::CanvasGroup& g) { g.alpha = alpha; });
                return node;
            };
            ui::Screen("Screen",
                {ui::Box("Name", ui::At(Alignment::MIDDLE_CENTER, 900, 120),
                    {
                        ui::Text("Label", ui::Stretch(0, 0, 360, 0), "Harbour Rovers", 40),
                        ui::InputNode("Input", ui::Stretch(0, 0, 360, 0), ""),
                        faded(ui::ButtonNode("Edit", ui::At(Alignment::MIDDLE_RIGHT, 140, 100), "Edit"), 1.0f),
                        ui::Box("Buttons", ui::At(Alignment::MIDDLE_RIGHT, 350, 100),
                            {
                                faded(ui::ButtonNode("Cancel", ui::At(Alignment::MIDDLE_LEFT, 170, 100), "Cancel")),
                                faded(ui::ButtonNode("Save", ui::At(Alignment::MIDDLE_RIGHT, 170, 100), "Save",
                                    platform::render::Color::Rgb(0x2E7D32),
                                    {ui::Text("Free", ui::At(Alignment::LOWER_CENTER, 170, 30), "free", 22)})),
                            }),
                    })})
                .BuildInto(root);
            auto& name = *root.Find("Name");
            auto& editor = name.AddComponent<EditableText>();
            // The editor's parts are assigned while the template is built; each path has to match
            // a node named above, as the result is dereferenced.
            editor.textComponent = name.Find("Label")->GetComponent<platform::gui::Label>();
            editor.inputFieldComponent = name.Find("Input")->GetComponent<platform::gui::InputField>();
            editor.editButtonComponent = name.Find("Edit")->GetComponent<platform::gui::Button>();
            editor.cancelButtonComponent = name.Find("Buttons/Cancel")->GetComponent<platform::gui::Button>();
            editor.saveButtonComponent = name.Find("Buttons/Save")->GetComponent<platform::gui::Button>();
            editor.saveButtonFreeObject = name.Find("Buttons/Save/Free");
            editor.buttonsContainerRect = name.Find("Buttons")->GetComponent<platform::gui::RectTransform>();
        }));
        Advance(0.5);
        editor = screen->Find("Name")->GetComponent<EditableText>();
        // Tied to the editor, this records the text as it stands at the moment of each save.
        editor->OnTextSave.AddListener(editor.Get(), [this] { saved.push_back(editor->GetText()); });
    }

    void Edit(const std::string& typed)
    {
        driver.Tap("Screen/Name/Edit");
        // The buttons change places with an animation, so the field is used only after it has had
        // time to finish.
        Advance(1.0);
        auto& field = driver.Part<platform::gui::InputField>("Screen/Name/Input");
        // Cleared first, so that the field holds just what is typed, whatever text the editing
        // began with.
        field.SetText("");
        driver.Type("Screen/Name/Input", typed);
    }
    std::string Shown() const { return editor->textComponent->Text(); }

    std::shared_ptr<PromptProbe> probe = std::make_shared<PromptProbe>();
    platform::engine::Ref<platform::engine::GameObject> screen;
    platform::engine::Ref<EditableText> editor;
    std::vector<std::string> saved;
};

TEST_F(EditableTextTest, EditSaveAndCancelAsAPlayerDoes)
{
    Edit("Millbrook");
    EXPECT_EQ(editor->CurrentMode(), EditableText::Mode::EDIT);
    const auto editing = testsupport::ScreenShot::Take(driver, "editable_text_editing.png");
    EXPECT_TRUE(editing.Uncovered("Screen/Name/Buttons/Save"));
    EXPECT_TRUE(editing.Uncovered("Screen/Name/Input"));
    driver.Tap("Screen/Name/Buttons/Cancel");
    Advance(1.0);
    EXPECT_EQ(Shown(), "Harbour Rovers") << "a cancelled edit keeps the name";
    EXPECT_TRUE(saved.empty());

    editor->forceUppercase = true;
    // Three spaces are input, but they must not enable the save button.
    Edit("   ");
    EXPECT_FALSE(editor->saveButtonComponent->Interactable()) << "blanks are no name";
    driver.Part<platform::gui::InputField>("Screen/Name/Input").SetText("");
    driver.Type("Screen/Name/Input", "Straße Athletic");
    EXPECT_TRUE(editor->saveButtonComponent->Interactable());
    driver.Tap("Screen/Name/Buttons/Save");
    Advance(1.0);
    // Upper case can lengthen a text: "ß" becomes "SS", so "Straße" with six letters is shown as
    // "STRASSE" with seven. The saved text is the same converted one.
    EXPECT_EQ(Shown(), "STRASSE ATHLETIC");
    EXPECT_EQ(saved, std::vector<std::string>{"STRASSE ATHLETIC"});
    EXPECT_EQ(editor->CurrentMode(), EditableText::Mode::NORMAL);
    EXPECT_TRUE(driver.Visible("Screen/Name/Edit"));
}

TEST_F(EditableTextTest, APaidSaveNeedsTheCoinsAndAFailedOneStaysInEditing)
{
    editor->SetSavePrice(30);
    // A price hides the note that says the save is free.
    EXPECT_FALSE(editor->saveButtonFreeObject->ActiveSelf());
    Edit("Millbrook");
    // The price is 30 and the balance 20, so the tap asks the proxy for its prompt once and
    // neither saves nor leaves editing.
    driver.Tap("Screen/Name/Buttons/Save");
    Advance(1.0);
    EXPECT_EQ(probe->prompts, 1) << "the proxy offers the shop";
    EXPECT_EQ(editor->CurrentMode(), EditableText::Mode::EDIT);
    EXPECT_EQ(Shown(), "Harbour Rovers");
    EXPECT_TRUE(saved.empty());

    // Editing is still open with the typed name, so a second tap saves it without typing again. A
    // balance equal to the price is enough.
    Core::GameData->Manager->HardCoinBalance = 30;
    driver.Tap("Screen/Name/Buttons/Save");
    Advance(1.0);
    EXPECT_EQ(saved, std::vector<std::string>{"Millbrook"});
    EXPECT_EQ(Core::GameData->Manager->HardCoinBalance, 30) << "the owner charges, not the editor";
}

TEST_F(EditableTextTest, EachTypedCharacterMustMatchThePattern)
{
    // The class covers a single character, a letter of any script or a space, since the pattern is
    // applied to each character and not to the whole text.
    auto pattern = platform::text::Regex::Compile("[\\p{L} ]");
    // Compile can fail and return nothing, so this has to hold before the result is dereferenced.
    ASSERT_TRUE(pattern);
    editor->SetValidationExpression(std::move(*pattern));
    Edit("Año 2 Dós!");
    // The digit and the exclamation mark are dropped and the accented letters stay. Both spaces
    // around the 2 are kept, which leaves two in a row.
    EXPECT_EQ(driver.Part<platform::gui::InputField>("Screen/Name/Input").Text(), "Año  Dós");
}

} // namespace
