/*
 * Checks the requests for searching, listing, following and unfollowing managers, and the set that
 * holds the followed ones. The interactor sends a request, the caller hears its outcome, and a
 * readable list is then announced as an event, which the fixture collects. Outcome and
 * announcement are therefore checked apart: a request can succeed and still announce nothing. The
 * set is tested on its own at the end, without a server.
 */
#include "../api/ApiTestFixture.h"

#include "core/events/DataReceivedEvents.h"
#include "core/events/EventCallback.h"
#include "core/events/IGenericEventSystem.h"
#include "core/settings/Preferences.h"
#include "server/gamedata/GameData.h"
#include "server/manager/FollowingUsers.h"
#include "server/manager/ManagerModel.h"
#include "server/manager/UserFollowInteractor.h"
#include "squad/models/TeamModel.h"
#include "support/FakeResponse.h"

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;
using ::testing::Pair;
using testsupport::FakeResponse;
using testsupport::RecordedRequest;
using Teams = std::vector<std::shared_ptr<TeamModel>>;

// An empty managerId leaves Manager null, which is how the tests make a club without a manager.
std::shared_ptr<TeamModel> Club(const std::string& name, const std::string& managerId)
{
    auto team = std::make_shared<TeamModel>();
    team->Name = name;
    if (!managerId.empty()) {
        team->Manager = std::make_shared<ManagerModel>();
        team->Manager->Id = managerId;
    }
    return team;
}

std::vector<std::string> Names(const Teams& teams)
{
    std::vector<std::string> names;
    for (const auto& team : teams) names.push_back(team ? team->Name : "<none>");
    return names;
}

// Subscribes to both list events before the interactor starts, and stores each announced list in
// following or found. Tests compare the sizes of these two to see whether an answer was announced,
// and how often.
class UserFollowTest : public ApiTestFixture {
public:
    void OnFollowing(const EventSystems::DataReceived::FollowingUsersReceived& e) { following.push_back(e.UserTeams); }
    void OnSearch(const EventSystems::DataReceived::UserSearchResultReceived& e) { found.push_back(e.UserTeams); }

protected:
    void SetUp() override
    {
        ApiTestFixture::SetUp();
        Core::preferences->Set(Preferences::PrefKey::OAUTH_TOKEN, "token-1");
        Keep(Core::events->Subscribe(EventSystems::Callback<&UserFollowTest::OnFollowing>(this)));
        Keep(Core::events->Subscribe(EventSystems::Callback<&UserFollowTest::OnSearch>(this)));
        interactor = std::make_unique<UserFollowInteractor>();
        interactor->StartInteracting();
    }

    // Waits for the caller's outcome and then for the parse that follows it.
    RecordedRequest Answered(std::size_t events = 0)
    {
        EXPECT_TRUE(PumpUntil([this] { return !caller->outcomes.empty(); }));
        // With events at 0 the condition holds from the start, so this does not wait; a test that
        // expects silence has to pump further itself. With 1, it goes on until one list has
        // arrived in either vector or the limit of 1000 is reached.
        PumpUntil([&] { return following.size() + found.size() >= events; }, events ? 1000 : 5);
        const auto requests = server.Requests();
        return requests.empty() ? RecordedRequest{} : requests.back();
    }

    // Keeps the names in the order they were sent, repeated ones included, so an extra or split
    // parameter shows up in the comparison.
    static std::vector<std::string> ParamNames(const RecordedRequest& request)
    {
        std::vector<std::string> names;
        for (const auto& [name, value] : request.query) names.push_back(name);
        return names;
    }

    std::unique_ptr<UserFollowInteractor> interactor;
    std::shared_ptr<RecordingCallback> caller = std::make_shared<RecordingCallback>();
    std::vector<Teams> following;
    std::vector<Teams> found;
};

TEST_F(UserFollowTest, SearchTextTravelsAsOneValueAndTheResultIsAnnounced)
{
    // The text contains the two characters that separate parameters. Sent unescaped it would split
    // into search=a and b=c; escaped, & becomes %26 and = becomes %3D, and the server reads one
    // value again.
    interactor->SearchUser("a&b=c", caller);
    const RecordedRequest sent = Answered(1);

    EXPECT_EQ(sent.method, "GET");
    EXPECT_EQ(sent.Param("search"), "a&b=c");
    EXPECT_THAT(ParamNames(sent), ElementsAre("key", "device_id", "req", "search"));
    EXPECT_THAT(sent.target, ::testing::EndsWith("&req=search_user&search=a%26b%3Dc"));
    EXPECT_EQ(sent.Header("Authorization-Token"), "token-1");
    EXPECT_THAT(caller->outcomes, ElementsAre("success"));

    ASSERT_EQ(found.size(), 1u);
    EXPECT_TRUE(following.empty());
    // All three clubs are announced as the server sent them; leaving out the user's own club is
    // done later, in the finder.
    EXPECT_THAT(Names(found[0]), ElementsAre("Hazelvale Albion", "Corrowbeck Town", "Norrowmead FC"));
    ASSERT_TRUE(found[0][1]->Manager);
    EXPECT_EQ(found[0][1]->Manager->Id, "mgr-cb");
    EXPECT_EQ(found[0][1]->Manager->Username, "Ansel Brack");
    EXPECT_EQ(found[0][1]->Manager->Image, "https://pictures.example.test/ansel.png");
    EXPECT_FLOAT_EQ(found[0][1]->GeneralRating, 66.75f);
    EXPECT_FALSE(found[0][2]->Manager) << "a club without a manager comes as it is";
}

