#pragma once

namespace platform::engine {
class Template;
}

// The commentary ticker of the live screen.
class LiveCommentaryTemplates {
public:
    static constexpr int LINES = 4;
    static constexpr float LINE_STEP = 0.25f;
    static constexpr float RISE_SECONDS = 0.35f;

    // Part names: the root and its lines "Line0" to "Line3", the first at the bottom and each
    // next one a step further down, where it waits for its turn.
    static constexpr const char* TICKER = "Ticker";
    static constexpr const char* LINE_PREFIX = "Line";

    static platform::engine::Template Ticker();
};
