/*
 * Drives the player card and the fold-out name editor through taps and typing, in a window put
 * together from their templates. The editor splits the stored name into two inputs beside the
 * player's number, allows accepting only for a valid change, and sends that change to the fake
 * server. Its panel folds when the server agrees or the user cancels, and stays open on a refusal.
 * The card fills whichever parts it has each time it is given a player, so a changed model or flag
 * needs another SetPlayerModel call.
 */
#include "../players/PlayersSceneFixture.h"

#include "support/FakeResponse.h"
#include "support/ScreenDriver.h"
#include "support/ScreenShot.h"

#include "core/locator/Core.h"
#include "core/text/LocalizationManager.h"
#include "core/theme/Palette.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Node.h"
#include "platform/engine/Template.h"
#include "platform/gui/EventSystem.h"
#include "platform/gui/InputField.h"
#include "platform/gui/Label.h"
#include "platform/gui/LayoutRebuilder.h"
#include "platform/gui/Screen.h"
#include "platform/gui/Ui.h"
#include "server/playercard/BasePlayerController.h"
#include "server/playercard/PlayerCardTemplates.h"
#include "server/playercard/PlayerNameEditorComponent.h"
#include "server/playerdetails/PlayerDetailsTemplates.h"
#include "server/signing/BasePlayerPurchaseConfirmationController.h"
#include "server/signing/SigningTemplates.h"
#include "ui/backkey/HardwareBackButtonBehavior.h"
#include "ui/folding/PushingComponent.h"
#include "ui/popups/PopupManager.h"
#include "ui/popups/PopupTemplates.h"
#include "ui/toast/ToastController.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using testsupport::FakeResponse;
using Editor = PlayerNameEditorComponent;
using Cards = PlayerCardTemplates;
using Position = PlayerModel::PlayerPosition;
namespace ui = platform::gui::ui;

// A window with a player card over the fold-out name editor, as the player details show them.
class PlayerCardTest : public PlayersSceneFixture {
protected:
    void SetUp() override
    {
        PlayersSceneFixture::SetUp();
        // A shared pointer to the team's own player, so what is set here changes the loaded game
        // data as well.
        player = Core::GameData->Team->Players.front();
        // Stored as surname, comma, first name, without a space. The editor sends the two joined
        // with a comma and a space.
        player->Name = "Brennock,Ada";
        player->Dorsal = 7;
        player->Age = 24;
        player->Quality = 70;
        player->Positions = {Position::DC, Position::DMC};
        // Both prices are set, and the card and its purchase confirmation are expected to show the
        // hard-coin one.
        player->HardCoinPrice = 3;
        player->SoftCoinPrice = 1.5f;
        window = platform::engine::Instantiate(ui::Screen("Window",
            {
                ui::Panel("Background", ui::Stretch(), Palette::PAPER),
                Cards::Card("Card", ui::TopBand(260, 60)),
                ui::Box("EditorHost", ui::TopBand(Cards::EDITOR_UNFOLDED_HEIGHT, 360)),
            }));
        platform::engine::Instantiate(Cards::NameEditor(), window->Find("EditorHost"));
        // Gives the new components some frames before the editor receives its player.
        app.Advance(0.2);
        Editing().SetPlayerModel(player);
        platform::gui::LayoutRebuilder::RebuildAll();
    }

    Editor& Editing() { return driver.Part<Editor>(Path(Cards::EDITOR)); }
    PushingComponent& Panel() { return driver.Part<PushingComponent>(Path("")); }
    // An empty part gives the editor's root without a trailing slash, which is where the folding
    // component sits.
    static std::string Path(const std::string& part)
    {
        return std::string("Window/EditorHost/") + Cards::NAME_EDITOR + (part.empty() ? "" : "/" + part);
    }
    static std::string Input(const char* input) { return Path(std::string(Cards::EDITOR) + "/" + input); }
    bool AcceptActive() { return driver.Interactable(Input(Editor::ACCEPT_BUTTON)); }
    std::string Value(const char* input) { return driver.Part<platform::gui::InputField>(Input(input)).Text(); }

    void Unfold()
    {
        driver.Tap(Path(Cards::EDIT_BUTTON));
        // Waits for the unfolding to end, so that the inputs can be tapped where they finally lie.
        app.Advance(0.5);
    }

    // Empties the input and types `text` in it.
    void Retype(const char* input, const std::string& text)
    {
        // The tap puts the focus on this input, because Backspace names no target.
        driver.Tap(Input(input));
        while (!Value(input).empty()) driver.Backspace();
        // Empty text leaves the input empty, which is itself a case under test.
        if (!text.empty()) driver.Type(Input(input), text);
        app.Advance(0.1);
    }

