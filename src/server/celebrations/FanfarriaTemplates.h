#pragma once

#include "ui/popups/FanfarriaType.h"

#include <string>

namespace platform::engine {
class Template;
}

// The object tree of the celebration popup: one content panel per moment, the glow behind it, the
// confetti and the exit button.
class FanfarriaTemplates {
public:
    static constexpr const char* FANFARRIA_POPUP = "FanfarriaPopup";
    static constexpr const char* GLOW = "Window/Glow";
    static constexpr const char* CONTENTS = "Window/Contents";
    static constexpr const char* CONFETTI = "Window/Confetti";
    static constexpr const char* EXIT = "Window/Exit";
    // Below a moment's panel.
    static constexpr const char* TITLE = "Title";
    static constexpr const char* JERSEY = "Jersey";
    static constexpr const char* CREST = "Crest";
    static constexpr const char* DORSAL = "Jersey/Dorsal";
    static constexpr const char* MESSAGE = "Message";
    static constexpr const char* SPONSOR = "Sponsor";
    static constexpr const char* LOCAL_CREST = "LocalCrest";
    static constexpr const char* AWAY_CREST = "AwayCrest";
    static constexpr const char* GLOW_SPRITE = "fanfarria_glow";

    // "Window/Contents/<the moment's name>".
    static std::string ContainerPath(FanfarriaType type);

    static platform::engine::Template FanfarriaPopup();
};
