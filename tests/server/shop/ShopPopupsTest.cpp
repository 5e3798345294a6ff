/*
 * Opens the in-app shop popup and the rate-the-app popup in a UI fixture and checks them as a
 * player would, by reading texts, tapping parts and taking screenshots. In the shop tests, rewards
 * and badges come from the shop model and prices from the store behind PurchaseManager, so the
 * popup can be seen before and after the store has answered. The rate tests replace the popup's
 * URL opener with a recorder, so the store page and the feedback mail are checked as plain
 * strings. Both fixtures use Advance to let popups open and close before anything is looked up.
 */
#include "support/ScreenShot.h"
#include "support/UiFixture.h"

#include "core/locator/Core.h"
#include "core/settings/ConfigurationImpl.h"
#include "core/settings/Preferences.h"
#include "core/theme/Palette.h"
#include "market/shop/ShopModel.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/services/StoreService.h"
#include "server/gamedata/GameData.h"
#include "server/market/EconomyBalancePrompts.h"
#include "server/shop/PurchaseManager.h"
#include "server/shop/RateAppPopupController.h"
#include "server/shop/ShopTemplates.h"
#include "squad/models/ManagerModel.h"
#include "squad/models/TeamModel.h"
#include "ui/popups/PopupManager.h"
#include "ui/popups/PopupTemplates.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// Replaces the two settings the rate popup reads and inherits the rest. Its address passes the
// check for a plain address, so it appears as the recipient in the mail test.
class MailSettings : public ConfigurationImpl {
public:
    std::string feedback = "help@club.example.test";
    std::string GetFeedbackEmail() override { return feedback; }
    std::string GetStorePageUrl() override { return "https://store.example.test/app/club"; }
};

// The player's side of the shop popups: the store layer in the test's data folder, the shop of
// four coin packs, the English texts.
class ShopPopupsTest : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        LoadEnglish();
        auto shop = std::make_shared<ShopModel>();
        // The columns are SKU, reward, best deal and most popular. The two badges sit on different
        // packs, coins_3 and coins_2, so a mix-up between them would show.
        const std::vector<std::tuple<const char*, float, bool, bool>> packs = {{"coins_1", 100, false, false},
            {"coins_2", 550, false, true}, {"coins_3", 1200, true, false}, {"coins_4", 2500, false, false}};
        for (const auto& [sku, reward, best, popular] : packs) {
            auto& pack = shop->HardCoinItems.emplace_back();
            pack.Id = std::string("pack_") + sku;
            pack.GooglePlaySku = sku;
            pack.Reward = reward;
            pack.BestDeal = best;
            pack.MostPopular = popular;
        }
        Core::GameData->Shop = shop;
        // The manager is shared with Core but left uninitialized. Each test decides first how the
        // store behaves and then calls Initialize.
        purchaser = std::make_shared<PurchaseManager>();
        for (const auto& [sku, price] :
            {std::pair{"coins_1", "0,99 €"}, {"coins_2", "4,99 €"}, {"coins_3", "9,99 €"}, {"coins_4", "19,99 €"}}) {
            purchaser->Store().SetProduct(sku, price);
        }
        Core::purchaseManager = purchaser;
    }

    static std::string Part(std::string_view path)
    {
        return testsupport::PartPath({ShopTemplates::IN_APP_POPUP, path});
    }
    // Counts rows from 0. Without a path it gives the row itself, otherwise a part inside that
    // row, such as its price button.
    static std::string Row(std::size_t index, std::string_view path = "")
    {
        const std::string row = Part(ShopTemplates::RowPath(index));
        return path.empty() ? row : testsupport::PartPath({row, path});
    }

    std::shared_ptr<PurchaseManager> purchaser;
};

