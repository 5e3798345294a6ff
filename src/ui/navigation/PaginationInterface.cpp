/*
 * Wraps the pager and publishes itself as Core::pagination when it awakes; a later instance
 * replaces an earlier one.
 */
#include "ui/navigation/PaginationInterface.h"

#include "core/locator/Core.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/HorizontalScrollSnap.h"

void PaginationInterface::Awake()
{
    if (!pagManager) pagManager = GetComponent<platform::gui::HorizontalScrollSnap>();
    Core::pagination = this;
}

void PaginationInterface::MoveToPage(int index)
{
    // Remembered even with a pager, but read back only without one.
    requestedPage = index;
    if (pagManager) pagManager->GoToScreen(index);
}

int PaginationInterface::CurrentPage() const
{
    return pagManager ? pagManager->CurrentPage() : requestedPage;
}
