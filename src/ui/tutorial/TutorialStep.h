#pragma once

#include "core/analytics/FtueCollection.h"
#include "platform/engine/Ref.h"
#include "platform/math/Vec2.h"

#include <functional>
#include <string>
#include <vector>

// One scripted step of the first-time tutorial: what the bubble says, where the figure and the
// bubble stand, what the focus frame surrounds and whether a continue button moves on.
struct TutorialStep {
    enum class Id : int {
        NONE = 0,
        FOCUS_SQUAD = 1,
        FOCUS_BEST_PLAYER = 2,
        FOCUS_WORST_PLAYER = 3,
        PLAYER_SUBSTITUTION = 4,
        FOCUS_HOME = 5,
        START_MATCH = 6,
        END_MATCH = 7,
        GO_TO_TRAINING = 8,
        FOCUS_START_TRAINING_BUTTON = 9,
        END_TRAINING = 10,
        FOCUS_MARKET = 11,
        FOCUS_AUCTION_PLAYER = 12,
        FOCUS_PLAYER_DETAIL_AUCTION = 13,
        AUCTION_FINISH = 14,
        FOCUS_CLUB = 15,
        FOCUS_SPONSOR = 16,
        EDIT_TEAM_NAME = 17,
        FOCUS_HOME_2 = 18,
        STANDINGS_FOCUS_PROMOTE = 19,
        STANDINGS_FINISHED = 20,
    };

    bool enabled = true;
    Id id = Id::NONE;
    bool showContinueButton = false;
    bool isCheckpoint = false;
    bool unrepeteableStep = false;
    FtueCollection::FtueLandmark ftueOnShow = FtueCollection::FtueLandmark::NONE;
    FtueCollection::FtueLandmark ftueOnContinueClick = FtueCollection::FtueLandmark::NONE;
    std::vector<std::function<void()>> onStepShown;
    // A sprite name; empty keeps the figure's picture.
    std::string figureSprite;
    bool animateFigure = true;
    platform::math::Vec2 figureAnchorMin{};
    platform::math::Vec2 figureAnchorMax{};
    std::string localizationKey;
    bool animateBubble = true;
    platform::math::Vec2 bubbleAnchorMin{};
    platform::math::Vec2 bubbleAnchorMax{};
    bool disableFocusLayout = false;
    bool focusObject = false;
    platform::engine::Ref<platform::engine::GameObject> objectToFocus;
    // The data file's form of the reference: a path of child names from a root of a loaded scene,
    // looked up when the step is shown, since the control may not exist before.
    std::string objectToFocusPath;
    bool showFocusGlow = false;
    bool interactableFocus = true;

    // A step without a continue button can never report its continue landmark.
    bool ShouldShowFtueContinueWarning() const;
};
