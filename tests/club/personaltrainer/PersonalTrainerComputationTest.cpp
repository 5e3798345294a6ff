/*
 * Drives the trainer component through its slider and checks the prices, the callbacks and the
 * raised skills. SetPlayerModel comes first, since the slider range and the raises depend on the
 * player; OneStepForward, OneStepBackwards and Restart then move the slider and change the updated
 * player while the original stays as it was. Heard notes the callbacks in order, and Raises
 * compares the two players skill by skill.
 */
#include "club/personaltrainer/PersonalTrainerComputation.h"
#include "club/personaltrainer/IPersonalTrainerComputationCallback.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "squad/models/PlayerModel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::engine::Application;
using platform::engine::GameObject;

struct Heard : IPersonalTrainerComputationCallback {
    std::vector<std::string> calls;
    // Starts at -1, a value no case expects, so that a price of 0 proves OnPlayerUpdated was
    // called.
    int price = -1;
    std::shared_ptr<PlayerModel> player;
    void OnPlayerUpdated(const std::shared_ptr<PlayerModel>& p, int hardCoinPrice) override
    {
        player = p;
        price = hardCoinPrice;
        calls.push_back("updated");
    }
    void FloorLimitReached() override { calls.push_back("floor"); }
    void CeilLimitReached() override { calls.push_back("ceil"); }
    void CeilLimitUnreached() override { calls.push_back("unreached"); }
};

class PersonalTrainerComputationTest : public ::testing::Test {
protected:
    std::shared_ptr<PlayerModel> Player(int quality, int skills)
    {
        auto p = std::make_shared<PlayerModel>();
        p->Id = "p1";
        p->Quality = quality;
        for (int k = 0; k < PersonalTrainerComputation::SKILL_COUNT; ++k) {
            PersonalTrainerComputation::SkillOf(*p, k) = skills;
        }
        return p;
    }
    std::vector<int> Raises() const
    {
        std::vector<int> r;
        for (int k = 0; k < PersonalTrainerComputation::SKILL_COUNT; ++k) {
            r.push_back(PersonalTrainerComputation::SkillOf(*trainer.GetUpdatedPlayer(), k)
                - PersonalTrainerComputation::SkillOf(*trainer.GetOriginalPlayer(), k));
        }
        return r;
    }

    // Declared before trainer so that it exists when the initializer below creates the game
    // object; members are built in declaration order.
    Application app;
    PersonalTrainerComputation& trainer = GameObject::Create("Trainer")->AddComponent<PersonalTrainerComputation>();
    Heard heard;
};

TEST_F(PersonalTrainerComputationTest, TheSliderStartsAtHalfTheQualityAndTheLastStepIsFree)
{
    // The start is half the quality, rounded down and capped at 50, where the slider ends. Quality
    // 75 starts at 37 and leaves 13 steps; twelve cost 10 each and the last is free, hence 120.
    // Quality 99 has a single step, which is free, and 130 starts at the top just as 100 does.
    struct Case {
        int quality;
        int start;
        int steps;
        std::vector<std::string> atStart;
        int lastStepPrice;
    };
    trainer.hardCoinPriceByStep = platform::math::FloatCurve({{0.0f, 10.0f}, {1.0f, 10.0f}});
    trainer.Callback = &heard;
    for (const Case& c :
        {Case{100, 50, 0, {"updated", "ceil"}, 0}, Case{99, 49, 1, {"updated", "unreached", "floor"}, 0},
            Case{75, 37, 13, {"updated", "unreached", "floor"}, 120},
            Case{0, 0, 50, {"updated", "unreached", "floor"}, 490}, Case{130, 50, 0, {"updated", "ceil"}, 0}}) {
        SCOPED_TRACE(c.quality);
        trainer.SetPlayerModel(Player(c.quality, 40));
        EXPECT_EQ(trainer.SliderInitialValue(), c.start);
        EXPECT_EQ(trainer.MaxAllowedBoostSteps(), c.steps);
        heard.calls.clear();
        trainer.Restart();
        EXPECT_EQ(heard.calls, c.atStart);
        EXPECT_EQ(heard.price, 0);
        // Sixty exceeds the largest range of 50 steps, so the surplus steps prove that the slider
        // stops at 50 and, on the way back, at its start.
        for (int i = 0; i < 60; ++i) trainer.OneStepForward();
        EXPECT_EQ(trainer.SliderValue(), 50);
        EXPECT_EQ(heard.price, c.lastStepPrice) << "every step but the last costs 10";
        EXPECT_EQ(heard.calls.back(), "ceil");
        for (int i = 0; i < 60; ++i) trainer.OneStepBackwards();
        EXPECT_EQ(trainer.SliderValue(), c.start);
    }
}

TEST_F(PersonalTrainerComputationTest, StepsRaiseTheSkillsInTurnAndTheSameRaisesComeBack)
{
    platform::engine::Random::Seed(3);
    trainer.skillsToBoostByStep = 2;
    trainer.minBoostValue = 1;
    trainer.maxBoostValue = 4;
    trainer.SetPlayerModel(Player(40, 50));
    // Two skills are raised per step, in order, and the turn wraps after the eleventh: step 6
    // raises skill 10 and then skill 0 again. Skill 0 then has two raises of at most 4 each, which
    // gives the bound of 4 * 2 below.
    const std::vector<std::vector<int>> raisedAfter{{0, 1}, {0, 1, 2, 3}, {0, 1, 2, 3, 4, 5}, {0, 1, 2, 3, 4, 5, 6, 7},
        {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}};
    std::vector<std::vector<int>> seen;
    for (int step = 1; step <= 6; ++step) {
        trainer.OneStepForward();
        seen.push_back(Raises());
        for (int k = 0; k < PersonalTrainerComputation::SKILL_COUNT; ++k) {
            const bool raised = std::find(raisedAfter[step - 1].begin(), raisedAfter[step - 1].end(), k)
                != raisedAfter[step - 1].end();
            EXPECT_EQ(seen.back()[std::size_t(k)] >= 1, raised) << "step " << step << " skill " << k;
            EXPECT_LE(seen.back()[std::size_t(k)], 4 * 2);
        }
    }
    const auto afterThree = seen[2];
    trainer.Restart();
    for (int i = 0; i < 3; ++i) trainer.OneStepForward();
    trainer.OneStepBackwards();
    trainer.OneStepForward();
    EXPECT_EQ(Raises(), afterThree) << "the table is drawn once per player";
}

TEST_F(PersonalTrainerComputationTest, SkillsStopAtAHundredAndTheQualityIsTheirIntegerMean)
{
    // Equal limits take the chance out of the raise, and eleven skills per step raise them all at
    // once. Goalkeeper goes from 10 to 40; the others would go from 95 to 125 and are cut to 100.
    // The mean is 1040 / 11, rounded down to 94.
    trainer.minBoostValue = 30;
    trainer.maxBoostValue = 30;
    trainer.skillsToBoostByStep = 11;
    auto player = Player(20, 95);
    player->Goalkeeper = 10;
    trainer.SetPlayerModel(player);
    trainer.OneStepForward();
    const auto& updated = *trainer.GetUpdatedPlayer();
    EXPECT_EQ(updated.Goalkeeper, 40);
    EXPECT_EQ(updated.Strength, 100);
    EXPECT_EQ(updated.Quality, (40 + 10 * 100) / 11);
    EXPECT_EQ(updated.Id, "p1");
    EXPECT_EQ(player->Strength, 95) << "the trained player is left as it was";
}

} // namespace
