/*
 * Follows a label's text while its localizator combines a translated template with a price. Make
 * puts both components on one object; after that, a text loaded into Core::localizationManager
 * redraws the label, and so does SetPrice while a manager exists. The localizator keeps its price
 * between redraws, so a change of language needs no second SetPrice. Culture and manager are set
 * up anew for each test.
 */
#include "support/CoreFixture.h"

#include "core/economy/EconomyItem.h"
#include "core/locator/Core.h"
#include "core/text/LocalizationManager.h"
#include "core/text/TextLocalizator.h"
#include "platform/device/DeviceCulture.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Label.h"
#include "platform/text/Culture.h"

#include <cmath>
#include <gtest/gtest.h>

using platform::engine::GameObject;
using platform::gui::Label;

namespace {

// These tags end in the space that parts icon from number, so an expected price is simply tag plus
// number.
const std::string H = "<sprite name=\"hardcoin\"> ";
const std::string S = "<sprite name=\"softcoin\"> ";
const std::string I = "<sprite name=\"injury\"> ";
const std::string C = "<sprite name=\"condition\"> ";
const std::string M = "<sprite name=\"morale\"> ";
// Stands between two prices, never before the first or after the last.
const std::string GAP = "     ";

class TextLocalizatorTest : public CoreFixture {
protected:
    void SetUp() override
    {
        CoreFixture::SetUp();
        // The culture fixes the decimal point, so 1.5 reads "1.50" whatever the machine's own
        // settings are.
        platform::device::DeviceCulture::SetCurrent(platform::text::Culture::Create("en-US").Value());
        Core::localizationManager = std::make_shared<LocalizationManager>();
    }

    void TearDown() override
    {
        for (auto& object : objects) {
            // A test may have destroyed its object already, which leaves the reference empty.
            if (object) {
                platform::engine::Object::Destroy(*object);
            }
        }
        // The frame lets the destruction take effect while the core is still there; the base
        // TearDown has to come after it.
        app.RunFrame(1.0F / 60.0F);
        CoreFixture::TearDown();
    }

    // A label of the given kind with a localizator next to it.
    TextLocalizator& Make(const std::string& key, bool rich = true)
    {
        auto object = GameObject::Create("Label");
        auto& label = object->AddComponent<Label>();
        // Set before the localizator is added, so that its first drawing already finds the right
        // kind of label.
        label.richText = rich;
        // A plain pointer, good for as long as the object lives. A test that destroys an object
        // must not ask for its text afterwards.
        labels.push_back(&label);
        objects.push_back(object);
        return object->AddComponent<TextLocalizator>(LocalizationKey(key));
    }

    std::string Text(std::size_t index = 0) const { return labels.at(index)->Text(); }