    std::vector<nlohmann::json> Sent()
    {
        std::vector<nlohmann::json> sent;
        for (const auto& r : server.Requests()) {
            // A body that is not valid JSON makes parse throw, which fails the test.
            if (r.Param("req") == "player_update_name_and_dorsal") sent.push_back(nlohmann::json::parse(r.body));
        }
        return sent;
    }

    std::shared_ptr<PlayerModel> player;
    platform::engine::Ref<platform::engine::GameObject> window;
};

TEST_F(PlayerCardTest, TheEditorOpensOnTheStoredNameAndAcceptsOnlyARealChange)
{
    Unfold();
    EXPECT_FALSE(Panel().isFolded);
    EXPECT_EQ(Value(Editor::NAME_INPUT), "Ada");
    EXPECT_EQ(Value(Editor::SURNAME_INPUT), "Brennock");
    EXPECT_EQ(Value(Editor::DORSAL_INPUT), "7");
    EXPECT_TRUE(driver.Visible(Input(Editor::FREE_COST)));
    EXPECT_FALSE(driver.Visible(Input(Editor::CHANGE_COST)));
    EXPECT_FALSE(AcceptActive());

    // The steps build on each other, since each changes one input and leaves the rest. Number 9
    // differs from the stored 7 and can be accepted; 7 again is no change, and an empty number or
    // a blank surname is not valid. By the last step number and surname are back as stored, so
    // Adele alone makes the change.
    const struct {
        const char* input;
        std::string text;
        bool active;
    } steps[] = {
        {Editor::DORSAL_INPUT, "9", true},
        {Editor::DORSAL_INPUT, "7", false}, // the stored number again
        {Editor::DORSAL_INPUT, "", false},
        {Editor::DORSAL_INPUT, "7", false},
        {Editor::SURNAME_INPUT, "   ", false}, // blank
        {Editor::SURNAME_INPUT, "Brennock", false},
        {Editor::NAME_INPUT, "Adele", true},
    };
    for (const auto& step : steps) {
        Retype(step.input, step.text);
        EXPECT_EQ(AcceptActive(), step.active) << step.input << " '" << step.text << "'";
    }
    // Letters do not go into the number.
    Retype(Editor::DORSAL_INPUT, "1x2");
    // The x is dropped and the digits on both sides of it stay. This 12 and the Adele typed before
    // make up the request below.
    EXPECT_EQ(Value(Editor::DORSAL_INPUT), "12");
    testsupport::ScreenShot::Take(driver, "player_name_editor_unfolded.png");

    server.Answer("player_update_name_and_dorsal",
        FakeResponse::Json(R"({"id": "p1", "uid": "u-p1", "name": "Brennock, Adele", "dorsal": 12})"));
    driver.Tap(Input(Editor::ACCEPT_BUTTON));
    // The panel folds by itself once the change is accepted, so this also waits for the answer.
    ASSERT_TRUE(PumpUntil([this] { return Panel().isFolded; }));
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["name"], "Brennock, Adele");
    EXPECT_EQ(sent[0]["dorsal"], 12);
    // The player's id is read from the request's parameters, while the new name and number are in
    // its JSON body.
    EXPECT_EQ(server.Requests().back().Param("id"), "p1");
}

TEST_F(PlayerCardTest, ARefusedChangeKeepsTheEditsUsableAndSaysSo)
{
    server.Answer("player_update_name_and_dorsal",
        FakeResponse::Json(R"({"error": {"error_code": 400, "error_string": "Name not allowed"}})"));
    Unfold();
    Retype(Editor::NAME_INPUT, "Adele");
    driver.Tap(Input(Editor::ACCEPT_BUTTON));
    // Checked before any pumping, while the answer has not yet been handled.
    EXPECT_FALSE(driver.Interactable(Input(Editor::NAME_INPUT))) << "locked while waiting";
    ASSERT_TRUE(PumpUntil([this] { return driver.Interactable(Input(Editor::NAME_INPUT)); }));
    // The user sees a general text, not the server's own "Name not allowed".
    EXPECT_EQ(Toast(), "There has been an error. Please, try again");
    EXPECT_EQ(Value(Editor::NAME_INPUT), "Adele");
    // Adele still differs from the stored Ada, so the same change can be sent again without
    // retyping.
    EXPECT_TRUE(AcceptActive());
    EXPECT_FALSE(Panel().isFolded);
    EXPECT_EQ(player->Name, "Brennock,Ada") << "the player changes only with the server's answer";
}

