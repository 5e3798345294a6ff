/*
 * Checks how a club's jersey or crest preview picks its pattern pictures and tints. The fixture
 * fills the shared game data with three jersey designs, two crest designs and an own club that
 * wears j2, j3 and c2, and the tests then read the picture address and the two tints back from the
 * preview's image loaders. Designs are chosen by id, by team, by a change event for the own club,
 * or through a player's origin. The last two tests set colours and designs directly and measure
 * the rendered pixels in a screenshot.
 */
#include "squad/clubimage/CustomizationColorPalette.h"
#include "support/ScreenShot.h"
#include "support/UiFixture.h"

#include "core/assets/ImageLoader.h"
#include "core/events/DataReceivedEvents.h"
#include "core/events/IGenericEventSystem.h"
#include "core/locator/Core.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Node.h"
#include "platform/engine/Template.h"
#include "platform/gui/Image.h"
#include "platform/gui/Ui.h"
#include "server/gamedata/GameData.h"
#include "squad/clubimage/BaseClubImagePreview.h"
#include "squad/clubimage/ClubImageTemplates.h"
#include "squad/clubimage/CrestPatternSprites.h"
#include "squad/clubimage/JerseyPatternSprites.h"
#include "squad/models/ClubImageCustomizationModel.h"
#include "squad/models/PlayerModel.h"
#include "squad/models/TeamModel.h"
#include "squad/utilities/PlayerCustomizationHelper.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

namespace ui = platform::gui::ui;
using Origin = PlayerModel::Origin;

// The two picture addresses are derived from the id, so a test can tell from an address which
// design was chosen: "j2" gives an address ending in "j2_primary.png".
std::shared_ptr<ClubImageCustomizationModel> Design(const std::string& id)
{
    auto design = std::make_shared<ClubImageCustomizationModel>();
    design->Id = id;
    design->PrimaryPatternImage = "http://127.0.0.1/" + id + "_primary.png";
    design->SecondaryPatternImage = "http://127.0.0.1/" + id + "_secondary.png";
    return design;
}

// Must build the same address as Design() does, since the tests compare the two as strings.
std::string PrimaryUrl(const std::string& id)
{
    return "http://127.0.0.1/" + id + "_primary.png";
}

class BaseClubImagePreviewTest : public UiFixture {
protected:
    // Each of the three kits has its own design and its own pair of colours, so a preview that
    // reads the wrong kit's fields shows up as a wrong address or tint. The base set-up comes
    // first because it provides the game data filled in here.
    void SetUp() override
    {
        UiFixture::SetUp();
        Core::GameData->ClubImageJerseyCustomizations
            = std::make_shared<std::vector<std::shared_ptr<ClubImageCustomizationModel>>>(
                std::vector{Design("j1"), Design("j2"), Design("j3")});
        Core::GameData->ClubImageCrestCustomizations
            = std::make_shared<std::vector<std::shared_ptr<ClubImageCustomizationModel>>>(
                std::vector{Design("c1"), Design("c2")});
        auto team = std::make_shared<TeamModel>();
        team->Id = "own";
        team->LocalJerseyCustomizationId = "j2";
        team->LocalJerseyPrimaryColor = CustomizationColor::RED;
        team->LocalJerseySecondaryColor = CustomizationColor::WHITE;
        team->AwayJerseyCustomizationId = "j3";
        team->AwayJerseyPrimaryColor = CustomizationColor::BLUE;
        team->AwayJerseySecondaryColor = CustomizationColor::YELLOW;
        team->CrestCustomizationId = "c2";
        team->CrestPrimaryColor = CustomizationColor::GREEN;
        team->CrestSecondaryColor = CustomizationColor::BLACK;
        Core::GameData->Team = team;
    }

    // Puts one preview on a screen of its own and runs a frame before handing it out, so that its
    // start-up work is done. The lookup goes through the new root, so several previews named
    // "Preview" can exist at once. The reference is valid only as long as the object is not
    // destroyed.
    BaseClubImagePreview& Preview(CustomizationItem item, bool listen = false)
    {
        auto root = platform::engine::Instantiate(platform::engine::Template(ui::Screen("Previews",
            {ClubImageTemplates::Preview(
                "Preview", ui::At(platform::gui::Alignment::MIDDLE_CENTER, 200, 200), item, listen)})));
        Frame();
        return *root->Find("Preview")->GetComponent<BaseClubImagePreview>();
    }

