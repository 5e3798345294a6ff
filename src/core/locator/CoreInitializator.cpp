/*
 * Prepares Core's static state before resetting it, as soon as the component awakes.
 */
#include "core/locator/CoreInitializator.h"

#include "core/locator/Core.h"

void CoreInitializator::Awake()
{
    Core::EnsureStaticInit();
    Core::ResetCore();
}
