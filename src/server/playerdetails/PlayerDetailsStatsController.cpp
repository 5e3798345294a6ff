/*
 * Fills the statistics rows from the player's stats and hides the rows that don't suit the
 * position. SetPlayerModel stores the player and, unless it is null, runs the update: labels
 * first, then the twelve figures written for everyone, then the goalkeeper's or the outfield
 * player's part.
 */
#include "server/playerdetails/PlayerDetailsStatsController.h"

#include "platform/engine/GameObject.h"
#include "platform/gui/Label.h"
#include "platform/gui/Ui.h"
#include "server/playerdetails/PlayerDetailsTemplates.h"
#include "squad/models/PlayerModel.h"

#include <algorithm>
#include <string>

namespace {

// Indexes into PlayerDetailsTemplates::STAT_LINES.
enum Line : std::size_t {
    // Counts up from 0 to 13 for INJURIES and also indexes statLabels, so a new row must take the
    // same place here, in STAT_LINES and in the captions.
    GOALS,
    SAVES,
    GOALS_RECEIVED,
    REDS,
    CHANCES,
    SHOTS,
    OFFSIDES,
    FOULS,
    MATCHES_PLAYED,
    PENALTY_GOALS,
    YELLOWS,
    ASSISTS,
    CORNERS,
    INJURIES,
};

} // namespace

void PlayerDetailsStatsController::SetPlayerModel(const std::shared_ptr<PlayerModel>& player)
{
    playerModel = player;
    if (playerModel) UpdateStatsTabUI();
}

void PlayerDetailsStatsController::UpdateStatsTabUI()
{
    for (std::size_t i = 0; i < statLabels.size(); ++i) {
        if (!statLabels[i]) {
            statLabels[i] = platform::gui::ui::Part<platform::gui::Label>(
                GetGameObject(), std::string(PlayerDetailsTemplates::STAT_LINES[i]) + "/Value");
        }
    }
    const PlayerStats& s = playerModel->playerStats;
    auto show = [&](Line line, int value) {
        if (statLabels[line]) statLabels[line]->SetText(std::to_string(value));
    };
    auto hideRow = [&](Line line) {
        if (!statLabels[line]) return;
        // The parent of a value label is the whole row, caption included.
        if (auto row = statLabels[line]->GetGameObject().Parent()) row->SetActive(false);
    };
    show(GOALS, s.Goals);
    show(REDS, s.TotalRedCards);
    show(CHANCES, s.ChancesToScore);
    show(SHOTS, s.Shots);
    show(OFFSIDES, s.Offsides);
    show(FOULS, s.FoulsCommited);
    show(MATCHES_PLAYED, s.PlayedMatches);
    show(PENALTY_GOALS, s.PenaltyGoals);
    show(YELLOWS, s.TotalYellowCards);
    show(ASSISTS, s.Assists);
    show(CORNERS, s.Corners);
    show(INJURIES, s.TotalInjuries);
    const auto& positions = playerModel->Positions;
    // Goalkeeper among several positions is enough; the values written above for chances, shots
    // and offsides are then hidden with their rows.
    if (std::find(positions.begin(), positions.end(), PlayerModel::PlayerPosition::GK) != positions.end()) {
        show(SAVES, s.GoalkeeperSaves);
        show(GOALS_RECEIVED, s.GoalsReceived);
        hideRow(CHANCES);
        hideRow(SHOTS);
        hideRow(OFFSIDES);
    } else {
        hideRow(SAVES);
        hideRow(GOALS_RECEIVED);
    }
}