    // Reads the address held by the loader, so no picture has to arrive for a test to know which
    // design was chosen.
    static std::string Shown(const BaseClubImagePreview& p) { return p.primaryPatternImageLoader->Url(); }
    static platform::render::Color PrimaryTint(const BaseClubImagePreview& p)
    {
        return p.primaryPatternImageLoader->contentImage->color;
    }
    static platform::render::Color SecondaryTint(const BaseClubImagePreview& p)
    {
        return p.secondaryPatternImageLoader->contentImage->color;
    }
};

// Switching kinds changes two images: a jersey uses the shirt base with the topmost image switched
// off, and a crest uses its own base with the topmost image on.
TEST_F(BaseClubImagePreviewTest, TheBasePictureFollowsTheItemKind)
{
    BaseClubImagePreview& preview = Preview(CustomizationItem::LOCAL_JERSEY);
    EXPECT_EQ(preview.baseImage->sprite, ClubImageTemplates::BASE_SHIRT);
    EXPECT_FALSE(preview.topmostImage->GetGameObject().ActiveSelf());
    preview.OverrideCustomizationItem(CustomizationItem::CREST);
    EXPECT_EQ(preview.baseImage->sprite, ClubImageTemplates::BASE_CREST);
    EXPECT_EQ(preview.topmostImage->sprite, ClubImageTemplates::TOPMOST_CREST);
    EXPECT_TRUE(preview.topmostImage->GetGameObject().ActiveSelf());
    preview.OverrideCustomizationItem(CustomizationItem::UNDEFINED);
    EXPECT_EQ(preview.itemToCustomize, CustomizationItem::CREST) << "UNDEFINED overrides nothing";
}

TEST_F(BaseClubImagePreviewTest, ATeamIsDrawnInTheKitOfTheItemAndAnUnknownDesignFallsBackToTheFirst)
{
    const TeamModel& own = *Core::GameData->Team;
    // One row for each kit of the own club, with the address and both tints that the fixture gave
    // it.
    struct Case {
        CustomizationItem item;
        std::string url;
        CustomizationColor primary;
        CustomizationColor secondary;
    };
    for (const Case& c :
        {Case{CustomizationItem::LOCAL_JERSEY, PrimaryUrl("j2"), CustomizationColor::RED, CustomizationColor::WHITE},
            Case{
                CustomizationItem::AWAY_JERSEY, PrimaryUrl("j3"), CustomizationColor::BLUE, CustomizationColor::YELLOW},
            Case{CustomizationItem::CREST, PrimaryUrl("c2"), CustomizationColor::GREEN, CustomizationColor::BLACK}}) {
        // The preview is made for the local jersey in each round, so the away jersey and crest
        // rows also prove that the item passed to SetCustomizationByTeam wins over the one the
        // preview was built with.
        BaseClubImagePreview& preview = Preview(CustomizationItem::LOCAL_JERSEY);
        preview.SetCustomizationByTeam(own, c.item);
        EXPECT_EQ(Shown(preview), c.url) << int(c.item);
        EXPECT_EQ(PrimaryTint(preview), CustomizationColorPalette::GetColor(c.primary)) << int(c.item);
        EXPECT_EQ(SecondaryTint(preview), CustomizationColorPalette::GetColor(c.secondary)) << int(c.item);
    }
    // The id matches no design and the item is UNDEFINED, so the preview keeps its own kind,
    // CREST, and searches the crest list. The fallback is therefore c1 and not j1.
    BaseClubImagePreview& preview = Preview(CustomizationItem::CREST);
    preview.LoadCustomizationById(
        "gone", CustomizationColor::PINK, CustomizationColor::GREY, CustomizationItem::UNDEFINED);
    EXPECT_EQ(Shown(preview), PrimaryUrl("c1"));
}

