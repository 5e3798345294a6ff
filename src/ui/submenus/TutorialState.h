#pragma once

// Whether the scripted tutorial is over, as the tutorial manager answers it: false only while
// the remote switch "show_tutorial" is on and the stored flag says the tutorial is pending.
// Stands until the tutorial manager is there to ask.
class TutorialState {
public:
    static bool IsTutorialFinished();
};
