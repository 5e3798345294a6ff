#pragma once

namespace EventSystems {

// Two plates exchanged their players by a drop: the tutorial's substitution step is done.
struct PlayerPlatesSwapped {};

} // namespace EventSystems
