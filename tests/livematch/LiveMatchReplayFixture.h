#pragma once

#include "LiveMatchTestFixture.h"

#include "livematch/records/LiveMatchSocketSynchDeserializer.h"
#include "livematch/records/LiveMatchSocketSynchModel.h"
#include "livematch/store/MinutesManager.h"
#include "platform/storage/ReadOnlyAssetsFolder.h"

#include <fstream>
#include <functional>
#include <memory>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

// Replays the shipped scripted match on the manual clock as a server would stream it: chunk k
// (minutes 5k-4 to 5k) arrives at second 5k, just before the clock's tick of that second.
class LiveMatchReplayFixture : public LiveMatchTestFixture {
protected:
    void SetUp() override
    {
        LiveMatchTestFixture::SetUp();
        LiveMatchCore::Data::Initialize();
        LiveMatchSocketSynchDeserializer reader;
        for (int minute = 5; minute <= 90; minute += 5) {
            std::ifstream in(platform::storage::ReadOnlyAssetsFolder() / "Tutorial Live Match"
                / ("tutorial_live_match_" + std::to_string(minute) + ".json"));
            std::stringstream text;
            text << in.rdbuf();
            std::optional<LiveMatchSocketSynchModel> chunk;
            reader.Deserialize(text.str(), [&](auto result) { chunk = std::move(result.model); });
            ASSERT_TRUE(PumpUntil([&] { return chunk.has_value(); }, 500)) << minute;
            chunks.push_back(std::move(*chunk));
        }
        clock = std::make_unique<LiveMatchCore::MinutesManager>(
            [this](const std::string& text) { stops.push_back(text); }, nullptr);
        clock->Initialize();
    }

    // Runs the clock from second 0 to `seconds`; `deliver(second)` files what arrives then.
    void Play(int seconds, const std::function<void(int)>& deliver)
    {
        deliver(0);
        clock->StartLoop();
        app.Advance(0.5);
        for (int second = 1; second <= seconds && stops.empty(); ++second) {
            deliver(second);
            app.Advance(1.0);
            stopSecond = stops.empty() ? 0 : second;
        }
    }

    // The chunk the server sends at this second, when it sends one.
    const LiveMatchSocketSynchModel* ChunkAt(int second) const
    {
        const int index = second / 5 - 1;
        return second % 5 == 0 && index >= 0 && index < static_cast<int>(chunks.size()) ? &chunks[index] : nullptr;
    }

    static std::vector<int> Range(int from, int to)
    {
        std::vector<int> minutes(static_cast<std::size_t>(to - from + 1));
        std::iota(minutes.begin(), minutes.end(), from);
        return minutes;
    }

    std::vector<LiveMatchSocketSynchModel> chunks;
    std::unique_ptr<LiveMatchCore::MinutesManager> clock;
    std::vector<std::string> stops;
    int stopSecond = 0;
};
