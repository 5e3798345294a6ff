/*
 * Sends sponsor list, sign and release requests through the interactor, with the fake server or
 * the tutorial files answering, and checks the stored offer and the balances. Two event handlers
 * append short texts to one log, and the tests wait until that log is long enough, because an
 * answer is applied some frames after its request. Where a stored sponsor is needed, the list has
 * to be fetched first. Answers can also be handed straight to the data receiver, which skips the
 * server.
 */
#include "../stadium/ClubRequestsFixture.h"

#include "club/sponsors/SponsorModel.h"
#include "club/sponsors/SponsorsOffer.h"
#include "core/assets/StreamingAssetsLoader.h"
#include "server/api/DataReceiverPool.h"
#include "server/sponsors/SponsorInteractor.h"

#include <gmock/gmock.h>
#include <optional>

using testing::ElementsAre;
using testsupport::FakeResponse;

namespace {

class SponsorRequestsTest : public ClubRequestsFixture {
public:
    void OnList(const EventSystems::DataReceived::SponsorsDataReceived& e)
    {
        seen.push_back("list " + std::to_string(e.Sponsors.size()));
    }
    void OnUpdate(const EventSystems::DataReceived::SponsorsUpdateDataReceived& e)
    {
        seen.push_back("update " + e.UpdatedSponsor->Id);
    }

protected:
    void SetUp() override
    {
        ClubRequestsFixture::SetUp();
        Core::GameData->Manager->HardCoinBalance = 100;
        Keep(Core::events->Subscribe(EventSystems::Callback<&SponsorRequestsTest::OnList>(this)));
        Keep(Core::events->Subscribe(EventSystems::Callback<&SponsorRequestsTest::OnUpdate>(this)));
        AnswerWith("sponsor_get", "sponsor_get.json");
        AnswerWith("sponsor_sign", "sponsor_sign.json");
        AnswerWith("sponsor_release", "sponsor_release.json");
        interactor.emplace();
        interactor->StartInteracting();
    }

    std::shared_ptr<SponsorModel> Listed(const std::string& id) const
    {
        // Follows the stored offer without a check, so a list must have arrived before this is
        // called.
        return Core::GameData->SponsorsOffer->GetSponsorById(id);
    }

    // The argument is the total logged since the test began, not the number of new events. The
    // second pump has a condition that never holds, so it runs on for a while and lets a surplus
    // event show up in the log.
    void Await(std::size_t events)
    {
        EXPECT_TRUE(PumpUntil([&] { return seen.size() >= events; }));
        PumpUntil([] { return false; }, 10);
    }

    // Made once the settings are read: its addresses are built with it.
    std::optional<SponsorInteractor> interactor;
    std::vector<std::string> seen;
};

TEST_F(SponsorRequestsTest, SigningAndReleasingUpdateTheListedSponsorAndTheBalances)
{
    interactor->FetchSponsors(caller);
    Await(1);
    ASSERT_TRUE(Core::GameData->SponsorsOffer && Core::GameData->SponsorsOffer->Sponsors);
    // Kept across both requests, so the later checks show that this same object changes.
    const auto listed = Listed("sp3");
    ASSERT_TRUE(listed);
    EXPECT_FALSE(listed->Signed);

    interactor->SignSponsor("sp3", caller);
    Await(2);
    EXPECT_EQ(server.Requests().back().Param("id"), "sp3");
    EXPECT_TRUE(listed->Signed) << "updated in place";
    // SetUp starts the balance at 100, so signing adds 25; the release below takes 40 and leaves
    // 85.
    EXPECT_EQ(Core::GameData->Team->HardCoinBalance(), 125);

    interactor->ReleaseSponsor("sp3", caller);
    Await(3);
    EXPECT_FALSE(listed->Signed);
    EXPECT_EQ(Core::GameData->Team->HardCoinBalance(), 85);
    EXPECT_THAT(seen, ElementsAre("list 3", "update sp3", "update sp3"));
}

TEST_F(SponsorRequestsTest, ListAnswersThatHoldNoSponsorOrABadOne)
{
    IDataReceiver& receiver = *Core::DataReceiverPool->SponsorsDataReceiver;
    const int list = static_cast<int>(SponsorInteractor::RequestId::GET_SPONSORS);
    receiver.OnDataModelUpdate(list, "[]");
    // No event is expected, so there is nothing to wait for except a stretch of frames.
    PumpUntil([] { return false; }, 20);
    EXPECT_TRUE(seen.empty());
    EXPECT_FALSE(Core::GameData->SponsorsOffer && Core::GameData->SponsorsOffer->Sponsors);

    receiver.OnDataModelUpdate(list, FixtureText("sponsor_get_with_bad_element.json"));
    Await(1);
    EXPECT_THAT(seen, ElementsAre("list 2"));

    // Not JSON at all: the stored list stays.
    receiver.OnDataModelUpdate(list, "[{");
    PumpUntil([] { return false; }, 20);
    EXPECT_EQ(Core::GameData->SponsorsOffer->Sponsors->size(), 2u);
}

TEST_F(SponsorRequestsTest, ARefusedSignOrASponsorNotListedChangesNoListedSponsor)
{
    server.Answer("sponsor_sign", FakeResponse::Json(FixtureText("sponsor_sign_refused.json")));
    interactor->SignSponsor("sp3", caller);
    // The refusal is reported to the caller, so the wait is on its outcomes and not on the event
    // log.
    Settle(caller);
    EXPECT_THAT(caller->outcomes, ElementsAre("error 400 Level too low"));
    EXPECT_EQ(Core::GameData->Team->HardCoinBalance(), 100);

    // No list yet: the reward is still credited and announced.
    AnswerWith("sponsor_sign", "sponsor_sign.json");
    interactor->SignSponsor("sp3", caller);
    Await(1);
    EXPECT_EQ(Core::GameData->Team->HardCoinBalance(), 125);
}

TEST_F(SponsorRequestsTest, DuringTheTutorialTheListAndTheSigningComeFromItsFiles)
{
    TutorialRunning();
    platform::engine::GameObject::Create("Assets")->AddComponent<StreamingAssetsLoader>();
    interactor->FetchSponsors(caller);
    Await(1);
    // The id does not matter here: the tutorial answer signs tut_sp1 whatever was asked for.
    interactor->SignSponsor("any", caller);
    Await(2);
    EXPECT_THAT(seen, ElementsAre("list 2", "update tut_sp1"));
    EXPECT_TRUE(Listed("tut_sp1")->Signed);
    EXPECT_FLOAT_EQ(Core::GameData->Team->SoftCoinsBalance, 5.5f);
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_TRUE(caller->outcomes.empty());

    // A release still goes to the server while the tutorial runs.
    interactor->ReleaseSponsor("tut_sp1", caller);
    Settle(caller);
    EXPECT_EQ(Sent("sponsor_release"), 1u);
}

} // namespace
