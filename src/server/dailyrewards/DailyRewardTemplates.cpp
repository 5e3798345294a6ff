/*
 * Builds the node tree of the daily rewards popup in code: a list of day cells beside a progress
 * bar, inside the shared popup frame. Mostly structure, places and names are laid down here;
 * amounts and day numbers start as empty texts and are filled in at run time by the components
 * added to the nodes. RewardQuantityDisplay and SingleRewardController find their parts through
 * the same name constants, so a node must keep the name its constant gives or the lookup misses
 * it.
 */
#include "server/dailyrewards/DailyRewardTemplates.h"

#include "core/economy/EconomyItem.h"
#include "core/text/TextLocalizator.h"
#include "core/theme/Palette.h"
#include "core/theme/Sizes.h"
#include "core/theme/ThemeSprites.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Node.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/Image.h"
#include "platform/gui/Label.h"
#include "platform/gui/RectSpec.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/Ui.h"
#include "server/dailyrewards/DailyRewardPopupController.h"
#include "server/dailyrewards/RandomRewardButton.h"
#include "server/dailyrewards/RewardQuantityDisplay.h"
#include "server/dailyrewards/SingleRewardController.h"
#include "ui/popups/PopupBehaviour.h"
#include "ui/popups/PopupTemplates.h"

#include <utility>

namespace ui = platform::gui::ui;
using platform::engine::GameObject;
using platform::engine::Node;
using platform::engine::Template;
using platform::gui::Alignment;
using platform::gui::RectSpec;

namespace {

constexpr float WINDOW_HEIGHT = 1560;

// With the default sizeDelta the rectangle takes exactly the area between its anchors; a negative
// value makes it smaller than that area.
RectSpec Anchored(platform::math::Vec2 min, platform::math::Vec2 max, platform::math::Vec2 sizeDelta = {})
{
    RectSpec spec;
    spec.anchorMin = min;
    spec.anchorMax = max;
    spec.sizeDelta = sizeDelta;
    return spec;
}

// The pictures all lie on the same spot, and so do the two amount texts.
// RewardQuantityDisplay::SetReward later leaves one text and the picture of the reward's currency
// active, so the overlap is not seen.
Node RewardDisplay(const char* name, float x)
{
    Node display = ui::Box(name, ui::At(Alignment::MIDDLE_LEFT, 200, 150, x, 0),
        {ui::Panel(DailyRewardTemplates::BACKGROUND, ui::Stretch(), Palette::PAPER)});
    for (const auto& [kind, sprite] : DailyRewardTemplates::KINDS) {
        display.Child(ui::Picture(sprite, ui::At(Alignment::UPPER_CENTER, 80, 80, 0, -8), sprite));
    }
    display.Child(ui::Text(DailyRewardTemplates::AMOUNT, ui::BottomBand(56, 4), "", Sizes::LABEL_TEXT, Palette::INK)
                      .Add<TextLocalizator>());
    display.Child(
        ui::Text(DailyRewardTemplates::AMOUNT_GREY, ui::BottomBand(56, 4), "", Sizes::LABEL_TEXT, Palette::SLATE)
            .Add<TextLocalizator>());
    display.Add<RewardQuantityDisplay>();
    return display;
}

// Cells share the list's height equally and run from the top down, as y grows upwards. Index 0
// spans y 6/7 to 1 and is named Day1; index 6 spans 0 to 1/7 and is named Day7.
Node DayCell(int index)
{
    // The cast to float matters: dividing the integers would give 0 for each index below 7, and
    // the cells would collapse.
    const float top = 1.0f - float(index) / DailyRewardPopupController::DAYS;
    const float bottom = 1.0f - float(index + 1) / DailyRewardPopupController::DAYS;
    Node boxes = ui::Row(DailyRewardTemplates::BOXES, ui::At(Alignment::MIDDLE_RIGHT, 360, 130, -16, 0), 12, {});
    for (int i = 0; i < DailyRewardTemplates::BOX_COUNT; ++i) {
        Node box = ui::Preferred(
            ui::ButtonNode(DailyRewardTemplates::BOX, ui::Size(110, 130), "?", Palette::MYSTERY_BOX), 110, 130);
        // RandomRewardButton fades the box through this CanvasGroup, which it looks up on its own
        // object in Awake.
        box.Add<platform::gui::CanvasGroup>().Add<RandomRewardButton>(
            [](RandomRewardButton& b) { b.textGreyColor = Palette::SLATE; });
        boxes.Child(std::move(box));
    }
    // The height is 12 less than the cell's share of the list, which leaves a gap between
    // neighbouring days.
    Node day = ui::Box(DailyRewardTemplates::Day(index + 1), Anchored({0, bottom}, {1, top}, {0, -12}),
        {
            ui::Panel(DailyRewardTemplates::CONTAINER, ui::Stretch(), Palette::ROW),
            ui::Text(DailyRewardTemplates::DAY_LABEL, ui::At(Alignment::MIDDLE_LEFT, 150, 80, 16, 0), "",
                Sizes::BODY_TEXT, Palette::INK, Alignment::MIDDLE_LEFT),
            RewardDisplay(DailyRewardTemplates::KNOWN, 170),
            RewardDisplay(DailyRewardTemplates::RANDOM, 390),
            boxes,
        });
    day.Add<SingleRewardController>([](SingleRewardController& c) {
        c.currentRewardBackgroundColor = Palette::DAILY_TODAY;
        c.dayEnumerationKey = "daily_reward_day";
    });
    return day;
}

} // namespace

std::string DailyRewardTemplates::Day(int number)
{
    return "Day" + std::to_string(number);
}

Template DailyRewardTemplates::Popup()
{
    ThemeSprites::RegisterMissing();
    Node days = ui::Box(ui::Leaf(DAYS), ui::Stretch(110, 50, 40, 190), {});
    for (int i = 0; i < DailyRewardPopupController::DAYS; ++i) days.Child(DayCell(i));
    // The bar's fill has both anchors at y 0, so it starts with no height until its anchors are
    // moved.
    Node popup = PopupTemplates::PopupFrame(DAILY_REWARDS_POPUP, Sizes::POPUP_WIDTH, WINDOW_HEIGHT,
        {
            ui::Text(ui::Leaf(TITLE), ui::TopBand(Sizes::TITLE_BAND, 40), "Daily rewards", Sizes::POPUP_TITLE_TEXT,
                Palette::INK)
                .Add<TextLocalizator>(LocalizationKey("daily_rewards_title")),
            // Upside down, so the fill grows from the first day downwards.
            ui::Panel(ui::Leaf(BAR), ui::Stretch(40, 56, Sizes::POPUP_WIDTH - 80, 196), Palette::SPINNER_TRACK,
                {ui::Panel(ui::Leaf(BAR_FILL), Anchored({0, 0}, {1, 0}), Palette::HARD_COIN)})
                .Do([](GameObject& bar) {
                    if (auto rect = bar.GetComponent<platform::gui::RectTransform>()) rect->SetLocalScale({1, -1});
                }),
            days,
        });
    // The popup can't be cancelled at first. SingleRewardController::EnableDismissing lifts this
    // once a box has been opened and its animation has ended.
    popup.Add<PopupBehaviour>([](PopupBehaviour& p) { p.cancelable = false; });
    popup.Add<DailyRewardPopupController>();
    return popup;
}