TEST_F(PlayerCardTest, CancelPutsTheStoredValuesBackAndFolds)
{
    Unfold();
    // Two inputs are changed, so that restoring only one of them would show.
    Retype(Editor::SURNAME_INPUT, "Zell");
    Retype(Editor::DORSAL_INPUT, "33");
    driver.Tap(Input(Editor::CANCEL_BUTTON));
    app.Advance(0.5);
    EXPECT_TRUE(Panel().isFolded);
    EXPECT_EQ(Value(Editor::SURNAME_INPUT), "Brennock");
    EXPECT_EQ(Value(Editor::DORSAL_INPUT), "7");
    // Cancelling is settled on the device, with no request to the server.
    EXPECT_TRUE(Sent().empty());
}

TEST_F(PlayerCardTest, TheCardFillsEachOfItsParts)
{
    // A club whose id is not that of the user's team, so its name is shortened on the card.
    auto club = std::make_shared<TeamModel>();
    club->Id = "club-9";
    club->Name = "Athletic Featherstone United";
    player->SimplifiedTeam = club;
    auto& card = driver.Part<BasePlayerController>("Window/Card");
    card.SetPlayerModel(player);
    EXPECT_EQ(driver.Text("Window/Card/Name"), "Brennock,Ada");
    EXPECT_EQ(driver.Text("Window/Card/Age"), "Age: 24");
    // The first ten characters, counting the space, are kept and followed by three dots.
    EXPECT_EQ(driver.Text("Window/Card/TeamName"), "Athletic F...");
    EXPECT_TRUE(driver.Visible("Window/Card/Positions/DC"));
    // The player has DC and DMC only, so the mark for any other position has to be hidden.
    EXPECT_FALSE(driver.Visible("Window/Card/Positions/ST"));
    // Level3 is the mark expected for the quality of 70 set in SetUp.
    EXPECT_TRUE(driver.Get("Window/Card/Quality/Level3").ActiveSelf());
    EXPECT_THAT(driver.Text("Window/Card/Value"), testing::HasSubstr("hardcoin"));
    testsupport::ScreenShot::Take(driver, "player_card.png");

    // The user's own club is named whole.
    club->Id = Core::GameData->Team->Id;
    // The name is changed on the loaded team, while `club` keeps its old one. The text below
    // therefore shows that for the user's own club the card takes the team's name, and takes it
    // uncut.
    Core::GameData->Team->Name = "A Very Long Club Name Indeed";
    // Read when the card is filled, so it takes effect with the next call. "Brennock,Ada" then
    // becomes the initial, a dot and the surname.
    card.showShortName = true;
    card.SetPlayerModel(player);
    EXPECT_EQ(driver.Text("Window/Card/TeamName"), "A Very Long Club Name Indeed");
    EXPECT_EQ(driver.Text("Window/Card/Name"), "A. Brennock");

    driver.Tap("Window/Card");
    // Leaves time for the details popup to open after the tap on the card.
    app.Advance(1.0);
    EXPECT_TRUE(driver.Exists(PlayerDetailsTemplates::DETAILS_POPUP));

    // A card that sells the player puts him and his price on its purchase confirmation.
    platform::engine::Node sold = Cards::Card("Sold", ui::TopBand(260, 400));
    // The confirmation is added to the template before it is instantiated, so it exists by the
    // time the card gets its player.
    sold.Child(SigningTemplates::Confirmation(
        BasePlayerController::PURCHASE_CONFIRMATION, ui::BottomBand(190, 0), "market_signing_question", "Sign?")
                   .Add<BasePlayerPurchaseConfirmationController>());
    platform::engine::Instantiate(sold, window);
    app.Advance(0.2);
    driver.Part<BasePlayerController>("Window/Sold").SetPlayerModel(player);
    EXPECT_THAT(driver.Text(std::string("Window/Sold/") + BasePlayerController::PURCHASE_CONFIRMATION + "/"
                    + SigningTemplates::ACCEPT + "/Content/Text"),
        testing::HasSubstr("hardcoin"));

    // A card without parts only keeps the player.
    auto& bare = window->CreateChild("Bare").AddComponent<BasePlayerController>();
    bare.SetPlayerModel(player);
    // Compares the pointers: the card holds the same model, not a copy.
    EXPECT_EQ(bare.playerModel, player);
}

} // namespace
