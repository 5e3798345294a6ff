#include "ui/navigation/PaginationInterface.h"

#include "core/locator/Core.h"

void PaginationInterface::Awake()
{
    Core::pagination = this;
}

void PaginationInterface::MoveToPage(int index)
{
    currentPage = index;
}
