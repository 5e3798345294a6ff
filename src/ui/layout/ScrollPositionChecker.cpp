/*
 * Compares each scroll position with two lists of thresholds, the y value with one and the x value
 * with the other, and invokes the actions of the checks that hold. No state is kept between
 * events, so an action repeats while its check holds.
 */
#include "ui/layout/ScrollPositionChecker.h"

#include "platform/engine/GameObject.h"
#include "platform/gui/ScrollView.h"

bool ScrollPositionChecker::PositionCheck::Holds(float value) const
{
    switch (comparison) {
    case ComparisonType::LESS_THAN:
        return value < AtYPosition;
    case ComparisonType::EQUAL:
        // An exact float match, with no tolerance.
        return value == AtYPosition;
    case ComparisonType::GREATHER_THAN:
        return value > AtYPosition;
    }
    return false;
}

void ScrollPositionChecker::Awake()
{
    if (scrollToListen) {
        scrollToListen->onValueChanged.AddListener(*this, [this](platform::math::Vec2 at) { OnPosition(at); });
    }
}

void ScrollPositionChecker::OnPosition(platform::math::Vec2 position)
{
    for (const auto& check : positionChecks) {
        if (check.Holds(position.y) && check.ActionToPerform) check.ActionToPerform->Invoke();
    }
    for (const auto& check : horizontalPositionChecks) {
        if (check.Holds(position.x) && check.ActionToPerform) check.ActionToPerform->Invoke();
    }
}
