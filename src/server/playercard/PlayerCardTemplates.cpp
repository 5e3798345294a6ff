/*
 * Describes the player card and the name editor as trees of nodes. Node names come from the
 * constants that the controllers use for their lookups, so a name or nesting changed on one side
 * only leaves a part unfound. Card returns a node for the caller to place in its own tree.
 * NameEditor returns a template whose function first builds the panel under a root and then adds
 * what needs live objects: the folding, the edit button's listener and the digit filter.
 */
#include "server/playercard/PlayerCardTemplates.h"

#include "core/text/LocalizationKey.h"
#include "core/text/LocalizedText.h"
#include "core/text/TextLocalizator.h"
#include "core/theme/Palette.h"
#include "core/theme/Sizes.h"
#include "core/theme/ThemeSprites.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Node.h"
#include "platform/engine/Template.h"
#include "platform/gui/Button.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/InputField.h"
#include "platform/gui/Ui.h"
#include "server/playercard/BasePlayerController.h"
#include "server/playercard/PlayerNameEditorComponent.h"
#include "server/playerpictures/PlayerPictureTemplates.h"
#include "squad/clubimage/ClubImageTemplates.h"
#include "squad/models/CustomizationItem.h"
#include "ui/buttons/LoadingButtonNode.h"
#include "ui/editing/InputIntegerChecker.h"
#include "ui/folding/PushingComponent.h"

using platform::engine::Node;
using platform::gui::Alignment;
namespace ui = platform::gui::ui;

namespace {

using Card = BasePlayerController;
using Editor = PlayerNameEditorComponent;
// Both the height of an input row and the step between rows: the three rows start at 0, 110 and
// 220.
constexpr float LINE = 110;
constexpr float CAPTION_WIDTH = 260;

// A caption and an input, named as the input's path says.
Node InputLine(std::string path, float top, const char* key, const char* english)
{
    // The path is split at its slash: "Name/Input" makes a box called "Name" with the input inside
    // it, so the editor finds the input again by the whole path. The caption sits beside the input
    // in the same box.
    return ui::Box(path.substr(0, path.find('/')), ui::TopBand(LINE, top),
        {
            ui::Text("Caption", ui::At(Alignment::MIDDLE_LEFT, CAPTION_WIDTH, LINE, 0, 0),
                LocalizedText::Get(key, english), Sizes::LABEL_TEXT, Palette::INK, Alignment::MIDDLE_LEFT),
            ui::InputNode(ui::Leaf(path), ui::Stretch(CAPTION_WIDTH, 15, 0, 15), ""),
        });
}

} // namespace

Node PlayerCardTemplates::Card(const char* name, const platform::gui::RectSpec& rect)
{
    PlayerPictureTemplates::RegisterMissing();
    ClubImageTemplates::RegisterMissing();
    // Built ahead of the card because it needs a component of its own. It starts empty, like the
    // other texts, until a player is set.
    Node value = ui::Text(Card::VALUE, ui::At(Alignment::LOWER_RIGHT, 320, 70, -20, 20), "", Sizes::LABEL_TEXT,
        Palette::INK, Alignment::MIDDLE_RIGHT);
    // BasePlayerController looks for a TextLocalizator under this name, not a Label; without it
    // the price would not be written.
    value.Add<TextLocalizator>();
    Node card = ui::Panel(name, rect, Palette::ROW,
        {
            ClubImageTemplates::Preview(
                Card::JERSEY, ui::At(Alignment::MIDDLE_LEFT, 150, 150, 20, 0), CustomizationItem::LOCAL_JERSEY),
            ui::Text(Card::NAME, ui::Stretch(190, 0, 130, 20), "", Sizes::ROW_TITLE_TEXT, Palette::INK,
                Alignment::UPPER_LEFT),
            ui::Text(Card::AGE, ui::At(Alignment::MIDDLE_LEFT, 200, 60, 190, 0), "", Sizes::DETAIL_TEXT, Palette::SLATE,
                Alignment::MIDDLE_LEFT),
            ui::Text(Card::TEAM_NAME, ui::At(Alignment::LOWER_LEFT, 300, 60, 250, 20), "", Sizes::DETAIL_TEXT,
                Palette::SLATE, Alignment::MIDDLE_LEFT),
            ClubImageTemplates::Preview(
                Card::CREST, ui::At(Alignment::LOWER_LEFT, 50, 50, 190, 25), CustomizationItem::CREST),
            PlayerPictureTemplates::Formation(Card::POSITIONS, ui::At(Alignment::UPPER_RIGHT, 105, 70, -20, -20)),
            PlayerPictureTemplates::QualityStars(Card::QUALITY, ui::At(Alignment::MIDDLE_RIGHT, 150, 30, -20, 0), 30),
            value,
        });
    // The button and the controller must both sit on the card's root: the controller looks for the
    // button on its own object and resolves part names from there.
    card.Add<platform::gui::Button>();
    card.Add<BasePlayerController>();
    return card;
}

