/*
 * Keeps one main screen and a stack of screens above it, and reports the screen on top after each
 * change. SetScreenName, where those reports end, only writes a debug line.
 */
#include "core/analytics/AnalyticsScreenViews.h"

#include "core/log/Log.h"

void AnalyticsScreenViews::SetMainScreen(const ScreenView& mainScreen)
{
    currentMainScreenView = mainScreen;
    SetScreenName(mainScreen.ScreenName, mainScreen.ScreenClass);
}

void AnalyticsScreenViews::SetSecondaryScreen(const ScreenView& secondaryScreen)
{
    // Made on the first push; until then the null pointer counts as an empty stack, which
    // PopSecondaryScreen checks for.
    if (!secondaryScreenNamesStack) {
        secondaryScreenNamesStack = std::make_unique<std::stack<ScreenView>>();
    }
    secondaryScreenNamesStack->push(secondaryScreen);
    SetScreenName(secondaryScreen.ScreenName, secondaryScreen.ScreenClass);
}

void AnalyticsScreenViews::PopSecondaryScreen()
{
    if (!secondaryScreenNamesStack || secondaryScreenNamesStack->empty()) {
        return;
    }
    secondaryScreenNamesStack->pop();
    // Picked after the pop: with home below training and player_details, one pop reports training
    // and the next reports home.
    const ScreenView& shown
        = secondaryScreenNamesStack->empty() ? currentMainScreenView : secondaryScreenNamesStack->top();
    SetScreenName(shown.ScreenName, shown.ScreenClass);
}

void AnalyticsScreenViews::SetScreenName(const std::string& screenName, const std::string& screenClass)
{
    Log::DebugInfo(
        "[Analytics Screen Views] AVOIDED Setting current screen to " + screenName + " (" + screenClass + ")");
}
