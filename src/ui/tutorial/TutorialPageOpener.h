#pragma once

#include "core/events/Subscription.h"
#include "platform/engine/Component.h"

namespace EventSystems {
struct SwipeNavigationPageChanged;
namespace Tutorial {
struct TutorialStarted;
}
} // namespace EventSystems

// What the page openers share: on reaching their page of the main pager, they move the tutorial
// on from the steps they wait at. A tutorial resumed while the page already shows counts as
// reaching it, since the pager reports only changes and the player could not go there again.
class TutorialPageOpener : public platform::engine::Component {
public:
    explicit TutorialPageOpener(int pageNum) : pageNum(pageNum) {}

    int PageNum() const { return pageNum; }

    void OnPageChanged(const EventSystems::SwipeNavigationPageChanged& event);
    void OnTutorialStarted(const EventSystems::Tutorial::TutorialStarted& event);

    // The next step when the current step is `stepIndex`; what every opener does on its page or
    // screen.
    static void ShowNextStepAfter(int stepIndex);

protected:
    void Awake() override;

    // Called on the page: shows the next step when the current one is awaited here.
    virtual void OpenTutorialSteps() = 0;

private:
    int pageNum;
    EventSystems::Subscription subscriptions;
};