    platform::engine::Application app;
    std::vector<platform::engine::Ref<GameObject>> objects;
    std::vector<Label*> labels;
};

TEST_F(TextLocalizatorTest, ALabelBuiltBeforeTheFileRedrawsWhenItArrives)
{
    Make("generic_error");
    Make("generic_error", false);
    EXPECT_EQ(Text(0), "");
    Core::localizationManager->LoadStrings(R"({"generic_error": "Fehler"})");
    EXPECT_EQ(Text(0), "Fehler");
    EXPECT_EQ(Text(1), "Fehler");
    // The new table lacks the key, so the label goes back to empty and does not keep "Fehler" or
    // show the key.
    Core::localizationManager->LoadStrings(R"({"other": "x"})");
    EXPECT_EQ(Text(0), "");
}

TEST_F(TextLocalizatorTest, PriceTexts)
{
    // A hard or soft price of 0 is shown and -1 leaves it out, while the three consumables are
    // left out at 0 as well. The soft amount counts in millions: 1.5 gives "1.50 M", and 0.25 is
    // below one, so it is shown as 0.25 x 1000, "250 K". NaN leaves the soft price out.
    const struct {
        int hard;
        float soft;
        int injuries, conditions, morales;
        std::string expected;
    } cases[] = {
        {5, -1, -1, -1, -1, H + "5"},
        {0, -1, -1, -1, -1, H + "0"},
        {-1, -1, 0, 0, 0, ""},
        {10, 1.5F, 2, -1, -1, H + "10" + GAP + S + "1.50 M" + GAP + I + "2"},
        {-1, 0.0F, -1, -1, -1, S + "0 K"},
        {-1, 0.25F, -1, 3, 1, S + "250 K" + GAP + C + "3" + GAP + M + "1"},
        {1234567, std::nanf(""), -1, -1, -1, H + "1234567"},
    };
    // One localizator serves all the cases, so they also show that a call replaces the whole
    // earlier price, including slots it leaves out.
    auto& localizator = Make("");
    for (const auto& c : cases) {
        localizator.SetPrice(c.hard, c.soft, c.injuries, c.conditions, c.morales);
        EXPECT_EQ(Text(), c.expected) << c.hard << " " << c.soft;
    }
}

TEST_F(TextLocalizatorTest, OneCurrencyFillsItsOwnSlot)
{
    // Whole-number slots cut the fraction and do not round: 3.9 gives 3 and 12.7 gives 12. Half a
    // condition item is thus cut to 0 and disappears. An item outside the enum gives an empty
    // text.
    const struct {
        EconomyItem item;
        float amount;
        std::string expected;
    } cases[] = {
        {EconomyItem::CONSUMIBLE_MORALE, 3.9F, M + "3"},
        {EconomyItem::HARD_COIN, 12.7F, H + "12"},
        {EconomyItem::SOFT_COIN, 2.5F, S + "2.50 M"},
        {EconomyItem::CONSUMIBLE_INJURY, 1.0F, I + "1"},
        {EconomyItem::CONSUMIBLE_CONDITION, 0.5F, ""},
        {static_cast<EconomyItem>(9), 4.0F, ""},
    };
    auto& localizator = Make("");
    for (const auto& c : cases) {
        localizator.SetPrice(c.item, c.amount);
        EXPECT_EQ(Text(), c.expected) << static_cast<int>(c.item);
    }
}

TEST_F(TextLocalizatorTest, APriceInsideATemplateFollowsTheLanguage)
{
    Core::localizationManager->LoadStrings(R"({"costs": "Costs {0}"})");
    auto& localizator = Make("costs");
    // Rounds the amount to whole millions, so 1.5 becomes "2 M" where it would otherwise be "1.50
    // M". It is set before SetPrice because that call draws the text.
    localizator.HideFloatingPoint = true;
    localizator.SetPrice(-1, 1.5F, -1, -1, -1);
    EXPECT_EQ(Text(), "Costs " + S + "2 M");
    Core::localizationManager->LoadStrings(R"({"costs": "Kostet {0}!"})");
    EXPECT_EQ(Text(), "Kostet " + S + "2 M!");
}

TEST_F(TextLocalizatorTest, AMalformedTemplateIsShownAsItIs)
{
    // The slot is never closed, so formatting fails; the template is shown raw and the price is
    // left out.
    Core::localizationManager->LoadStrings(R"({"costs": "Costs {0"})");
    Make("costs").SetPrice(5, -1, -1, -1, -1);
    EXPECT_EQ(Text(), "Costs {0");
}

TEST_F(TextLocalizatorTest, APriceSetBeforeTheManagerExistsIsDrawnByTheNextRefresh)
{
    Core::localizationManager.reset();
    auto& localizator = Make("");
    // With no manager the price is stored but not drawn.
    localizator.SetPrice(5, -1, -1, -1, -1);
    EXPECT_EQ(Text(), "");
    Core::localizationManager = std::make_shared<LocalizationManager>();
    // Even an empty object is announced as an update, and that makes the label draw the stored 5.
    Core::localizationManager->LoadStrings("{}");
    EXPECT_EQ(Text(), H + "5");
}

TEST_F(TextLocalizatorTest, APlainLabelNeverShowsAPrice)
{
    Core::localizationManager->LoadStrings(R"({"costs": "Costs"})");
    Make("costs", false).SetPrice(5, -1, -1, -1, -1);
    EXPECT_EQ(Text(), "Costs");
}

TEST_F(TextLocalizatorTest, ADestroyedLabelNoLongerListens)
{
    int changes = 0;
    auto& localizator = Make("generic_error");
    localizator.OnLocalizationChange.push_back([&changes] { ++changes; });
    Core::localizationManager->LoadStrings("{}");
    EXPECT_EQ(changes, 1);
    platform::engine::Object::Destroy(*objects[0]);
    // The object stops listening once this frame has run; the load after it must leave the count
    // at 1.
    app.RunFrame(1.0F / 60.0F);
    Core::localizationManager->LoadStrings("{}");
    EXPECT_EQ(changes, 1);
}

} // namespace
