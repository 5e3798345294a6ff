/*
 * Checks the value that rates how well a club is prepared for its next match, and the consumables
 * its fielded players still need. Tests fill the team in Core::GameData through Add and Eleven,
 * then call ComputePreparationAndNotify or trigger a data event that leads to it. Results are read
 * from the utility's fields, while `updates` counts the announcements, so an absent or doubled one
 * shows.
 */
#include "support/CoreFixture.h"

#include "club/recovery/PlayerRecoveryModel.h"
#include "core/events/DataReceivedEvents.h"
#include "core/events/GeneralEvents.h"
#include "core/events/IGenericEventSystem.h"
#include "core/locator/Core.h"
#include "server/gamedata/GameData.h"
#include "server/matches/NextMatchPreparationUtility.h"
#include "squad/models/PlayerModel.h"
#include "squad/models/TeamModel.h"

#include <gmock/gmock.h>

namespace {

using Position = PlayerModel::PlayerPosition;

class NextMatchPreparationUtilityTest : public CoreFixture {
protected:
    void SetUp() override
    {
        CoreFixture::SetUp();
        // In place before a test triggers a computation, which reads the team from here.
        Core::GameData = std::make_shared<GameData>();
        Core::GameData->Team = std::make_shared<TeamModel>();
        Keep(Core::events->Subscribe(EventSystems::Callback<&NextMatchPreparationUtilityTest::OnUpdated>(this)));
    }

public:
    void OnUpdated(const EventSystems::NextMatchPreparationUpdated&) { ++updates; }

    // The defaults describe a player who costs no preparation: full condition and morale and a
    // running contract. A test then changes only what it is about, through the returned pointer,
    // which is the same object the squad holds.
    std::shared_ptr<PlayerModel> Add(Position position, float condition = 100, int moral = 100)
    {
        auto player = std::make_shared<PlayerModel>();
        player->CurrentPositionInField = position;
        player->Condition = condition;
        player->Moral = moral;
        player->ContractExpireYears = 2;
        Core::GameData->Team->Players.push_back(player);
        return player;
    }

    void Eleven(float condition = 100, int moral = 100)
    {
        for (int i = 0; i < 11; ++i) {
            // UNDEFINED counts as fielded: eleven such players give the full 1.0. BENCH is the
            // position that leaves a player out.
            Add(Position::UNDEFINED, condition, moral);
        }
    }

    NextMatchPreparationUtility& Utility() { return *Core::nextMatchPreparationUtility; }

