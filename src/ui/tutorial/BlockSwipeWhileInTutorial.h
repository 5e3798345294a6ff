#pragma once

#include "core/events/Subscription.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace platform::gui {
class HorizontalScrollSnap;
}
namespace EventSystems::Tutorial {
struct TutorialStarted;
struct TutorialFinished;
} // namespace EventSystems::Tutorial

// On the main pager: while the tutorial runs the pages turn only where a step leads, never by a
// swipe.
class BlockSwipeWhileInTutorial : public platform::engine::Component {
public:
    // The pager on the same object, found when created.
    platform::engine::Ref<platform::gui::HorizontalScrollSnap> horizontalScroll;

    void OnTutorialStarted(const EventSystems::Tutorial::TutorialStarted& event);
    void OnTutorialFinished(const EventSystems::Tutorial::TutorialFinished& event);

protected:
    void Awake() override;

private:
    void SetSwipe(bool enabled);

    EventSystems::Subscription tutorialEvents;
};