// The rewards do not depend on the store, so they show while the prices are still empty and the
// price buttons cannot be pressed.
TEST_F(ShopPopupsTest, AStoreThatNeverAnswersLeavesThePopupConnectingWithItsCloseButtonWorking)
{
    purchaser->Store().SetInitializeAnswers(false);
    purchaser->Initialize();
    Core::popupManager->ShowInAppPurchasableItems(false);
    Advance(1.0);
    EXPECT_TRUE(driver.Visible(Part(ShopTemplates::LOADING)));
    EXPECT_EQ(driver.Text(Part(ShopTemplates::LOADING)), "Connecting to the store...");
    EXPECT_EQ(driver.Text(Row(0, ShopTemplates::ROW_REWARD)), "100");
    EXPECT_EQ(driver.Text(Row(0, ShopTemplates::ROW_PRICE_TEXT)), "");
    EXPECT_FALSE(driver.Interactable(Row(0, ShopTemplates::ROW_PRICE)));
    // Rows beyond the shop's packs keep their template content.
    EXPECT_EQ(driver.Text(Row(5, ShopTemplates::ROW_REWARD)), "");
    // A much longer wait changes nothing: connecting has no time limit that would hide the message
    // or close the popup.
    Advance(30.0);
    EXPECT_TRUE(driver.Visible(Part(ShopTemplates::LOADING)));

    // Closing must work without the store, or the player would be stuck here. The popup has to be
    // gone altogether, not merely hidden.
    driver.Tap(Part("Window/Close"));
    Advance(1.0);
    EXPECT_FALSE(driver.Exists(ShopTemplates::IN_APP_POPUP));
}

// The prices are compared as one list, so a price that lands in the wrong row fails as well as a
// missing one.
TEST_F(ShopPopupsTest, ThePricesAndBadgesComeInWhenTheStoreAnswers)
{
    purchaser->Initialize();
    Core::popupManager->ShowInAppPurchasableItems(true);
    Advance(1.0);
    EXPECT_FALSE(driver.Visible(Part(ShopTemplates::LOADING)));
    const std::vector<std::string> prices
        = {driver.Text(Row(0, ShopTemplates::ROW_PRICE_TEXT)), driver.Text(Row(1, ShopTemplates::ROW_PRICE_TEXT)),
            driver.Text(Row(2, ShopTemplates::ROW_PRICE_TEXT)), driver.Text(Row(3, ShopTemplates::ROW_PRICE_TEXT))};
    EXPECT_THAT(prices, ElementsAre("0,99 €", "4,99 €", "9,99 €", "19,99 €"));
    EXPECT_TRUE(driver.Visible(Row(2, ShopTemplates::ROW_BEST_DEAL)));
    EXPECT_FALSE(driver.Visible(Row(1, ShopTemplates::ROW_BEST_DEAL)));
    EXPECT_TRUE(driver.Visible(Row(1, ShopTemplates::ROW_MOST_POPULAR)));

    // Visible reports the state of an object, not whether something is drawn over it. The picture
    // covers that: each price button must be uncovered, its row inside the screen, and more than
    // half of the button close to the accept colour.
    const auto shot = testsupport::ScreenShot::Take(driver, "shop_in_app_popup.png");
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_TRUE(shot.Uncovered(Row(i, ShopTemplates::ROW_PRICE)));
        EXPECT_TRUE(shot.InsideScreen(Row(i)));
        EXPECT_GT(shot.ShareNear(Row(i, ShopTemplates::ROW_PRICE), Palette::ACCEPT), 0.5f) << "the price button";
    }
    // The shop has four packs: the template's other rows show no empty button.
    EXPECT_FALSE(driver.Visible(Row(4)));
    EXPECT_FALSE(driver.Visible(Row(5)));
}

TEST_F(ShopPopupsTest, AcceptingTheNotEnoughTokensPromptOpensTheRealMoneyPacks)
{
    purchaser->Initialize();
    EconomyBalancePrompts prompts;
    prompts.ShowHardCoinConfirmation();
    Advance(1.0);
    // The prompt alone must not open the shop; that happens on accepting.
    EXPECT_FALSE(driver.Exists(ShopTemplates::IN_APP_POPUP));
    driver.Tap(testsupport::PartPath({PopupTemplates::CONFIRMATION_POPUP, PopupTemplates::ACCEPT}));
    Advance(1.0);
    // Stops the test if the popup is missing, since reading a row of it would make no sense then.
    // The last pack's price shows that the rows were filled as well.
    ASSERT_TRUE(driver.Exists(ShopTemplates::IN_APP_POPUP));
    EXPECT_EQ(driver.Text(Row(3, ShopTemplates::ROW_PRICE_TEXT)), "19,99 €");
}

class RateAppPopupTest : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        LoadEnglish();
        settings = std::make_shared<MailSettings>();
        Core::configuration = settings;
        // The configuration is replaced before the popup is shown, and the popup must have opened
        // before its controller can be fetched below.
        Core::popupManager->ShowRateAppPopup();
        Advance(1.0);
        auto& popup = driver.Get(ShopTemplates::RATE_APP_POPUP);
        popup.GetComponent<RateAppPopupController>()->openUrl = [this](std::string_view url) {
            // The URL arrives as a view, so it is copied into a string that stays valid after the
            // call.
            opened.emplace_back(url);
            return platform::Result<>::Success();
        };
    }

    static std::string Part(std::string_view path)
    {
        return testsupport::PartPath({ShopTemplates::RATE_APP_POPUP, path});
    }

    std::shared_ptr<MailSettings> settings;
    std::vector<std::string> opened;
};

