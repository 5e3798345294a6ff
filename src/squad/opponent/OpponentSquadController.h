#pragma once

#include "core/events/Subscription.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/gui/Listeners.h"

#include <string>
#include <vector>

class OpponentPlayerPlateController;
namespace platform::gui {
class CanvasGroup;
class RectTransform;
} // namespace platform::gui

// Lays the next opponent's starting eleven over the own line-up: it fetches the opponent, fills
// the read-only opponent plates and cross-fades them with the own plates on each swap.
class OpponentSquadController : public platform::engine::Component {
public:
    static constexpr float FADE_TIME = 0.2f;
    static constexpr float DIMMED_PLATES_ALPHA = 0.1f;
    static constexpr const char* TUTORIAL_FOLDER = "Tutorial Live Match";
    static constexpr const char* TUTORIAL_RIVAL_FILE = "tutorial_rival_team.json";

    // Found below the overlay's own object when the screen leaves the list empty.
    std::vector<platform::engine::Ref<OpponentPlayerPlateController>> opponentPlates;
    platform::engine::Ref<platform::gui::RectTransform> fieldRect;
    platform::engine::Ref<platform::gui::CanvasGroup> currenTeamPlatesContainerCanvasGroup;
    platform::gui::Listeners<> onOpponentSquadActivated;
    platform::gui::Listeners<> onOpponentSquadDeactivated;

    void FetchOpponentData();
    void SetTutorialNextOponentTeam(const std::string& teamJson);
    void UpdateUI();
    void RefreshUI() { UpdateUI(); }
    void EnableOpponentSquad();
    void DisableOpponentSquad();
    void SortAndDistributeSiblings();
    static int PlatesPositionComparer(
        const OpponentPlayerPlateController& firstItem, const OpponentPlayerPlateController& secondItem);
    bool ShowingOpponentSquad() const { return showingOpponentSquad; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void FadeOverlay(float overlayAlpha, float ownPlatesAlpha);

    platform::engine::Ref<platform::gui::CanvasGroup> canvasGroup;
    bool showingOpponentSquad = false;
    EventSystems::Subscription subscriptions;
};
