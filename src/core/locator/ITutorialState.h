#pragma once

class PlayerPlateController;

// What the models below the tutorial's screens ask of the running tutorial, which alone knows its
// step list. TutorialManager implements it; Core::TutorialState() is the manager of the moment.
class ITutorialState {
public:
    virtual ~ITutorialState() = default;

    // The tutorial stands at one of its scripted-match steps.
    virtual bool ShouldShowTutorialMatch() const = 0;
    virtual bool IsPlayerSubstitutionTutorialStep() const = 0;
    // While the substitution step stands, only the two plates it framed may exchange.
    virtual bool ShouldAllowPlayeSwapInTutorial(const PlayerPlateController& a, const PlayerPlateController& b) const
        = 0;
};
