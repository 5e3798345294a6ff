/*
 * Bus events for the stages of a video ad. Each names its placement, so a handler shared by
 * several placements must check it to pick out its own.
 */
#pragma once

namespace VideoAdPlacements {
enum class Placement : int;
}

namespace EventSystems::VideoAd {

struct VideoAdStartLoading {
    VideoAdPlacements::Placement placement;
};

struct VideoAdFailedToLoad {
    VideoAdPlacements::Placement placement;
};

struct VideoAdLoaded {
    VideoAdPlacements::Placement placement;
};

struct VideoAdQuit {
    VideoAdPlacements::Placement placement;
};

struct VideoAdCompleted {
    VideoAdPlacements::Placement placement;
};

struct MaxVideosConsumed {
    VideoAdPlacements::Placement placement;
};

} // namespace EventSystems::VideoAd
