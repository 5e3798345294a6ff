#pragma once

#include "platform/engine/Component.h"

// Marks the loading scene for start-up profiling; it does nothing itself.
class ProfileStartupTime : public platform::engine::Component {};
