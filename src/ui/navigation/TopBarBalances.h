#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace EventSystems {
struct TeamEconomyBalanceUpdated;
namespace DataReceived {
struct AfterMatchUpdateDataRecieved;
struct GameDataReceived;
} // namespace DataReceived
} // namespace EventSystems
namespace platform::gui {
class Label;
}

// The top bar's five balances of the user's club, shown as they stand in GameData and again on
// every balance event. Plain numbers: the animated counters and flying coins come later.
class TopBarBalances : public platform::engine::Component {
public:
    // Found under "Balances/<name>/Value" when empty.
    platform::engine::Ref<platform::gui::Label> hardCoinText;
    platform::engine::Ref<platform::gui::Label> softCoinText;
    platform::engine::Ref<platform::gui::Label> conditionText;
    platform::engine::Ref<platform::gui::Label> moraleText;
    platform::engine::Ref<platform::gui::Label> injuriesText;

    void SetCurrentBalance();

    void OnBalanceUpdated(const EventSystems::TeamEconomyBalanceUpdated& event);
    void OnAfterMatchUpdate(const EventSystems::DataReceived::AfterMatchUpdateDataRecieved& event);
    void OnGameData(const EventSystems::DataReceived::GameDataReceived& event);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    bool subscribed = false;
};
