#pragma once

#include "platform/engine/Component.h"

// Names the main screen shown whenever the five-page main pager changes page.
class AnalyticsMainScreenViewTracker : public platform::engine::Component {
public:
    void OnPageChanged(int page);
};
