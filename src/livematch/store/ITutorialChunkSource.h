#pragma once

namespace LiveMatchCore {

// Where the scripted tutorial match comes from, one chunk at a time; the live match interactor
// is the one source, made by the layer that knows it.
class ITutorialChunkSource {
public:
    virtual ~ITutorialChunkSource() = default;

    virtual void ReadAndCacheTutorialFiles() = 0;
    // Hands the next chunk on as a live chunk; nothing once the tutorial is over.
    virtual void RequestNextTutorialLiveMatchChunk() = 0;
};

} // namespace LiveMatchCore
