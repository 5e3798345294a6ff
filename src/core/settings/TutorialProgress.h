#pragma once

// The first-time tutorial's stored progress, read from the preferences and the remote switch. It
// needs no tutorial manager, so the services of the loading scene and the models below the
// tutorial's screens ask it too. Main thread only.
class TutorialProgress {
public:
    // False only while the remote switch "show_tutorial" and the stored SHOULD_SHOW_TUTORIAL are
    // both on.
    static bool IsTutorialFinished();
    // The stored SHOULD_SHOW_TUTORIAL alone, which the start-up, the request executor and the
    // connectivity checks go by whatever the remote switch says.
    static bool IsStoredTutorialPending();
    // The stored CURRENT_TUTORIAL_STEP; 0 without preferences.
    static int GetStoredStepIndex();
};
