/*
 * Builds the node tree of a button that can show a spinner, and the spinner on its own for other
 * loading views. The label sits in a "Content" box with its own CanvasGroup, beside the "Loading"
 * spinner, so either can be shown without the other. FetchLoadingAndDismiss and LoadingButton go
 * on the button node itself, above both children.
 */
#include "ui/buttons/LoadingButtonNode.h"

#include "core/text/TextLocalizator.h"
#include "core/theme/Sizes.h"
#include "core/theme/ThemeSprites.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/Ui.h"
#include "platform/render/ShapePainter.h"
#include "platform/render/SpriteRegistry.h"
#include "ui/animation/RadialLoadingView.h"
#include "ui/buttons/LoadingButton.h"
#include "ui/loading/FetchLoadingAndDismiss.h"

namespace ui = platform::gui::ui;
using platform::engine::Node;

namespace {

constexpr const char* SPINNER_SPRITE = "loading_spinner";

// A faint ring with a bright head, so the turn shows.
void RegisterSpinner()
{
    auto& sprites = platform::render::SpriteRegistry::Shared();
    // Each spinner node built comes through here, so the check keeps the sprite to one
    // registration.
    if (sprites.Contains(SPINNER_SPRITE)) {
        return;
    }
    sprites.Register(SPINNER_SPRITE, [](platform::render::ShapePainter& p) {
        p.Ring(0.5f, 0.5f, 0.48f, 0.34f, Palette::SPINNER_TRACK);
        p.Ellipse(0.5f, 0.89f, 0.09f, 0.09f, Palette::WHITE);
    });
}

} // namespace

Node LoadingButtonNode(std::string name, const platform::gui::RectSpec& rect, std::string label,
    platform::render::Color color, bool localized)
{
    // A localized label may show a price in the currencies' pictures.
    if (localized) ThemeSprites::RegisterMissing();
    Node text = ui::Text("Text", ui::Stretch(10, 5, 10, 5), localized ? "" : label, Sizes::BUTTON_TEXT, Palette::WHITE);
    if (localized) text.Add<TextLocalizator>(LocalizationKey(label));
    // The child names are part of the contract: FetchLoadingAndDismiss looks for "Loading", so
    // renaming it here would leave the button without its spinner.
    Node node = ui::ButtonNode(std::move(name), rect, "", color,
        {
            ui::Box("Content", ui::Stretch(), {text}).Add<platform::gui::CanvasGroup>(),
            LoadingSpinnerNode("Loading", ui::Centered(Sizes::SPINNER, Sizes::SPINNER)),
        });
    node.Add<FetchLoadingAndDismiss>().Add<LoadingButton>();
    return node;
}

Node LoadingSpinnerNode(std::string name, const platform::gui::RectSpec& rect)
{
    // Registered before the picture below refers to the sprite by name.
    RegisterSpinner();
    Node spinner = ui::Picture(std::move(name), rect, SPINNER_SPRITE);
    spinner.Add<platform::gui::CanvasGroup>().Add<RadialLoadingView>();
    return spinner;
}
