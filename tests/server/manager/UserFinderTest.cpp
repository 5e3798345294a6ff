/*
 * Drives the user finder through taps and typed text against a test server, and checks its rows,
 * titles, buttons and requests. Opening a finder fetches the followed managers into a set shared
 * through Core::GameData, and later finders and blank searches list from that set without asking
 * again. Searches and follow taps add requests to the server's running total, so the tests wait
 * for the total first and for the visible rows after it. The last test goes through the real
 * manager popup and on to a club's popup.
 */
#include "../api/ApiTestFixture.h"

#include "core/settings/Preferences.h"
#include "core/text/LocalizationManager.h"
#include "platform/engine/Node.h"
#include "platform/engine/Template.h"
#include "platform/gui/Button.h"
#include "platform/gui/EventSystem.h"
#include "platform/gui/InputField.h"
#include "platform/gui/Label.h"
#include "platform/gui/Screen.h"
#include "platform/gui/Ui.h"
#include "server/gamedata/GameData.h"
#include "server/manager/FollowingUsers.h"
#include "server/manager/ManagerPopupTemplates.h"
#include "server/manager/UserDisplayingPopupController.h"
#include "server/manager/UserFinder.h"
#include "server/manager/UserSearchTableRowData.h"
#include "server/manager/UserSearchTableRowView.h"
#include "server/manager/UserSearchTemplates.h"
#include "server/teampopup/TeamPopupTemplates.h"
#include "squad/models/ManagerModel.h"
#include "squad/models/TeamModel.h"
#include "support/FakeResponse.h"
#include "support/InitialDownload.h"
#include "support/ScreenDriver.h"
#include "ui/backkey/HardwareBackButtonBehavior.h"
#include "ui/popups/PopupManager.h"
#include "ui/popups/PopupTemplates.h"
#include "ui/tables/TableView.h"
#include "ui/toast/ToastController.h"

#include <gmock/gmock.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using platform::engine::GameObject;
using platform::engine::Node;
using platform::engine::Ref;
using platform::gui::Label;
using ::testing::ElementsAre;
using testsupport::FakeResponse;
namespace ui = platform::gui::ui;

// A popup that records what its user rows told it.
class RecordingPopup : public UserDisplayingPopupController {
public:
    // The callbacks share one list and prefix their entries with what happened, so a test can
    // check the order across all three kinds.
    void OnUserRowClick(const std::shared_ptr<TeamModel>& team) override { heard.push_back("row " + team->Name); }
    void OnFollowUser(const std::shared_ptr<TeamModel>& team) override { heard.push_back("follow " + team->Name); }
    void OnUnfollowUser(const std::shared_ptr<TeamModel>& team) override { heard.push_back("unfollow " + team->Name); }

    std::vector<std::string> heard;
};

std::string Shown(const Ref<Label>& label)
{
    return label ? label->Text() : "<none>";
}

// True only for an object that exists and whose parents are active too; an empty Ref counts as not
// active.
bool Active(const Ref<GameObject>& object)
{
    return object && object->ActiveInHierarchy();
}

// Takes the components, such as labels and buttons, and asks the object they sit on. A
// Ref<GameObject> still goes to the plain function above, which is preferred over a template on an
// equal match.
template <class T>
bool Active(const Ref<T>& part)
{
    return part && part->GetGameObject().ActiveInHierarchy();
}

// Sets up a scene with input, back button, popups and a toast, and loads a club whose manager is
// "mgr-hv". That manager is the user's own and is left out of lists; a test that needs another own
// manager calls LoadClub again before it opens a finder.
class UserFinderTest : public ApiTestFixture {
protected:
    void SetUp() override
    {
        ApiTestFixture::SetUp();
        Core::preferences->Set(Preferences::PrefKey::OAUTH_TOKEN, "token-1");
        platform::gui::Screen::SetSize({1080, 1920});
        auto scene = GameObject::Create("Main");
        scene->AddComponent<platform::gui::EventSystem>();
        scene->AddComponent<HardwareBackButtonBehavior>();
        scene->AddComponent<PopupManager>();
        platform::engine::Instantiate(PopupTemplates::Toast());
        LoadClub("mgr-hv");
    }

    void LoadClub(const std::string& managerId)
    {
        ASSERT_TRUE(testsupport::InitialDownload().ManagerId(managerId).Load(app));
    }

