/*
 * Adds the steps of other panels to this panel's own two sequences, so that one restart moves them
 * all.
 */
#include "ui/folding/PushingComponent.h"

#include "platform/tween/Sequence.h"
#include "ui/folding/PushableComponent.h"

#include <algorithm>

void PushingComponent::OnCreated()
{
    // Must come first: it builds the sequences that push dereferences.
    BasePushComponent::OnCreated();
    const std::size_t count = std::max(componentsToPushHorizontallly.size(), componentsToPushVertically.size());
    auto push = [this](const platform::engine::Ref<PushableComponent>& pushed) {
        if (!pushed) return;
        // The steps are inserted at fixed times counted from zero, so they run beside this panel's
        // own steps, not after them.
        pushed->AddUnfoldingTweens(*unfoldAnimation);
        pushed->AddFoldingTweens(*foldAnimation);
    };
    for (std::size_t i = 0; i < count; ++i) {
        if (i < componentsToPushHorizontallly.size()) push(componentsToPushHorizontallly[i]);
        if (i < componentsToPushVertically.size()) push(componentsToPushVertically[i]);
    }
}
