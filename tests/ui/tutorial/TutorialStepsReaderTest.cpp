/*
 * Checks how JSON text becomes a list of tutorial steps, first with texts written in the tests and
 * then with the list in the assets folder. Reading gives either the whole list or nothing, so a
 * caller needs to test the result only once before using it. The last test checks the order and
 * flags that the tutorial's flow relies on, so editing the list can make it fail.
 */
#include "ui/tutorial/TutorialStepsReader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using Id = TutorialStep::Id;
using FtueCollection::FtueLandmark;

TEST(TutorialStepsReaderTest, ReadsEachFieldAndLeavesAbsentOnesAtTheirDefaults)
{
    // animateFigure, animateBubble and interactableFocus are given as false because they default
    // to true, so a field the reader skipped would show. The empty second object tests the
    // defaults.
    const auto steps = TutorialStepsReader::Read(R"({"steps": [
        {"id": "END_MATCH", "showContinueButton": true, "isCheckpoint": true, "unrepeteableStep": true,
         "ftueOnShow": "START_TUTORIAL", "ftueOnContinueClick": "BID_BUTTON_CLICKED", "figureSprite": "coach",
         "animateFigure": false, "figureAnchorMin": [0.1, 0.2], "figureAnchorMax": [0.3, 0.4],
         "localizationKey": "k", "animateBubble": false, "bubbleAnchorMin": [0.5, 0.6], "bubbleAnchorMax": [0.7, 0.8],
         "objectToFocus": "Main/Menu/Squad", "showFocusGlow": true, "interactableFocus": false},
        {}
    ]})");
    ASSERT_TRUE(steps);
    ASSERT_EQ(steps->size(), 2u);
    const TutorialStep& full = (*steps)[0];
    EXPECT_EQ(full.id, Id::END_MATCH);
    EXPECT_TRUE(full.showContinueButton && full.isCheckpoint && full.unrepeteableStep && full.showFocusGlow);
    EXPECT_FALSE(full.animateFigure || full.animateBubble || full.interactableFocus);
    EXPECT_EQ(full.ftueOnShow, FtueLandmark::START_TUTORIAL);
    EXPECT_EQ(full.ftueOnContinueClick, FtueLandmark::BID_BUTTON_CLICKED);
    EXPECT_EQ(full.figureSprite, "coach");
    EXPECT_EQ(full.figureAnchorMax, (platform::math::Vec2{0.3f, 0.4f}));
    EXPECT_EQ(full.bubbleAnchorMin, (platform::math::Vec2{0.5f, 0.6f}));
    EXPECT_EQ(full.localizationKey, "k");
    EXPECT_EQ(full.objectToFocusPath, "Main/Menu/Squad");
    const TutorialStep& empty = (*steps)[1];
    EXPECT_EQ(empty.id, Id::NONE);
    EXPECT_TRUE(empty.animateFigure && empty.animateBubble && empty.interactableFocus);
    EXPECT_FALSE(empty.isCheckpoint || empty.showContinueButton);
}

TEST(TutorialStepsReaderTest, RefusesAFileThatDoesNotFitWhole)
{
    // Covers a wrong outer shape, unknown names, values of the wrong type and an anchor with one
    // number. The case with {} first shows that a good step does not save a list with a bad one
    // after it.
    for (const char* text : {
             "",
             "[]",
             R"({"steps": {}})",
             R"({"step": []})",
             R"({"steps": [1]})",
             R"({"steps": [{"id": "NO_SUCH_STEP"}]})",
             R"({"steps": [{"id": 3}]})",
             R"({"steps": [{"isCheckpoint": "yes"}]})",
             R"({"steps": [{"ftueOnShow": "NOWHERE"}]})",
             R"({"steps": [{"figureAnchorMin": [0.1]}]})",
             R"({"steps": [{}, {"bubbleAnchorMax": ["a", 1]}]})",
             R"({"steps": [[[[[[[[]]]]]]]]})",
         }) {
        EXPECT_FALSE(TutorialStepsReader::Read(text)) << text;
    }
}

// The shipped list: the plate steps come best, worst, substitution; the first step is a
// checkpoint; the last one leads to the club's name; no step hides a continue landmark.
TEST(TutorialStepsReaderTest, TheShippedListReadsWholeAndKeepsItsShape)
{
    // Without the variable, the path is relative to the working directory.
    const char* assets = std::getenv("CLUB_ASSETS_DIR");
    std::ifstream file(std::string(assets != nullptr ? assets : "assets") + "/" + TutorialStepsReader::FOLDER + "/"
        + TutorialStepsReader::FILE_NAME);
    // Checked first, so that a missing file is not mistaken for a list that does not parse.
    ASSERT_TRUE(file);
    std::stringstream text;
    text << file.rdbuf();
    const auto steps = TutorialStepsReader::Read(text.str());
    ASSERT_TRUE(steps);
    ASSERT_FALSE(steps->empty());
    EXPECT_TRUE(steps->front().isCheckpoint);
    EXPECT_EQ(steps->back().id, Id::EDIT_TEAM_NAME);
    EXPECT_TRUE(steps->back().showContinueButton);
    // -1 means not found. If an id occurs more than once, the last index is kept.
    int best = -1, worst = -1, substitution = -1;
    for (std::size_t i = 0; i < steps->size(); ++i) {
        const TutorialStep& step = (*steps)[i];
        EXPECT_FALSE(step.ShouldShowFtueContinueWarning()) << "step " << i;
        EXPECT_FALSE(step.localizationKey.empty()) << "step " << i;
        if (step.id == Id::FOCUS_BEST_PLAYER) best = static_cast<int>(i);
        if (step.id == Id::FOCUS_WORST_PLAYER) worst = static_cast<int>(i);
        if (step.id == Id::PLAYER_SUBSTITUTION) substitution = static_cast<int>(i);
    }
    // Testing best alone against 0 is enough: a missing worst or substitution stays at -1 and
    // breaks the rising order.
    EXPECT_TRUE(best >= 0 && best < worst && worst < substitution);
}

} // namespace
