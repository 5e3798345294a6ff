/*
 * Builds the ticker's node tree: a box with stacked text lines and the spawner that moves them.
 * The spawner collects its lines in child order, so the order in which they are added here is the
 * order in which they receive messages.
 */
#include "livematch/commentary/LiveCommentaryTemplates.h"

#include "core/sound/GameSounds.h"
#include "core/theme/Palette.h"
#include "core/theme/Sizes.h"
#include "livematch/commentary/LiveGenericMessageSpawner.h"
#include "platform/engine/Node.h"
#include "platform/engine/Template.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/RectSpec.h"
#include "platform/gui/Ui.h"

#include <string>

using platform::engine::Node;
using platform::engine::Template;
namespace ui = platform::gui::ui;

Template LiveCommentaryTemplates::Ticker()
{
    using Spawner = LiveGenericMessageSpawner;
    Node ticker = ui::Box(TICKER, ui::Stretch(40, 40, 40, 0));
    for (int i = 0; i < LINES; ++i) {
        platform::gui::RectSpec rect;
        // With a step of 0.25, Line0 sits at the initial anchors and Line3 0.75 below them.
        const float below = LINE_STEP * static_cast<float>(i);
        rect.anchorMin = {Spawner::INITIAL_ANCHOR_MIN.x, Spawner::INITIAL_ANCHOR_MIN.y - below};
        rect.anchorMax = {Spawner::INITIAL_ANCHOR_MAX.x, Spawner::INITIAL_ANCHOR_MAX.y - below};
        // No extra size, so the anchors alone set the line's area and moving them moves the whole
        // line.
        rect.sizeDelta = {0, 0};
        Node line = ui::Text(LINE_PREFIX + std::to_string(i), rect, "", Sizes::BODY_TEXT, Palette::LIGHT_INK);
        line.Add<platform::gui::CanvasGroup>([](platform::gui::CanvasGroup& group) { group.alpha = 0.0f; });
        ticker.Child(line);
    }
    ticker.Add<Spawner>([](Spawner& spawner) {
        // The rise must equal the spacing, so that each rise brings the next waiting line to the
        // starting place.
        spawner.verticalAnchorDeltaValue = LINE_STEP;
        spawner.animationDuration = RISE_SECONDS;
        spawner.matchTextSound = Sound{GameSounds::MATCH_TEXT};
    });
    return Template(ticker);
}
