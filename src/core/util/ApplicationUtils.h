#pragma once

class ApplicationUtils {
public:
    // Leaves the app: the frame loop ends after the current frame.
    static void Minimize();
};
