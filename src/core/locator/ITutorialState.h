#pragma once

// What the models below the tutorial's screens ask of the running tutorial, which alone knows its
// step list. TutorialManager implements it; Core::TutorialState() is the manager of the moment.
class ITutorialState {
public:
    virtual ~ITutorialState() = default;

    // The tutorial stands at one of its scripted-match steps.
    virtual bool ShouldShowTutorialMatch() const = 0;
};