    // Sets the text in one go and taps the search button, so the search starts the way a user
    // starts it.
    void Search(const UserFinder& finder, const std::string& text)
    {
        finder.inputFieldComponent->SetText(text);
        driver.Tap(*finder.searchButton);
    }

    // Puts a finder of the given type into a bare popup whose controller records the row
    // callbacks. The popup is remembered in popupObject, so Popup() refers to the one opened last.
    Ref<UserFinder> Open(UserSearchType type = UserSearchType::DEFAULT)
    {
        Node popup = ui::Screen("TestPopup", {UserSearchTemplates::Finder(ui::Stretch(), type)});
        popup.Add<RecordingPopup>();
        auto made = platform::engine::Instantiate(popup);
        popupObject = made;
        return made ? made->Find("UserFinder")->GetComponent<UserFinder>() : Ref<UserFinder>();
    }

    // Needs an earlier Open, since it dereferences popupObject without a check.
    RecordingPopup& Popup() { return *popupObject->GetComponent<RecordingPopup>(); }

    // Gives the table's current row views in order. A view of another type becomes a null entry
    // and is not dropped, so the count stays right and callers check a row before using it.
    static std::vector<UserSearchTableRowView*> Rows(const UserFinder& finder)
    {
        std::vector<UserSearchTableRowView*> rows;
        for (const auto& view : finder.usersTable->RowViews()) {
            rows.push_back(dynamic_cast<UserSearchTableRowView*>(view.Get()));
        }
        return rows;
    }

    static std::vector<std::string> Names(const UserFinder& finder)
    {
        std::vector<std::string> names;
        for (auto* row : Rows(finder)) names.push_back(row ? Shown(row->managerName) : "<no view>");
        return names;
    }

    // The request has arrived and the screen shows what `done` waits for; a few frames more when
    // nothing is awaited.
    bool Settled(std::size_t requests, const std::function<bool()>& done = {})
    {
        // The number is the total since the test began, not the number of new requests: a first
        // fetch and one search make 2.
        if (!server.WaitForRequests(requests)) return false;
        // With nothing to wait for, the condition is never true, so PumpUntil runs to its limit of
        // 30; its result is dropped and true returned. That gives an unwanted request time to show
        // up before a test counts.
        return done ? PumpUntil(done) : (PumpUntil([] { return false; }, 30), true);
    }

    static bool Lists(const UserFinder& finder, std::size_t rows) { return Rows(finder).size() == rows; }

    testsupport::ScreenDriver driver{app};
    Ref<GameObject> popupObject;
};

TEST_F(UserFinderTest, FirstOpeningFetchesTheFollowedManagersOnceAndNeverListsTheOwnClub)
{
    // "mgr-wf" is one of the two managers the server sends as followed, so the set must hold 2
    // while the list shows 1.
    LoadClub("mgr-wf");
    auto finder = Open();
    ASSERT_TRUE(finder);
    // Checked right after opening, before the answer has been waited for.
    EXPECT_TRUE(Active(finder->usersTableLoading));
    ASSERT_TRUE(Settled(1, [&] { return Lists(*finder, 1); }));
    EXPECT_EQ(server.Requests().back().Param("req"), "following_users");

    EXPECT_EQ(Core::GameData->followingUsers->GetFollowingCount(), 2) << "the set holds what the server sent";
    EXPECT_THAT(Names(*finder), ElementsAre("Tamsin Loe")) << "the user's own manager is left out";
    EXPECT_EQ(Shown(finder->usersTableTitle), "Managers you follow");
    EXPECT_FALSE(Active(finder->usersTableLoading));
    EXPECT_FALSE(Active(finder->noUsersFoundText));

    // The total is already 1 here, so Settled(1) mainly runs the extra frames in which a second
    // fetch would become visible.
    auto second = Open();
    Settled(1);
    EXPECT_EQ(server.Requests().size(), 1u) << "a finder opened while the set is filled asks nothing";
    EXPECT_THAT(Names(*second), ElementsAre("Tamsin Loe"));
}