// One tap does two things: it stores the mark that the player has rated and opens the page.
// ElementsAre also rules out a second URL.
TEST_F(RateAppPopupTest, RatingRemembersItAndOpensTheStorePage)
{
    const auto shot = testsupport::ScreenShot::Take(driver, "rate_app_popup.png");
    EXPECT_TRUE(shot.Uncovered(Part(ShopTemplates::RATE_BUTTON)));
    EXPECT_GT(shot.ShareNear(Part(ShopTemplates::RATE_BUTTON), Palette::ACCEPT), 0.5f);
    EXPECT_EQ(driver.Text(Part(ShopTemplates::RATE_QUESTION)), "Are you enjoying the game?");
    driver.Tap(Part(ShopTemplates::RATE_BUTTON));
    EXPECT_EQ(Core::preferences->Get(Preferences::PrefKey::USER_ALREADY_RATED), "1");
    EXPECT_THAT(opened, ElementsAre("https://store.example.test/app/club"));
}

TEST_F(RateAppPopupTest, FeedbackOpensAMailToTheConfiguredAddressWithTheFormEncodedBody)
{
    // The ids are set after the popup has opened and still reach the mail, so the body is built at
    // the tap. The space and the ampersand in them test the encoding: "mgr 7" becomes mgr+7 and
    // "team&8" becomes team%268.
    Core::GameData->Manager = std::make_shared<ManagerModel>();
    Core::GameData->Manager->Id = "mgr 7";
    Core::GameData->Team = std::make_shared<TeamModel>();
    Core::GameData->Team->Id = "team&8";
    driver.Tap(Part(ShopTemplates::NOT_REALLY_BUTTON));
    Advance(0.5);
    EXPECT_FALSE(driver.Visible(Part(ShopTemplates::RATE_CONTAINER)));
    ASSERT_TRUE(driver.Visible(Part(ShopTemplates::FEEDBACK_BUTTON)));
    testsupport::ScreenShot::Take(driver, "rate_app_feedback.png");
    driver.Tap(Part(ShopTemplates::FEEDBACK_BUTTON));
    ASSERT_EQ(opened.size(), 1U);
    const std::string& url = opened.front();
    // The comparison ends after the encoded "OS: ", because what follows depends on the machine.
    // The ids after it are looked for separately.
    EXPECT_TRUE(url.starts_with("mailto:help@club.example.test?subject=%5BPitchora%5D+User+Feedback&body="
                                "Write+your+feedback+here%3A%0A%0A%0A%0A%0A----+Useful+Information+----%0AOS%3A+"))
        << url;
    EXPECT_THAT(url, HasSubstr("%0AUser+ID%3A+mgr+7%0ATeam+ID%3A+team%268"));
}

// Both functions are static, so they are called directly without tapping through the popup.
TEST_F(RateAppPopupTest, AnAddressThatIsNotPlainLeavesTheRecipientEmptyAndIdsAreDashesWithoutData)
{
    // In a mailto URL, ? and & start further fields, so the third address would add a bcc and the
    // fourth a body of its own. Such addresses, and those with a space or no @, give
    // "mailto:?subject=": the mail still opens, with the recipient left for the player to fill in.
    const struct {
        const char* address;
        const char* recipient;
    } cases[] = {
        {"", ""},
        {"help@club.example.test", "help@club.example.test"},
        {"a@b.test?bcc=all@x.test", ""},
        {"a@b.test&body=x", ""},
        {"no-at-sign", ""},
        {"a b@c.test", ""},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(RateAppPopupController::BuildFeedbackMailUrl(c.address, "x")
                        .starts_with(std::string("mailto:") + c.recipient + "?subject="))
            << c.address;
    }
    // Either model may be missing when the mail is written, and a dash then stands in for its id.
    Core::GameData->Manager = nullptr;
    Core::GameData->Team = nullptr;
    EXPECT_THAT(RateAppPopupController::BuildEmailBody(), testing::EndsWith("\nUser ID: -\nTeam ID: -"));
}

} // namespace
