/*
 * Describes the debug tools as trees of nodes: the menu, the log window and the button that opens
 * the menu. The functions return templates, and behaviour comes from the components added to their
 * nodes, such as DebugManager on the menu and DebugPropertyField on each value row. Register ties
 * the menu to the debug scene's name, so loading that scene by name builds it. The three screens
 * share one range of sort orders: opener, then menu, then log window on top.
 */
#include "server/debug/DebugScene.h"

#include "core/log/LogWindow.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Template.h"
#include "platform/gui/Button.h"
#include "platform/gui/Ui.h"
#include "server/debug/DebugAddButton.h"
#include "server/debug/DebugManager.h"
#include "server/debug/DebugPropertyField.h"
#include "server/debug/DebugSceneLoaders.h"

#include <string>
#include <utility>

using platform::engine::Node;
using platform::engine::Template;
using platform::gui::Alignment;
using platform::render::Color;
namespace ui = platform::gui::ui;

namespace {

// Above every game screen and popup.
constexpr int DEBUG_SORT_ORDER = 31000;
// Higher than the menu's 31000, so the log window is drawn over the menu when both are open.
constexpr int LOG_WINDOW_SORT_ORDER = 31500;
constexpr Color DIM = Color::Rgb(0x000000, 0xB0);
constexpr Color WINDOW = Color::Rgb(0x263238);
constexpr Color ACTION = Color::Rgb(0x455A64);

// An action row has the same 860 by 90 size as a Field row, so the two kinds line up. A more
// negative y puts the row lower in the window.
Node Action(std::string name, std::string label, float y)
{
    return ui::ButtonNode(std::move(name), ui::At(Alignment::UPPER_CENTER, 860, 90, 0, y), std::move(label), ACTION);
}

// Builds one value row: label, input box and three step buttons. With step 1000 the buttons read
// -1000, +1000 and +10000, as the last one takes ten steps at once.
Node Field(std::string name, std::string label, DebugManager::Property property, float y, float step)
{
    // The buttons are 110 wide and stand 120 apart (-240, -120, 0), which leaves 10 between them.
    // The label needs a plus only for positive amounts, because std::to_string writes the minus
    // itself. It also drops any fraction, so steps should be whole numbers.
    const auto add = [](std::string buttonName, float x, float amount) {
        Node button = ui::ButtonNode(buttonName, ui::At(Alignment::MIDDLE_RIGHT, 110, 80, x, 0),
            (amount > 0 ? "+" : "") + std::to_string(int(amount)), ACTION);
        button.Add<DebugAddButton>(amount);
        return button;
    };
    Node node = ui::Box(std::move(name), ui::At(Alignment::UPPER_CENTER, 860, 90, 0, y),
        {
            ui::Text("Label", ui::At(Alignment::MIDDLE_LEFT, 220, 80), std::move(label), 34, platform::render::WHITE,
                Alignment::MIDDLE_LEFT),
            ui::InputNode("Value", ui::At(Alignment::MIDDLE_LEFT, 280, 80, 230), "0"),
            add("Less", -240, -step),
            add("More", -120, step),
            add("MuchMore", 0, step * 10),
        });
    // The field component sits on the row and finds the row's input box among its children.
    node.Add<DebugPropertyField>(property);
    return node;
}

} // namespace

Template DebugScene::DebugMenu()
{
    using Property = DebugManager::Property;
    // Action rows are 90 high and placed 105 apart, from -370 to -895, which leaves 15 between
    // them. A new row has to keep that distance and fit in the window's height of 1180.
    Node menu = ui::Screen("DebugMenu",
        {
            ui::Panel("Background", ui::Stretch(), DIM),
            ui::Panel("Window", ui::At(Alignment::UPPER_CENTER, 940, 1180, 0, -20), WINDOW,
                {
                    ui::Text("Title", ui::TopBand(110, 10), "Debug", 54, platform::render::WHITE),
                    Field("HardCoins", "Hard coins", Property::HARDCOIN, -130, 1),
                    Field("SoftCoins", "Soft coins", Property::SOFTCOIN, -240, 1000),
                    Action("Save", "Save and close", -370),
                    Action("Discard", "Discard changes", -475),
                    Action("ResetPreferences", "Reset preferences", -580),
                    Action("StartTutorial", "Start tutorial", -685),
                    Action("LogWindow", "Log window", -790),
                    Action("Close", "Close", -895),
                }),
        },
        DEBUG_SORT_ORDER);
    // The log window is not a child of the menu; the manager receives it as a template.
    menu.Add<DebugManager>([](DebugManager& m) { m.logWindowTemplate = LogWindowTemplate(); });
    // Sits on the menu's own root, so the back key is watched while the menu exists.
    menu.Add<UnloadDebugScene>();
    return menu;
}

