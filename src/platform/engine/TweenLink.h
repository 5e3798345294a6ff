#pragma once

#include "platform/engine/Ref.h"
#include "platform/tween/Tween.h"

namespace platform::engine {

// Ties a tween to a scene object or component: once that is destroyed the tween dies silently,
// so an animation never writes into a screen that is gone.
template <typename T>
tween::Tween& LinkTween(tween::Tween& tween, Ref<T> owner)
{
    return tween.SetLink([owner] { return static_cast<bool>(owner); });
}

} // namespace platform::engine