TEST_F(UserFollowTest, FollowingListIsAnnouncedAndFillsTheFollowedSet)
{
    interactor->GetFollowingUsers(caller);
    const RecordedRequest sent = Answered(1);
    EXPECT_EQ(sent.Param("req"), "following_users");
    ASSERT_EQ(following.size(), 1u);
    EXPECT_THAT(Names(following[0]), ElementsAre("Rookmere Rovers", "Wrenford Athletic"));

    FollowingUsers& followed = *Core::GameData->followingUsers;
    // The test hands the announced list to the set itself, and the set takes a pointer to it.
    followed.SetFollowingUsers(&following[0]);
    EXPECT_EQ(followed.GetFollowingCount(), 2);
    EXPECT_TRUE(followed.IsAFollowingUser("mgr-wf")) << "a manager without a name is followed too";
}

TEST_F(UserFollowTest, FollowAndUnfollowNameTheManagerAndWantNoCaller)
{
    struct Case {
        const char* name;
        // A member pointer lets one loop body run both calls, which take the same arguments and
        // differ in the request and parameter names.
        void (UserFollowInteractor::*send)(const std::string&, CallbackRef<IInteractorCallback>);
        const char* req;
        const char* param;
    };
    const std::vector<Case> cases{
        {"follow", &UserFollowInteractor::FollowUser, "follow_user", "follow"},
        {"unfollow", &UserFollowInteractor::UnfollowUser, "unfollow_user", "unfollow"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The server keeps its requests across the cases, so the wait is for one more than there
        // were before.
        const std::size_t before = server.Requests().size();
        ((*interactor).*c.send)("mgr-rm&req=set_device", {});
        // The id carries a forged "&req=set_device". Had it not been escaped, a second req would
        // appear among the parameter names below.
        ASSERT_TRUE(server.WaitForRequests(before + 1));
        // Follow requests announce no list; these extra rounds give a stray event time to arrive
        // before the vectors are checked as empty.
        PumpUntil([] { return false; }, 20);
        const RecordedRequest sent = server.Requests().back();
        EXPECT_EQ(sent.Param("req"), c.req);
        EXPECT_EQ(sent.Param(c.param), "mgr-rm&req=set_device");
        EXPECT_THAT(ParamNames(sent), ElementsAre("key", "device_id", "req", c.param));
    }
    EXPECT_TRUE(following.empty());
    EXPECT_TRUE(found.empty());
}

TEST_F(UserFollowTest, FailuresReachTheCallerAndUnreadableListsAnnounceNothing)
{
    struct Case {
        const char* name;
        FakeResponse answer;
        const char* outcome;
    };
    // The caller is told how the request went, not whether the list could be read. Both unreadable
    // answers therefore count as "success", and only the server's own error reaches the caller as
    // one.
    const std::vector<Case> cases{
        {"not a list", FakeResponse::Json(R"({"teams": []})"), "success"},
        {"not JSON", FakeResponse::NotJson(), "success"},
        {"server error", FakeResponse::ApiError(17, "search unavailable"), "error 17 search unavailable"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.Answer("search_user", c.answer);
        // Answered waits for the outcomes to be non-empty, so one left over from the previous case
        // would end the wait too early.
        caller->outcomes.clear();
        interactor->SearchUser("Rook", caller);
        Answered();
        EXPECT_THAT(caller->outcomes, ElementsAre(c.outcome));
        PumpUntil([] { return false; }, 20);
        EXPECT_TRUE(found.empty());
    }
}

TEST(FollowingUsersTest, HoldsOneClubPerManagerAndNeverOneWithoutAManager)
{
    FollowingUsers followed;
    const auto rovers = Club("Rookmere Rovers", "mgr-rm");
    // The five entries hold one repeated manager, one club without a manager and one null, which
    // leaves two to keep.
    const Teams list{rovers, Club("Rookmere Rovers again", "mgr-rm"), Club("No manager", ""), nullptr,
        Club("Wrenford Athletic", "mgr-wf")};
    followed.SetFollowingUsers(&list);
    // Shared pointers compare by address, so this also shows that the first club given for
    // "mgr-rm" stays and the later one is ignored.
    EXPECT_THAT(followed.followings, ElementsAre(Pair("mgr-rm", rovers), Pair("mgr-wf", list[4])));
    EXPECT_THAT(Names(followed.GetAll()), ElementsAre("Rookmere Rovers", "Wrenford Athletic"));

    followed.AddFollowingUser(Club("Rookmere Rovers B", "mgr-rm"));
    EXPECT_EQ(followed.GetFollowingCount(), 2) << "following the same manager twice keeps one entry";
    EXPECT_FALSE(followed.IsAFollowingUser(Club("No manager", "")));
    EXPECT_FALSE(followed.IsAFollowingUser(std::shared_ptr<TeamModel>{}));

    // A different club object with the same manager is enough to remove the entry.
    followed.RemoveFollowingUser(Club("Another club of", "mgr-rm"));
    EXPECT_FALSE(followed.IsAFollowingUser("mgr-rm")) << "removed by the manager's Id";
    // Removing an unknown id or a club without a manager changes nothing, so "mgr-wf" is left as
    // the one entry.
    followed.RemoveFollowingUser("mgr-unknown");
    followed.RemoveFollowingUser(Club("No manager", ""));
    EXPECT_EQ(followed.GetFollowingCount(), 1);

    // A null list empties the set.
    followed.SetFollowingUsers(nullptr);
    EXPECT_EQ(followed.GetFollowingCount(), 0);
}

} // namespace