TEST_F(BaseClubImagePreviewTest, AnUndefinedItemKeepsThePreviousDesignInBlack)
{
    BaseClubImagePreview& preview = Preview(CustomizationItem::UNDEFINED);
    // Gives the preview a design and a colour other than black first, so that the picture kept and
    // the colours changed below can be told apart.
    preview.LoadCustomizationById("c2", CustomizationColor::RED, CustomizationColor::RED, CustomizationItem::CREST);
    // The field is written directly because OverrideCustomizationItem ignores UNDEFINED. With
    // neither the preview nor the argument naming a kit, there are no club colours to take.
    preview.itemToCustomize = CustomizationItem::UNDEFINED;
    preview.SetCustomizationByTeam(*Core::GameData->Team, CustomizationItem::UNDEFINED);
    EXPECT_EQ(Shown(preview), PrimaryUrl("c2"));
    EXPECT_EQ(PrimaryTint(preview), CustomizationColorPalette::GetColor(CustomizationColor::BLACK));
    EXPECT_EQ(SecondaryTint(preview), CustomizationColorPalette::GetColor(CustomizationColor::BLACK));
}

TEST_F(BaseClubImagePreviewTest, AListeningPreviewFollowsTheOwnClubUntilSwitchedOff)
{
    BaseClubImagePreview& preview = Preview(CustomizationItem::LOCAL_JERSEY, true);
    EXPECT_EQ(Shown(preview), PrimaryUrl("j2")) << "drawn at once";
    // Changing the club alone does not redraw anything; the preview reads the club again when the
    // event is triggered.
    Core::GameData->Team->LocalJerseyCustomizationId = "j3";
    Core::events->Trigger(EventSystems::DataReceived::ClubImageCustomizationImageDataUpdated{});
    EXPECT_EQ(Shown(preview), PrimaryUrl("j3"));

    preview.SetListenCustomizationChanges(false);
    // The club moves on to j1, which differs from what is on show, so a preview still listening
    // would be caught by the check for j3.
    Core::GameData->Team->LocalJerseyCustomizationId = "j1";
    Core::events->Trigger(EventSystems::DataReceived::ClubImageCustomizationImageDataUpdated{});
    EXPECT_EQ(Shown(preview), PrimaryUrl("j3")) << "another club's preview does not follow the own club";

    // Destroyed while listening: a later event must not reach it.
    BaseClubImagePreview& gone = Preview(CustomizationItem::LOCAL_JERSEY, true);
    // The frame lets the destruction take effect before the event is sent, and the reference must
    // not be used after it. There is nothing left to compare, so the check is that the trigger
    // returns normally.
    platform::engine::Object::Destroy(gone.GetGameObject());
    Frame();
    Core::events->Trigger(EventSystems::DataReceived::ClubImageCustomizationImageDataUpdated{});
}

// The origin decides whose design is drawn. For SCOUTING and UNDEFINED the player's own pattern
// ids and colours count, even if a club is attached; for OTHER_CLUB the attached club counts; for
// CURRENT_CLUB and PROMISES it is the own club from the game data, even if another club is
// attached.
TEST_F(BaseClubImagePreviewTest, APlayersJerseyAndCrestComeFromItsOriginsClub)
{
    auto other = std::make_shared<TeamModel>();
    other->Id = "other";
    other->LocalJerseyCustomizationId = "j3";
    other->LocalJerseyPrimaryColor = CustomizationColor::PURPLE;
    other->CrestCustomizationId = "c1";
    other->CrestPrimaryColor = CustomizationColor::SKY_BLUE;
    // The addresses and colours are the expected results. Only primary colours are listed, because
    // the players and the other club set no secondary ones here.
    struct Case {
        Origin origin;
        std::shared_ptr<TeamModel> club;
        std::string jersey, crest;
        CustomizationColor jerseyColor, crestColor;
    };
    const std::vector<Case> cases{
        {Origin::SCOUTING, other, PrimaryUrl("j1"), PrimaryUrl("c2"), CustomizationColor::DARK_RED,
            CustomizationColor::GREY_BLUE},
        {Origin::UNDEFINED, nullptr, PrimaryUrl("j1"), PrimaryUrl("c2"), CustomizationColor::DARK_RED,
            CustomizationColor::GREY_BLUE},
        {Origin::OTHER_CLUB, other, PrimaryUrl("j3"), PrimaryUrl("c1"), CustomizationColor::PURPLE,
            CustomizationColor::SKY_BLUE},
        // Another club's player whose club is not known: the first designs, uncoloured.
        {Origin::OTHER_CLUB, nullptr, PrimaryUrl("j1"), PrimaryUrl("c1"), CustomizationColor::WHITE,
            CustomizationColor::WHITE},
        {Origin::CURRENT_CLUB, other, PrimaryUrl("j2"), PrimaryUrl("c2"), CustomizationColor::RED,
            CustomizationColor::GREEN},
        {Origin::PROMISES, nullptr, PrimaryUrl("j2"), PrimaryUrl("c2"), CustomizationColor::RED,
            CustomizationColor::GREEN},
    };
    // Each player carries the same personal designs, j1 and c2 in DARK_RED and GREY_BLUE, so the
    // differences between rounds come from the origin and the club alone.
    for (const Case& c : cases) {
        PlayerModel player;
        player.ServerOrigin = c.origin;
        player.SimplifiedTeam = c.club;
        player.jerseyPatternId = "j1";
        player.jerseyPrimaryColor = CustomizationColor::DARK_RED;
        player.crestPatternId = "c2";
        player.crestPrimaryColor = CustomizationColor::GREY_BLUE;
        // The jersey preview is an away one on purpose. The own club's away design is j3, yet the
        // rows for the own club expect j2, so the local jersey is drawn while the preview's item
        // kind stays AWAY_JERSEY.
        BaseClubImagePreview& jersey = Preview(CustomizationItem::AWAY_JERSEY);
        BaseClubImagePreview& crest = Preview(CustomizationItem::CREST);
        PlayerCustomizationHelper::LoadPlayerCustomizations(player, &jersey, &crest);
        const int origin = int(c.origin);
        EXPECT_EQ(jersey.itemToCustomize, CustomizationItem::AWAY_JERSEY) << origin;
        EXPECT_EQ(Shown(jersey), c.jersey) << origin;
        EXPECT_EQ(Shown(crest), c.crest) << origin;
        EXPECT_EQ(PrimaryTint(jersey), CustomizationColorPalette::GetColor(c.jerseyColor)) << origin;
        EXPECT_EQ(PrimaryTint(crest), CustomizationColorPalette::GetColor(c.crestColor)) << origin;
        // Either preview may be absent.
        PlayerCustomizationHelper::LoadPlayerCustomizations(player, nullptr, &crest);
        PlayerCustomizationHelper::LoadPlayerCustomizations(player, &jersey, nullptr);
    }
}