    int updates = 0;
};

TEST_F(NextMatchPreparationUtilityTest, ThePreparationValue)
{
    struct Case {
        const char* name;
        std::function<void(NextMatchPreparationUtilityTest&)> squad;
        int requiredTrainings;
        float value;
    };
    // The training part is worth 0.25, and each training left takes a quarter of it: one left
    // gives 1 - 0.0625 = 0.9375, and four leave nothing. In the last case condition 39 counts as
    // -1 for each player, so the value is -1 * 0.3 / 100 = -0.003 and is not raised to zero.
    const std::vector<Case> cases{
        {"fully prepared", [](auto& t) { t.Eleven(); }, 0, 1.0f},
        {"one training left", [](auto& t) { t.Eleven(); }, 1, 0.9375f},
        {"no fielded players: the training part alone", [](auto&) {}, 0, 0.25f},
        {"ten players still count over eleven",
            [](auto& t) {
                // The condition and morale sums are divided by 11 even for ten players, so the
                // expected value is 0.25 + 0.2727 + 0.1364 + 0.3, about 0.9591.
                for (int i = 0; i < 10; ++i) {
                    t.Add(Position::UNDEFINED);
                }
            },
            0, 0.25f + 10.0f / 11 * 0.3f + 10.0f / 11 * 0.15f + 0.3f},
        {"a red card on the pitch",
            [](auto& t) {
                t.Eleven();
                // The banned player comes on top of a full eleven, so the fall to 0.05 is due to
                // the ban alone and not to a gap in the squad.
                t.Add(Position::ST)->BannedDueToRedCard = true;
            },
            0, 0.05f},
        {"a red card on the bench",
            [](auto& t) {
                t.Eleven();
                t.Add(Position::BENCH)->BannedDueToRedCard = true;
            },
            0, 1.0f},
        {"a fielded player without contract",
            [](auto& t) {
                t.Eleven();
                t.Add(Position::ST)->ContractExpireYears = 0;
            },
            0, 0.05f},
        {"one medium and one high alert",
            [](auto& t) {
                t.Eleven();
                auto& players = Core::GameData->Team->Players;
                // Each of the two stands at a position from his own alert list; together they take
                // 0.06 off.
                players[0]->CurrentPositionInField = Position::ST;
                players[0]->MediumAlertPositions = {Position::ST};
                players[1]->CurrentPositionInField = Position::GK;
                players[1]->HighAlertPositions = {Position::GK};
            },
            0, 1.0f - 0.06f},
        {"condition 39 counts below nothing", [](auto& t) { t.Eleven(39, 0); }, 4, 11 * -1.0f / 11 * 0.3f / 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one team, so without this the players of earlier cases would pile up.
        Core::GameData->Team->Players.clear();
        Core::GameData->Team->RequiredTrainings = c.requiredTrainings;
        c.squad(*this);
        // `updates` also runs on through the cases; each must add exactly one.
        const int before = updates;
        Utility().ComputePreparationAndNotify();
        EXPECT_NEAR(Utility().ComputedNextMatchPreparationValue, c.value, 1e-5f);
        EXPECT_EQ(Utility().MoreTrainingsRequired, c.requiredTrainings > 0);
        EXPECT_EQ(updates, before + 1);
    }
}

TEST_F(NextMatchPreparationUtilityTest, TheConsumablesTheFieldedPlayersNeed)
{
    auto recoveries = std::make_shared<PlayerRecoveryModel>();
    // In each pair the first number is what a step costs and the second what it gives, and steps
    // are taken in order until the goal is reached. Condition 85 goes to 95 and then past 100 for
    // 1 + 2 = 3; condition 50 gets only to 80 with all three steps, for 6.
    recoveries->conditioPrices = {{1, 10}, {2, 10}, {3, 10}};
    // Morale 79 reaches 80 with the first step, so the cost is 1 and the second pair is not used.
    recoveries->moralPrices = {{1, 1}, {5, 50}};
    // Three injury days at 2 days a step need both steps: 4 + 6 = 10.
    recoveries->injuriesPrices = {{4, 2}, {6, 2}};
    Core::GameData->PlayerRecoveries = recoveries;
    Add(Position::ST, 100, 79);                 // condition full: no step; morale 79 takes a step, 80 none
    Add(Position::GK, 85, 80);                  // two condition steps
    Add(Position::DC, 50, 90);                  // the list ends short of 100
    Add(Position::BENCH, 10, 0);                // not fielded
    Add(Position::MC)->PendingInjuryDays = 3;   // two injury steps
    Add(Position::AMC)->PendingInjuryDays = -1; // cannot play, needs nothing

    Utility().ComputePreparationAndNotify();
    EXPECT_EQ(Utility().ConditionConsumiblesRequiredToFullyRest, 0 + 3 + 6);
    EXPECT_EQ(Utility().MoraleConsumiblesRequiredToFullyBoost, 1);
    EXPECT_EQ(Utility().InjuryConsumiblesRequiredToFullyRecover, 10);
}

// Heard data events recompute; a failed download does not.
TEST_F(NextMatchPreparationUtilityTest, DataEventsRecompute)
{
    Eleven();
    Core::events->Trigger(EventSystems::DataReceived::GameDataReceived{false});
    EXPECT_EQ(updates, 0);
    Core::events->Trigger(EventSystems::DataReceived::GameDataReceived{true});
    Core::events->Trigger(EventSystems::DataReceived::AfterMatchUpdateDataRecieved{});
    Core::events->Trigger(EventSystems::PlayerPlateStopDraggin{});
    EXPECT_EQ(updates, 3);
    // Nothing in this test calls the computation directly, so the value shows that the events ran
    // it.
    EXPECT_NEAR(Utility().ComputedNextMatchPreparationValue, 1.0f, 1e-5f);
}

} // namespace
