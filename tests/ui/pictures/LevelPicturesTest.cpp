/*
 * Tests UI pictures that are driven by a number: a level shown as whole stars plus a partly filled
 * one, a picture picked by value range, a slider spread over several stars, and a picture drawn
 * leaning. The two level tests start with Level(), which builds a screen and wires a selector to
 * it. Most checks read component fields back, while the two screenshot tests run a frame first and
 * then judge the drawn pixels.
 */
#include "support/ScreenShot.h"
#include "support/UiFixture.h"

#include "core/theme/Palette.h"
#include "core/theme/ThemeSprites.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Node.h"
#include "platform/engine/Template.h"
#include "platform/gui/Image.h"
#include "platform/gui/LayoutRebuilder.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/Ui.h"
#include "ui/pictures/ImageByNumberSelector.h"
#include "ui/pictures/ImageByRangeConfigurator.h"
#include "ui/pictures/ImageShearable.h"
#include "ui/pictures/StarSlider.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

using platform::engine::GameObject;
using platform::engine::Instantiate;
using platform::engine::Node;
using platform::engine::Ref;
using platform::gui::Image;
namespace ui = platform::gui::ui;

namespace {

// Side of one star in layout units. Widths and offsets in Level() are built from it, so Level3 is
// 240 units wide and its last star starts at 160.
constexpr float STAR = 80.0f;

class LevelPicturesTest : public UiFixture {
protected:
    // Five level pictures of 0 to 4 stars in a row from the left, and the partly filled star.
    ImageByNumberSelector& Level()
    {
        ThemeSprites::RegisterMissing();
        screen = Instantiate(platform::engine::Template([](GameObject& root) {
            Node stars = ui::Box("Stars", ui::At(platform::gui::Alignment::MIDDLE_LEFT, 6 * STAR, STAR, 40));
            for (int level = 0; level < 5; ++level) {
                Node picture = ui::Box("Level" + std::to_string(level),
                    ui::At(platform::gui::Alignment::MIDDLE_LEFT, STAR * float(level), STAR));
                for (int s = 0; s < level; ++s) {
                    picture.Child(ui::Picture("Star" + std::to_string(s),
                        ui::At(platform::gui::Alignment::MIDDLE_LEFT, STAR, STAR, STAR * float(s)),
                        ThemeSprites::LEVEL_STAR));
                }
                stars.Child(picture);
            }
            stars.Child(ui::Box("Partial", ui::At(platform::gui::Alignment::MIDDLE_LEFT, STAR, STAR),
                {ui::Picture("Fill", ui::Stretch(), ThemeSprites::LEVEL_STAR)}));
            // Find() below looks up built objects, so the nodes are turned into objects before the
            // selector is added and wired to them.
            ui::Screen("Screen", {ui::Panel("Background", ui::Stretch(), Palette::WHITE), stars}).BuildInto(root);
            auto fill = root.Find("Stars/Partial/Fill")->GetComponent<Image>();
            // Horizontal filling makes fillAmount a share of the width: 0.4 shows 32 of the star's
            // 80 units.
            fill->fillMethod = Image::FillMethod::HORIZONTAL;
            auto& selector = root.Find("Stars")->AddComponent<ImageByNumberSelector>();
            // The index in levelImages is the number of whole stars in that picture. Shown()
            // returns this index, so another order here would break the expected picture numbers.
            for (int level = 0; level < 5; ++level)
                selector.levelImages.push_back(root.Find("Stars/Level" + std::to_string(level)));
            selector.finalFilledStarContent = root.Find("Stars/Partial");
            selector.finalFilledStarImage = fill;
        }));
        platform::gui::LayoutRebuilder::RebuildAll();
        return driver.Part<ImageByNumberSelector>("Screen/Stars");
    }

    // Returns the index of the active picture, or -1 when none is active. With two active it
    // records a failure, goes on and returns the later one.
    int Shown(const ImageByNumberSelector& selector)
    {
        int shown = -1;
        for (std::size_t i = 0; i < selector.levelImages.size(); ++i) {
            if (selector.levelImages[i]->ActiveSelf()) {
                EXPECT_EQ(shown, -1) << "one picture at most";
                shown = static_cast<int>(i);
            }
        }
        return shown;
    }