TEST_F(BaseClubImagePreviewTest, EachOfTheSixteenColoursTintsAJerseyAndACrest)
{
    platform::engine::Node screen = ui::Screen("Palette", {});
    for (int i = 0; i < 16; ++i) {
        // Four pairs to a row, with the crest 110 below its jersey. For i = 5 the column is 1 and
        // the row is 1, which gives x = 150 and y = -250, and the crest goes to -360.
        const float x = float(20 + (i % 4) * 130);
        const float y = float(-20 - (i / 4) * 230);
        screen.Child(ClubImageTemplates::Preview("Jersey" + std::to_string(i),
            ui::At(platform::gui::Alignment::UPPER_LEFT, 100, 100, x, y), CustomizationItem::LOCAL_JERSEY));
        screen.Child(ClubImageTemplates::Preview("Crest" + std::to_string(i),
            ui::At(platform::gui::Alignment::UPPER_LEFT, 100, 100, x, y - 110), CustomizationItem::CREST));
    }
    auto root = platform::engine::Instantiate(platform::engine::Template(std::move(screen)));
    Frame();
    for (int i = 0; i < 16; ++i) {
        const auto color = CustomizationColor(i);
        // The second colour is the one after, so that every pair differs.
        const auto trim = CustomizationColor((i + 1) % 16);
        for (const std::string kind : {"Jersey", "Crest"}) {
            // No design is passed, only colours, so the tints must be applied even when there is
            // no pattern to load.
            root->Find(kind + std::to_string(i))
                ->GetComponent<BaseClubImagePreview>()
                ->SetClubImageCustomizationModel(nullptr, color, trim);
        }
    }
    // The new tints have to be drawn before the screenshot is taken.
    Frame();
    const auto shot = testsupport::ScreenShot::Take(driver, "club_image_palette.png");
    for (int i = 0; i < 16; ++i) {
        const auto color = CustomizationColorPalette::GetColor(CustomizationColor(i));
        for (const std::string kind : {"Jersey", "Crest"}) {
            const std::string path = "Palette/" + kind + std::to_string(i);
            // Over a tenth of the primary image must come out in its colour, and the preview as a
            // whole must show at least two colours, so one flat patch would not pass.
            EXPECT_GT(shot.ShareNear(path + "/Primary", color), 0.1f) << path;
            EXPECT_GE(shot.Colours(path), 2) << path;
        }
    }
}

