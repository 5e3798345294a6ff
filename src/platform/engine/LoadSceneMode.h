#pragma once

namespace platform::engine {

enum class LoadSceneMode {
    SINGLE,   // every loaded scene is unloaded first; objects kept by DontDestroyOnLoad survive
    ADDITIVE, // joins the scenes already loaded
};

} // namespace platform::engine
