/*
 * Keeps the menu's toggles and the pager on the same page by listening to both. A toggle's
 * position in the list is its page number.
 */
#include "ui/navigation/BottomMenuBinding.h"

#include "core/locator/Core.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/HorizontalScrollSnap.h"
#include "platform/gui/Toggle.h"
#include "platform/gui/ToggleGroup.h"
#include "ui/navigation/PaginationInterface.h"

void BottomMenuBinding::Start()
{
    // Inactive toggles are included, since leaving one out would shift the page numbers after it.
    if (toggles.empty()) toggles = GetGameObject().GetComponentsInChildren<platform::gui::Toggle>(true);
    if (!pager && Core::pagination) pager = Core::pagination->pagManager;
    auto group = GetComponent<platform::gui::ToggleGroup>();
    if (!group)
        group = platform::engine::Ref<platform::gui::ToggleGroup>(
            &GetGameObject().AddComponent<platform::gui::ToggleGroup>());
    for (auto& toggle : toggles) {
        // Grouped before the listeners are added, so a toggle changed by joining does not move the
        // pager.
        if (toggle) toggle->SetGroup(group.Get());
    }
    for (std::size_t i = 0; i < toggles.size(); ++i) {
        if (!toggles[i]) continue;
        toggles[i]->onValueChanged.AddListener(this, [i](bool on) {
            if (on && Core::pagination) Core::pagination->MoveToPage(static_cast<int>(i));
        });
    }
    if (!pager) return;
    pager->onSelectionPageChanged.AddListener(this, [this](int page) { ShowPage(page); });
    // Shows the page the pager is already on, as no event has announced it.
    ShowPage(pager->CurrentPage());
}

void BottomMenuBinding::ShowPage(int page)
{
    if (page < 0 || page >= static_cast<int>(toggles.size()) || !toggles[page]) return;
    // Turning a toggle on asks the pager for the same page again; this check ends the round trip.
    if (!toggles[page]->IsOn()) toggles[page]->SetIsOn(true);
}