// Our own designs' pattern pictures are drawn, not fetched: each jersey and crest preview wears its
// pattern in the second colour over the first.
TEST_F(BaseClubImagePreviewTest, OurOwnDesignsWearTheirDrawnPatterns)
{
    // The two function pointers turn a design number into the name of its drawn picture, which
    // lets the jersey and crest designs share the loops below.
    struct Kind {
        std::string name;
        CustomizationItem item;
        std::string (*primary)(int, bool);
        std::string (*secondary)(int, bool);
        int designs;
    };
    const std::vector<Kind> kinds{
        {"Jersey", CustomizationItem::LOCAL_JERSEY, JerseyPatternSprites::PrimaryName,
            JerseyPatternSprites::SecondaryName, JerseyPatternSprites::DESIGNS},
        {"Crest", CustomizationItem::CREST, CrestPatternSprites::PrimaryName, CrestPatternSprites::SecondaryName,
            CrestPatternSprites::DESIGNS},
    };
    // The pictures must really resolve in this test, as both the log and the pixels are checked,
    // so the interactor is in the scene before any design is set.
    platform::engine::GameObject::Create("Interactor")->AddComponent<ImageInteractor>();
    platform::engine::Node screen = ui::Screen("Designs", {});
    // The slot runs on across both kinds, so the crests continue the grid where the jerseys stop.
    // Three go in a row: slot 4 lands at x = 190 and y = -190.
    int slot = 0;
    for (const Kind& kind : kinds) {
        // Design numbers start at 1 and include the last one, and they also form the node names
        // that are looked up later.
        for (int n = 1; n <= kind.designs; ++n, ++slot) {
            const float x = float(20 + (slot % 3) * 170);
            const float y = float(-20 - (slot / 3) * 170);
            screen.Child(ClubImageTemplates::Preview(kind.name + std::to_string(n),
                ui::At(platform::gui::Alignment::UPPER_LEFT, 150, 150, x, y), kind.item));
        }
    }
    auto root = platform::engine::Instantiate(platform::engine::Template(std::move(screen)));
    Frame();
    // Capturing starts after the empty previews are built and ends after the frame that follows
    // the new designs, so the log holds only what setting and drawing them wrote. GoogleTest
    // allows one such capture at a time, and it has to be ended by GetCapturedStderr.
    testing::internal::CaptureStderr();
    for (const Kind& kind : kinds) {
        for (int n = 1; n <= kind.designs; ++n) {
            auto design = std::make_shared<ClubImageCustomizationModel>();
            design->Id = kind.name + std::to_string(n);
            design->PrimaryPatternImage = kind.primary(n, false);
            design->SecondaryPatternImage = kind.secondary(n, false);
            root->Find(kind.name + std::to_string(n))
                ->GetComponent<BaseClubImagePreview>()
                ->SetClubImageCustomizationModel(design, CustomizationColor::RED, CustomizationColor::WHITE);
        }
    }
    Frame();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(log.find("Could not load image"), std::string::npos) << log;
    const auto shot = testsupport::ScreenShot::Take(driver, "club_design_patterns.png");
    const auto red = CustomizationColorPalette::GetColor(CustomizationColor::RED);
    const auto white = CustomizationColorPalette::GetColor(CustomizationColor::WHITE);
    for (const Kind& kind : kinds) {
        for (int n = 1; n <= kind.designs; ++n) {
            const std::string path = "Designs/" + kind.name + std::to_string(n);
            // Checks the sprite by name as well as by pixels, so a picture from another design
            // cannot pass just because it also contains white.
            const auto secondary = root->Find(kind.name + std::to_string(n))
                                       ->GetComponent<BaseClubImagePreview>()
                                       ->secondaryPatternImageLoader->GetContentImage();
            EXPECT_EQ(secondary->sprite, kind.secondary(n, false));
            // The limits differ because the secondary pattern may be small: more than 1% of its
            // area has to be white, while more than 20% of the primary's area has to be red.
            EXPECT_GT(shot.ShareNear(path + "/" + BaseClubImagePreview::SECONDARY_PATTERN, white, 0), 0.01f) << path;
            EXPECT_GT(shot.ShareNear(path + "/" + BaseClubImagePreview::PRIMARY_PATTERN, red, 0), 0.2f) << path;
        }
    }
}

} // namespace
