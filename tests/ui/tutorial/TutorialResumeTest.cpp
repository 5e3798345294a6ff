/*
 * Checks as a plain table, without overlay or preferences, how a stored step index and the
 * checkpoint flags of a list decide the step at which an interrupted tutorial resumes.
 */
#include "ui/tutorial/TutorialManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One letter a step: C checkpoint, U unrepeatable, . plain.
std::vector<TutorialStep> Steps(const std::string& marks)
{
    // A letter other than C or U leaves the step plain, and one letter cannot make a step both
    // checkpoint and unrepeatable.
    std::vector<TutorialStep> steps(marks.size());
    for (std::size_t i = 0; i < marks.size(); ++i) {
        steps[i].isCheckpoint = marks[i] == 'C';
        steps[i].unrepeteableStep = marks[i] == 'U';
    }
    return steps;
}

TEST(TutorialResumeTest, ResumesAtTheCheckpointTheRuleNames)
{
    struct Case {
        const char* steps;
        int stored;
        int resume;
        const char* why;
    };
    // In "C.U.C." stored step 2 is unrepeatable, so the search goes forward over plain step 3 to
    // the checkpoint at 4. In "CU...." nothing follows, and the result 0 is the fallback, not the
    // checkpoint that happens to lie there.
    const Case cases[] = {
        {"C..C..", 3, 3, "on a checkpoint"},
        {"C..C..", 5, 3, "a plain step goes back to the nearest checkpoint"},
        {".C.C..", 2, 1, "not to an earlier one"},
        {"..C...", 1, 0, "no checkpoint before: step 0"},
        {"C.U.C.", 2, 4, "an unrepeatable step goes on to the next checkpoint"},
        {"C.UC..", 2, 3, "the very next one"},
        {"C.C.U.", 4, 0, "no checkpoint ahead of an unrepeatable step: step 0"},
        {"CU....", 1, 0, "even when one lies behind it"},
        // Indexes stored by a build whose list was longer, or not a step at all.
        {"C..C..", 6, 3, "one past the list: the nearest checkpoint before it"},
        {"C..C.U", 40, 3, "far past the list: the last checkpoint of the list"},
        {"...U..", 9, 0, "past a list without checkpoints: step 0"},
        {"C..C..", -3, 0, "a negative index counts as step 0"},
        {"", 0, 0, "an empty list"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TutorialManager::GetCheckPointStepAfterInterruption(Steps(c.steps), c.stored), c.resume)
            << c.why << " (steps " << c.steps << ", stored " << c.stored << ")";
    }
}

} // namespace
