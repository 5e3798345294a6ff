/*
 * Checks that the page openers advance the tutorial when the player is on the page that the
 * current step waits for. An opener acts on two occasions: when a page change is announced, and
 * when the tutorial starts with the page already showing. The manager has to be running before the
 * openers are added, and progress is read from the stored step.
 */
#include "TutorialTestFixture.h"

#include "core/events/GeneralEvents.h"
#include "core/events/IGenericEventSystem.h"
#include "core/events/TutorialEvents.h"
#include "ui/navigation/PaginationInterface.h"
#include "ui/tutorial/ClubTutorialOpener.h"
#include "ui/tutorial/FormationTabTutorialOpener.h"
#include "ui/tutorial/HomeTutorialOpener.h"

namespace {

// Six plain steps; the openers wait at steps 1 (squad), 2 and 3 (home) and 3 (club).
class TutorialPageOpenerTest : public TutorialTestFixture {
protected:
    void SetUp() override
    {
        TutorialTestFixture::SetUp();
        // Default steps have no checkpoints, so the tutorial starts at step 0, where no opener
        // waits.
        manager = &Overlay(NumberedSteps(std::vector<TutorialStep>(6)));
        Advance(0.5);
        pages = platform::engine::GameObject::Create("Pages");
        pager = &pages->AddComponent<PaginationInterface>();
        pages->AddComponent<FormationTabTutorialOpener>().executeAfterTutorialStep = 1;
        pages->AddComponent<HomeTutorialOpener>().executeAfterTutorialSteps = {2, 3};
        pages->AddComponent<ClubTutorialOpener>().executeAfterTutorialStep = 3;
    }

    // Announces the page without moving the pager, so the openers must act on the number in the
    // event.
    void Reach(int page) { Core::events->Trigger(EventSystems::SwipeNavigationPageChanged{page}); }

    TutorialManager* manager = nullptr;
    platform::engine::Ref<platform::engine::GameObject> pages;
    PaginationInterface* pager = nullptr;
};

TEST_F(TutorialPageOpenerTest, ReachingThePageAtItsStepShowsTheNextStep)
{
    struct Case {
        int at;
        int page;
        int shown;
        const char* why;
    };
    // Home at step 2 advances to 3, which is also in its list, and so again to 4, where it stops.
    const Case cases[] = {
        {1, PaginationInterface::SQUAD_PAGE, 2, "the squad page at its step"},
        {1, PaginationInterface::CLUB_PAGE, 1, "another page"},
        {0, PaginationInterface::SQUAD_PAGE, 0, "the squad page at another step"},
        {3, PaginationInterface::CLUB_PAGE, 4, "the club page at its step"},
        {2, PaginationInterface::HOME_PAGE, 4, "home: consecutive steps advance twice"},
        {3, PaginationInterface::HOME_PAGE, 4, "home: the second step alone"},
        {4, PaginationInterface::HOME_PAGE, 4, "home at a step it does not wait at"},
    };
    for (const Case& c : cases) {
        // Sets the step anew for each case, so the cases do not depend on each other.
        manager->ShowTutorialStep(c.at);
        Reach(c.page);
        EXPECT_EQ(Stored(), c.shown) << c.why;
    }
}

// The pager reports only changes: a tutorial resumed on the page it sends the player to would
// wait for ever.
TEST_F(TutorialPageOpenerTest, ATutorialResumedOnThePageMovesOnAtOnce)
{
    // Moves while step 0 is stored, so the club opener, which waits at 3, does not act yet.
    pager->MoveToPage(PaginationInterface::CLUB_PAGE);
    manager->ShowTutorialStep(3);
    Core::events->Trigger<EventSystems::Tutorial::TutorialStarted>();
    EXPECT_EQ(Stored(), 4);

    // The pager is still on the club page, so the squad opener must leave its step alone.
    manager->ShowTutorialStep(1);
    Core::events->Trigger<EventSystems::Tutorial::TutorialStarted>();
    EXPECT_EQ(Stored(), 1) << "the squad page is not showing";
}

} // namespace