    Ref<GameObject> screen;
};

TEST_F(LevelPicturesTest, ALevelShowsItsWholeStarsAndThePartOfTheNext)
{
    auto& selector = Level();
    struct Case {
        float level;
        int picture;
        float fill;
    };
    // The expected values follow level / 25, the whole part as picture and the rest as fill: 60
    // gives 2.4, so picture 2 and fill 0.4. 130 gives 5.2, and as there is no picture 5, none is
    // shown while the fill is still 0.2. One selector serves the whole table, so a later case must
    // also hide the picture of the case before it.
    for (const Case c :
        {Case{60, 2, 0.4f}, Case{100, 4, 0.0f}, Case{120, 4, 0.8f}, Case{130, -1, 0.2f}, Case{0, 0, 0.0f}}) {
        SCOPED_TRACE(c.level);
        selector.SetLevel(c.level);
        EXPECT_EQ(Shown(selector), c.picture);
        EXPECT_NEAR(selector.finalFilledStarImage->fillAmount, c.fill, 1e-4f);
    }
}

TEST_F(LevelPicturesTest, ScreenshotOfLevelStarsWithAPartlyFilledLastStar)
{
    auto& selector = Level();
    selector.SetLevel(60);
    Frame();
    const auto shot = testsupport::ScreenShot::Take(driver, "level_stars.png");
    // Two whole stars, then the partial one right after them, filled 0.4 from the left.
    EXPECT_GT(shot.ShareNear("Screen/Stars/Level2/Star0", Palette::HARD_COIN, 60), 0.25f);
    EXPECT_GT(shot.ShareNear("Screen/Stars/Level2/Star1", Palette::HARD_COIN, 60), 0.25f);
    const auto whole = shot.Box("Screen/Stars/Level2");
    const auto partial = shot.Box("Screen/Stars/Partial");
    EXPECT_NEAR(partial.x0, whole.x1, 1);
    // Both boxes are one star in size, so their shares compare directly. A 0.4 fill must show some
    // colour, yet clearly less than a whole star; 0.7 leaves room because a star's area is not
    // spread evenly over its width.
    const float share = shot.ShareNear("Screen/Stars/Partial", Palette::HARD_COIN, 60);
    EXPECT_GT(share, 0.05f);
    EXPECT_LT(share, shot.ShareNear("Screen/Stars/Level2/Star0", Palette::HARD_COIN, 60) * 0.7f);
}

TEST_F(LevelPicturesTest, MoraleRangesPickThePictureOfTheClampedValue)
{
    auto object = Instantiate(Node("Morale").Add<Image>().Add<ImageByRangeConfigurator>());
    auto& configurator = *object->GetComponent<ImageByRangeConfigurator>();
    // Without ranges nothing changes.
    configurator.UpdateImage(10);
    configurator.playerMoralImage = object->GetComponent<Image>();
    configurator.rangeSprites = std::vector<RangeToSprite>{{0, 25, "low"}, {26, 50, "mid"}, {51, 100, "high"}};
    // Ranges include both ends, as 26 and 50 both give "mid". Values outside 0 to 100 take the
    // nearest end, so 130 counts as 100 and -5 as 0 instead of matching no range.
    for (const auto& [value, sprite] :
        std::vector<std::pair<int, std::string>>{{130, "high"}, {-5, "low"}, {26, "mid"}, {50, "mid"}}) {
        configurator.UpdateImage(value);
        EXPECT_EQ(configurator.playerMoralImage->sprite, sprite) << value;
    }
}

TEST_F(LevelPicturesTest, StarSliderFillsEachStarForItsShareAndAnimatesThemInTurn)
{
    auto object = Instantiate(
        Node("Slider", {Node("A").Add<Image>(), Node("B").Add<Image>(), Node("C").Add<Image>()}).Add<StarSlider>());
    auto& slider = *object->GetComponent<StarSlider>();
    for (const char* name : {"A", "B", "C"}) slider.starFills.push_back(object->Find(name)->GetComponent<Image>());
    slider.maxSliderValue = 100;
    // 100 over three stars gives 33 a star, without the fraction. 50 fills the first star, leaves
    // 50 - 33 = 17 for the second, about 0.52 of it, and nothing for the third.
    slider.SetSliderFillAmmount(50);
    EXPECT_FLOAT_EQ(slider.oneStarBoostAmmount, 33.0f);
    EXPECT_FLOAT_EQ(slider.starFills[0]->fillAmount, 1.0f);
    EXPECT_NEAR(slider.starFills[1]->fillAmount, 17.0f / 33.0f, 1e-5f);
    EXPECT_FLOAT_EQ(slider.starFills[2]->fillAmount, 0.0f);

    // 100 / 50 / 100 * 3 = 0.06 s a star.
    slider.AnimateFillAmmount(50);
    EXPECT_FLOAT_EQ(slider.starFills[0]->fillAmount, 0.0f);
    Frame();
    Advance(0.03);
    EXPECT_GT(slider.starFills[0]->fillAmount, 0.5f);
    EXPECT_FLOAT_EQ(slider.starFills[1]->fillAmount, 0.0f) << "the second waits for the first";
    // 0.2 s outlasts three stars of 0.06 s each, so the animation is over and must end at the same
    // amounts as the direct call.
    Advance(0.2);
    EXPECT_FLOAT_EQ(slider.starFills[0]->fillAmount, 1.0f);
    EXPECT_NEAR(slider.starFills[1]->fillAmount, 17.0f / 33.0f, 1e-5f);
    EXPECT_FLOAT_EQ(slider.starFills[2]->fillAmount, 0.0f);
}

} // namespace

