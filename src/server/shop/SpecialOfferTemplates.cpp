/*
 * Builds the special offer popup as a tree of nodes: picture, title and description measured from
 * the top, the rewards and the buy button from the bottom. The offer's texts and picture start
 * empty, because the tree holds no offer data. Node names are the leaves of the header's paths, so
 * a change of nesting here, or of the literal row name "Rewards", needs the same change in those
 * paths.
 */
#include "server/shop/SpecialOfferTemplates.h"

#include "core/assets/ImageLoader.h"
#include "core/theme/Palette.h"
#include "core/theme/Sizes.h"
#include "core/theme/ThemeSprites.h"
#include "market/economy/BaseEconomyItemController.h"
#include "platform/engine/Node.h"
#include "platform/engine/Template.h"
#include "platform/gui/Ui.h"
#include "server/shop/SpecialOfferPopupController.h"
#include "ui/buttons/LoadingButtonNode.h"
#include "ui/popups/PopupBehaviour.h"
#include "ui/popups/PopupTemplates.h"

using platform::engine::Node;
using platform::gui::Alignment;
namespace ui = platform::gui::ui;

namespace {

constexpr float REWARD_WIDTH = 150;
constexpr float REWARD_HEIGHT = 170;

// One reward: its currency's picture over its amount.
Node Reward(const char* path, const char* sprite)
{
    Node reward = ui::Box(ui::Leaf(path), ui::Size(REWARD_WIDTH, REWARD_HEIGHT),
        {
            ui::Panel("Background", ui::Stretch(), Palette::PAPER),
            ui::Picture("Icon", ui::At(Alignment::UPPER_CENTER, 90, 90, 0, -10), sprite),
            ui::Text("Amount", ui::BottomBand(60, 6), "", Sizes::LABEL_TEXT, Palette::INK),
        });
    reward.Add<BaseEconomyItemController>();
    // The box gets this size as its rectangle and again as its preferred size; both come from the
    // same constants so that they cannot drift apart.
    return ui::Preferred(std::move(reward), REWARD_WIDTH, REWARD_HEIGHT);
}

} // namespace

platform::engine::Template SpecialOfferTemplates::Popup()
{
    // Comes before the tree is built, since the rewards below name theme sprites.
    ThemeSprites::RegisterMissing();
    // From the top, the picture ends at 20 + 460 = 480, the title spans 500 to 580 and the
    // description 590 to 710. From the bottom, the button spans 60 to 160 and the rewards 200 to
    // 370. In a height of 1200 the rewards thus begin at 830, clear of the description. Five
    // rewards of 150 take 750 of the row's 840, which leaves 90 for gaps.
    Node popup = PopupTemplates::PopupFrame(POPUP, Sizes::POPUP_WIDTH, 1200,
        {
            ui::Picture(ui::Leaf(PICTURE), ui::TopBand(460, 20), "", Palette::PICTURE_BACKDROP).Add<ImageLoader>(),
            ui::Text(ui::Leaf(TITLE), ui::TopBand(80, 500), "", Sizes::POPUP_TITLE_TEXT, Palette::INK),
            ui::Text(ui::Leaf(DESCRIPTION), ui::TopBand(120, 590), "", Sizes::BODY_TEXT, Palette::INK),
            ui::Row("Rewards", ui::At(Alignment::LOWER_CENTER, 840, REWARD_HEIGHT, 0, 200), 12,
                {
                    Reward(HARD_COIN, ThemeSprites::HARD_COIN),
                    Reward(SOFT_COIN, ThemeSprites::SOFT_COIN),
                    Reward(INJURY, ThemeSprites::INJURY),
                    Reward(CONDITION, ThemeSprites::CONDITION),
                    Reward(MORALE, ThemeSprites::MORALE),
                }),
            LoadingButtonNode(ui::Leaf(BUY), ui::At(Alignment::LOWER_CENTER, 400, 100, 0, 60), ""),
        });
    popup.Add<PopupBehaviour>().Add<SpecialOfferPopupController>();
    return popup;
}
