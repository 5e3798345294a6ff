#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace platform::gui {
class HorizontalScrollSnap;
class ScrollView;
} // namespace platform::gui

// Tells the drag relay which scroll view and pager are in charge: a screen with its own scroller
// takes over, and hands back to the first assigner when it goes.
class AssignDragPropagationReference : public platform::engine::Component {
public:
    platform::engine::Ref<platform::gui::ScrollView> scrollView;
    platform::engine::Ref<platform::gui::HorizontalScrollSnap> horizontalPager;
    bool setAtStart = false;

    void SetReferencesToDragPropagator();
    void SetInitialReferencesToDragPropagator();
    static platform::engine::Ref<AssignDragPropagationReference> InitialReferencer() { return initialReferencer; }

protected:
    void Awake() override;

private:
    static inline platform::engine::Ref<AssignDragPropagationReference> initialReferencer;
};