TEST_F(LevelPicturesTest, AShearedPictureLeansItsTopRightAndItsBottomLeft)
{
    screen = Instantiate(platform::engine::Template([](GameObject& root) {
        ui::Screen("Screen",
            {ui::Panel("Background", ui::Stretch(), Palette::WHITE),
                ui::Box("Leaning", ui::At(platform::gui::Alignment::MIDDLE_CENTER, 400, 200))})
            .BuildInto(root);
        auto& picture = root.Find("Leaning")->AddComponent<ImageShearable>(std::string(), Palette::ACCEPT);
        picture.shearAmount = {40.0f, 0.0f};
    }));
    Frame();
    const auto shot = testsupport::ScreenShot::Take(driver, "sheared_picture.png");
    const auto box = shot.Box("Screen/Leaning");
    const auto& picture = shot.Picture();
    // The x span of the picture's colour on one row of pixels.
    const auto span = [&picture](int y) {
        // A row without the colour gives the picture's width and -1, which fails the checks below
        // instead of passing by chance.
        int from = picture.Width(), to = -1;
        for (int x = 0; x < picture.Width(); ++x) {
            const auto c = picture.At(x, y);
            if (std::abs(c.r - Palette::ACCEPT.r) + std::abs(c.g - Palette::ACCEPT.g)
                    + std::abs(c.b - Palette::ACCEPT.b)
                < 30) {
                from = std::min(from, x);
                to = std::max(to, x);
            }
        }
        return std::pair{from, to};
    };
    // 40 units are a tenth of the 400-unit width: the top leans right and the bottom left by that.
    const int shear = (box.x1 - box.x0) / 10;
    // y grows downwards, so y0 is the top. Rows one pixel inside the box keep clear of its blended
    // edges.
    const auto top = span(box.y0 + 1);
    const auto bottom = span(box.y1 - 1);
    const auto middle = span((box.y0 + box.y1) / 2);
    EXPECT_NEAR(top.first, box.x0 + shear, 2);
    EXPECT_NEAR(top.second, box.x1 + shear, 2);
    EXPECT_NEAR(bottom.first, box.x0 - shear, 2);
    EXPECT_NEAR(bottom.second, box.x1 - shear, 2);
    // Halfway down the lean is zero, so the left edge is that of the unsheared box.
    EXPECT_NEAR(middle.first, box.x0, 2);
}
