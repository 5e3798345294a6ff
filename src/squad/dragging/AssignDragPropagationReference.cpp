/*
 * Points the shared drag relay at this component's scroll view and pager, or back at those of the
 * initial assigner.
 */
#include "squad/dragging/AssignDragPropagationReference.h"

#include "core/locator/Core.h"
#include "squad/dragging/DragPropagationReference.h"

void AssignDragPropagationReference::Awake()
{
    if (!setAtStart) return;
    initialReferencer = this;
    SetReferencesToDragPropagator();
}

void AssignDragPropagationReference::SetReferencesToDragPropagator()
{
    if (DragPropagationReference* relay = Core::dragPropagationReference.Get()) {
        // Both targets are overwritten, so one left empty here gets no drags from the relay.
        relay->scrollViewToReceivePropagatedDrags = scrollView;
        relay->horizontalPager = horizontalPager;
    }
}

void AssignDragPropagationReference::SetInitialReferencesToDragPropagator()
{
    if (initialReferencer) initialReferencer->SetReferencesToDragPropagator();
}