Template DebugScene::LogWindowTemplate()
{
    // Below the menu, which hangs from the top: its toggle and Close stay within reach.
    platform::gui::RectSpec lowerPart;
    // These anchors span the full width and the lowest 45 percent of the height: on a screen 2000
    // high, the lowest 900.
    lowerPart.anchorMin = {0, 0};
    lowerPart.anchorMax = {1, 0.45f};
    // Header buttons are 150 wide and placed at -10, -170 and -330, so 10 remains between
    // neighbours.
    const auto headerButton = [](std::string name, std::string label, float x) {
        return ui::ButtonNode(
            std::move(name), ui::At(Alignment::MIDDLE_RIGHT, 150, 80, x, 0), std::move(label), ACTION);
    };
    // Fold and Unfold share the place at -10, and Clear and Destroy share the one at -170. The two
    // buttons of a pair cover each other unless one of them is hidden.
    Node window = ui::Screen("LogWindow",
        {
            ui::Panel("Window", lowerPart, Color::Rgb(0x000000, 0xC0),
                {
                    ui::Box("Header", ui::TopBand(100),
                        {
                            ui::Text("Build", ui::Stretch(20, 0, 620, 0), "", 30, platform::render::WHITE,
                                Alignment::MIDDLE_LEFT),
                            headerButton("Fold", "Fold", -10),
                            headerButton("Unfold", "Open", -10),
                            headerButton("Clear", "Clear", -170),
                            headerButton("MoveToTop", "Top", -330),
                            headerButton("Destroy", "Close", -170),
                        }),
                    ui::Box("Body", ui::Stretch(0, 0, 0, 100),
                        {
                            ui::ScrollColumn("Lines", ui::Stretch(10, 10, 10, 0), 6, {}),
                        }),
                }),
        },
        LOG_WINDOW_SORT_ORDER);
    window.Add<LogWindow>();
    return window;
}

Template DebugScene::OpenButton()
{
    // On the left edge between the tutorial figure's low and high places, whatever the screen's
    // height, so it never covers the figure or its bubble.
    platform::gui::RectSpec place = ui::At(Alignment::LOWER_LEFT, OPEN_BUTTON_SIZE, OPEN_BUTTON_SIZE, 10, 0);
    // Both anchors are the same point, so the button keeps its fixed size and only its place
    // follows the screen: 0.3 of a height of 2000 is 600 from the bottom.
    place.anchorMin = place.anchorMax = {0.0f, OPEN_BUTTON_ANCHOR_Y};
    // The order is 30999, one below the menu, so the menu is drawn over this button.
    Node node = ui::Screen("DebugOpener",
        {
            ui::ButtonNode("Open", place, "D", ACTION),
        },
        DEBUG_SORT_ORDER - 1);
    // LoadDebugScene looks for a child called "Open", so the button's name above has to stay the
    // same as the one searched for there.
    node.Add<LoadDebugScene>();
    return node;
}

void DebugScene::Register([[maybe_unused]] platform::engine::SceneManager& scenes)
{
#if !CLUB_PRODUCTION
    // The menu is built anew into the root object of the scene passed in, so two loads share no
    // nodes.
    scenes.RegisterScene(DebugManager::DEBUG_SCENE_NAME,
        [](platform::engine::Scene& scene) { DebugMenu().Build(scene.CreateRoot("DebugMenu")); });
#endif
}