TEST_F(UserFinderTest, SearchShowsTheResultRowsAndBlanksShowTheFollowedListWithoutARequest)
{
    auto finder = Open();
    ASSERT_TRUE(Settled(1, [&] { return Lists(*finder, 2); }));

    // Three spaces count as blank: the title stays that of the followed list and the total stays
    // at 1.
    Search(*finder, "   ");
    Settled(1);
    EXPECT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(Shown(finder->usersTableTitle), "Managers you follow");

    Search(*finder, "Corrow beck");
    // The title changes with the tap, before the results are there.
    EXPECT_EQ(Shown(finder->usersTableTitle), "Search results");
    // The followed list has two rows as well, so the count alone would be met by the old rows; the
    // first name shows that the results have replaced them.
    ASSERT_TRUE(Settled(2, [&] { return Lists(*finder, 2) && Names(*finder)[0] == "Ansel Brack"; }));
    EXPECT_EQ(server.Requests().back().Param("search"), "Corrow beck");
    EXPECT_THAT(Names(*finder), ElementsAre("Ansel Brack", "Norrowmead FC")) << "own club out, nameless by club name";

    const auto rows = Rows(*finder);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(Shown(rows[0]->managerId), "ID: mgr-cb");
    EXPECT_EQ(Shown(rows[0]->teamName), "Corrowbeck Town");
    EXPECT_EQ(Shown(rows[0]->teamQuallityText), "66.75%");
    EXPECT_EQ(rows[0]->managerPictureUrl, "https://pictures.example.test/ansel.png");
    EXPECT_TRUE(Active(rows[0]->followButton));
    // The second row's club has no manager, so there is no id to show and nobody to follow or
    // unfollow: both buttons are hidden.
    EXPECT_FALSE(Active(rows[1]->managerId)) << "a club without a manager";
    EXPECT_FALSE(Active(rows[1]->followButton));
    EXPECT_FALSE(Active(rows[1]->unfollowButton));
    EXPECT_EQ(rows[1]->managerPictureUrl, "");
}

TEST_F(UserFinderTest, NoResultShowsTheNoUsersTextAndAFailureTheFollowedListWithAToast)
{
    Core::localizationManager = std::make_shared<LocalizationManager>();
    // The failure toast takes its text from this key, so the string is loaded before the search
    // fails.
    Core::localizationManager->LoadStrings(R"({"generic_error": "There has been an error. Please, try again"})");
    auto finder = Open();
    ASSERT_TRUE(Settled(1, [&] { return Lists(*finder, 2); }));

    server.Answer("search_user", FakeResponse::Json("[]"));
    Search(*finder, "Nobody");
    // Two followed rows are listed before the search, so reaching zero shows that the empty answer
    // has been taken in.
    ASSERT_TRUE(Settled(2, [&] { return Lists(*finder, 0); }));
    EXPECT_TRUE(Names(*finder).empty());
    EXPECT_TRUE(Active(finder->noUsersFoundText));

    server.Answer("search_user", FakeResponse::ApiError(17, "search unavailable"));
    // The field still holds "Nobody", so a tap alone repeats the search, this time with the error
    // as its answer.
    driver.Tap(*finder->searchButton);
    ASSERT_TRUE(Settled(3, [&] { return Lists(*finder, 2); }));
    EXPECT_EQ(Shown(finder->usersTableTitle), "Managers you follow");
    // The second followed manager has no name, so the row shows the club's name in its place.
    EXPECT_THAT(Names(*finder), ElementsAre("Tamsin Loe", "Wrenford Athletic"));
    // The user sees the general text and not the server's "search unavailable".
    EXPECT_EQ(Shown(Core::toastController->toastMessageText), "There has been an error. Please, try again");
}

TEST_F(UserFinderTest, TypedCharactersPassTheConfiguredExpressionOneByOne)
{
    auto finder = Open();
    // The characters #, & and = are dropped one at a time while the rest, including the accented
    // letter, is kept, so "Ana#Ló&pez=1" ends up as "AnaLópez1".
    driver.Type(*finder, UserSearchTemplates::INPUT, "Ana#Ló&pez=1");
    EXPECT_EQ(finder->inputFieldComponent->Text(), "AnaLópez1");
}