platform::engine::Template PlayerCardTemplates::NameEditor()
{
    ThemeSprites::RegisterMissing();
    Node dorsal = InputLine(Editor::DORSAL_INPUT, 2 * LINE, "player_name_editor_dorsal", "Number");
    Node accept = LoadingButtonNode(Editor::ACCEPT_BUTTON, ui::At(Alignment::LOWER_RIGHT, 300, 90, -20, 20),
        "player_name_editor_accept", Palette::ACCEPT, true);
    // "Free" and "Cost" take the same rectangle on the accept button, so only one may be active at
    // a time. PlayerNameEditorComponent sees to that in Awake.
    accept.Child(ui::Text("Free", ui::At(Alignment::UPPER_RIGHT, 110, 36, 6, 14),
        LocalizedText::Get("player_name_editor_free", "Free"), Sizes::BADGE_TEXT, Palette::WHITE)
                     .Add<platform::gui::CanvasGroup>());
    accept.Child(ui::Text("Cost", ui::At(Alignment::UPPER_RIGHT, 110, 36, 6, 14), "", Sizes::BADGE_TEXT, Palette::WHITE)
                     .Add<TextLocalizator>());
    Node editor = ui::Box(EDITOR, ui::Stretch(30, 0, 30, EDITOR_FOLDED_HEIGHT),
        {
            InputLine(Editor::NAME_INPUT, 0, "player_name_editor_name", "First name"),
            InputLine(Editor::SURNAME_INPUT, LINE, "player_name_editor_surname", "Surname"),
            dorsal,
            ui::ButtonNode(Editor::CANCEL_BUTTON, ui::At(Alignment::LOWER_LEFT, 300, 90, 20, 20),
                LocalizedText::Get("player_name_editor_cancel", "Cancel"), Palette::CANCEL),
            accept,
        });
    // This group and the one on the edit button let the folding swap the two: the edit button
    // shows while folded, the editor while unfolded.
    editor.Add<platform::gui::CanvasGroup>();
    editor.Add<Editor>();
    Node edit = ui::ButtonNode(EDIT_BUTTON, ui::TopBand(EDITOR_FOLDED_HEIGHT - 20, 10),
        LocalizedText::Get("player_name_editor_title", "Edit name and number"), Palette::ACTION);
    edit.Add<platform::gui::CanvasGroup>();
    // The edit button and the editor are direct children of the panel, which is what the plain
    // name lookups from the root below count on.
    Node panel = ui::Panel(NAME_EDITOR, ui::Stretch(), Palette::PAPER, {edit, editor});
    // The tree is captured by value, so the template still has it after this function returns.
    return platform::engine::Template([panel](platform::engine::GameObject& root) {
        panel.BuildInto(root);
        auto& pushing = root.AddComponent<PushingComponent>();
        pushing.isFoldedAtStart = true;
        // Anchors are fractions of the parent's height. Folded, the lower edge is at 1 - 110 /
        // 560, about 0.804, so the panel keeps the top 110 units of a parent 560 high. In a parent
        // of another height the strip scales: at 1120 it would be 220.
        pushing.minAnchorsFolded = {0, 1 - EDITOR_FOLDED_HEIGHT / EDITOR_UNFOLDED_HEIGHT};
        pushing.maxAnchorsFolded = {1, 1};
        pushing.minAnchorsUnfolded = {0, 0};
        pushing.maxAnchorsUnfolded = {1, 1};
        // The lookups from here on are used without a null test, so they depend on the nodes above
        // keeping these names and components.
        pushing.foldedVisibleCanvasGroups = {root.Find(EDIT_BUTTON)->GetComponent<platform::gui::CanvasGroup>()};
        pushing.unfoldedVisibleCanvasGroups = {root.Find(EDITOR)->GetComponent<platform::gui::CanvasGroup>()};
        // The edit button unfolds the panel; the editor folds it again.
        root.Find(EDIT_BUTTON)
            ->GetComponent<platform::gui::Button>()
            ->onClick.AddListener(platform::engine::Ref<PushingComponent>(&pushing),
                [panel = platform::engine::Ref<PushingComponent>(&pushing)] {
                    // The panel is held by a Ref that is tested at the click, not by the plain
                    // reference from the build.
                    if (panel) panel->Unfold();
                });
        // Shirt numbers: digits only, two at most.
        auto dorsal = root.Find(std::string(EDITOR) + "/" + Editor::DORSAL_INPUT);
        auto field = dorsal->GetComponent<platform::gui::InputField>();
        dorsal->AddComponent<InputIntegerChecker>().inputField = field;
        // With digits only, two characters keep the number within 0 to 99.
        field->filter.characterLimit = 2;
    });
}