TEST_F(UserFinderTest, FollowingChangesTheSetAtOnceAndKeepsItWhenTheRequestFails)
{
    auto finder = Open();
    ASSERT_TRUE(Settled(1, [&] { return Lists(*finder, 2); }));
    // The refusal is prepared before the tap, so the follow request is bound to fail.
    server.Answer("follow_user", FakeResponse::ApiError(17, "follow failed"));
    Search(*finder, "Corrow");
    ASSERT_TRUE(Settled(2, [&] { return Lists(*finder, 2) && Names(*finder)[0] == "Ansel Brack"; }));
    auto* row = Rows(*finder).at(0);
    ASSERT_TRUE(row);

    driver.Tap(*row->followButton);
    // Nothing is pumped or awaited between the tap and these checks, so the set and the buttons
    // must change without the server's answer.
    EXPECT_TRUE(Core::GameData->followingUsers->IsAFollowingUser("mgr-cb"));
    EXPECT_FALSE(Active(row->followButton));
    EXPECT_TRUE(Active(row->unfollowButton)) << "the row shows the unfollow button at once";
    // The third request follows the first fetch and the search. Waiting for it lets the refusal
    // arrive before the set is checked again.
    ASSERT_TRUE(Settled(3));
    EXPECT_EQ(server.Requests().back().Param("follow"), "mgr-cb");
    EXPECT_TRUE(Core::GameData->followingUsers->IsAFollowingUser("mgr-cb")) << "kept after the failure";

    driver.Tap(*row->unfollowButton);
    EXPECT_FALSE(Core::GameData->followingUsers->IsAFollowingUser("mgr-cb"));
    EXPECT_TRUE(Active(row->followButton));
    ASSERT_TRUE(Settled(4));
    EXPECT_EQ(server.Requests().back().Param("unfollow"), "mgr-cb");

    // Tapping the row comes last, so the record must read follow, unfollow, row, in that order.
    driver.Tap(*row->rowButton);
    EXPECT_THAT(
        Popup().heard, ElementsAre("follow Corrowbeck Town", "unfollow Corrowbeck Town", "row Corrowbeck Town"));
}

TEST_F(UserFinderTest, EachSearchTypeShowsItsPartsOfTheRow)
{
    struct Case {
        UserSearchType type;
        bool idShown;
        bool clubShown;
        bool followShown;
        bool tappable;
    };
    // The default type shows everything. The friendly match type hides the follow buttons but lets
    // the row be tapped, while the manager info type keeps only the follow buttons and its row
    // does not react.
    const std::vector<Case> cases{
        {UserSearchType::DEFAULT, true, true, true, true},
        {UserSearchType::FRIENDLY_MATCH, true, true, false, true},
        {UserSearchType::MANAGER_INFO, false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        auto finder = Open(c.type);
        // Waits for rows and not for a request total, because only the first of these finders has
        // to fetch; the later ones list from the filled set.
        ASSERT_TRUE(PumpUntil([&] { return !Rows(*finder).empty(); }));
        auto* row = Rows(*finder).at(0);
        ASSERT_TRUE(row);
        EXPECT_EQ(Active(row->managerId), c.idShown);
        EXPECT_EQ(Active(row->clubPart), c.clubShown);
        // Either button will do, since which of the two is shown depends on whether the manager is
        // followed.
        EXPECT_EQ(Active(row->followButton) || Active(row->unfollowButton), c.followShown);
        EXPECT_EQ(row->rowButton->Interactable(), c.tappable);
    }
}

} // namespace

TEST_F(UserFinderTest, AManagerTappedInTheManagerPopupOpensHisClub)
{
    LoadClub("mgr-wf");
    Core::popupManager->ShowManager();
    Ref<UserFinder> finder;
    // The popup's finder is looked up again on each try, and only once its path exists. The wait
    // ends with one row, as the user's own "mgr-wf" is left out of the two followed managers.
    ASSERT_TRUE(PumpUntil([&] {
        const std::string path
            = std::string(ManagerPopupTemplates::MANAGER_POPUP) + "/" + ManagerPopupTemplates::FINDER;
        if (!driver.Exists(path)) return false;
        finder = Ref<UserFinder>(&driver.Part<UserFinder>(path));
        return finder && Lists(*finder, 1);
    }));
    app.Advance(1.0);
    const auto rows = Rows(*finder);
    ASSERT_TRUE(rows[0] && rows[0]->rowButton);
    // The club's Id is read before the tap, to be compared with the request the tap causes. The
    // cast to a reference throws if the row holds another kind of data.
    const std::string club = dynamic_cast<const UserSearchTableRowData&>(*rows[0]->rowData).UserTeam->Id;
    driver.Tap(*rows[0]->rowButton);
    app.Advance(0.2);
    EXPECT_TRUE(driver.Exists(TeamPopupTemplates::TEAM_POPUP));
    // The first request fetched the followed managers; the second must ask for the details of the
    // tapped club.
    ASSERT_TRUE(server.WaitForRequests(2));
    EXPECT_EQ(server.Requests().back().Param("req"), "team_detail");
    EXPECT_EQ(server.Requests().back().Param("team"), club);
}
