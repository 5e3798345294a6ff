/*
 * Fills the popup's day cells from the stored rewards and gives the cell of today special
 * treatment: its rewards are tracked, announced by an event, and the progress bar grows to it.
 * Awake collects the cells and Start fills them. A match with today sets rewardsPending, which
 * decides whether the popup may be closed at once and whether closing it refreshes the balance.
 */
#include "server/dailyrewards/DailyRewardPopupController.h"

#include "core/analytics/AnalyticsConstants.h"
#include "core/analytics/IAnalyticsManager.h"
#include "core/economy/EconomyItem.h"
#include "core/events/GeneralEvents.h"
#include "core/events/IGenericEventSystem.h"
#include "core/locator/Core.h"
#include "core/time/DateUtils.h"
#include "market/dailyrewards/DailyRewardModel.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/Ui.h"
#include "platform/tween/TweenManager.h"
#include "server/dailyrewards/DailyRewardTemplates.h"
#include "server/dailyrewards/SingleRewardController.h"
#include "server/gamedata/GameData.h"
#include "ui/popups/PopupTemplates.h"

#include <chrono>
#include <memory>

namespace {

// Drops the time of day and ignores the year: 5 March 23:10 and 5 March 01:00 match, even in
// different years.
bool SameMonthAndDay(DateTime a, DateTime b)
{
    const std::chrono::year_month_day x{std::chrono::floor<std::chrono::days>(a)};
    const std::chrono::year_month_day y{std::chrono::floor<std::chrono::days>(b)};
    return x.month() == y.month() && x.day() == y.day();
}

} // namespace

void DailyRewardPopupController::Awake()
{
    const auto& self = GetGameObject();
    if (!barFill) barFill = platform::gui::ui::Part<platform::gui::RectTransform>(self, DailyRewardTemplates::BAR_FILL);
    if (rewardControllers.empty()) {
        if (const auto days = self.Find(DailyRewardTemplates::DAYS)) {
            // The order of this list is the order of the days: the first cell shows the first
            // stored reward.
            rewardControllers = days->GetComponentsInChildren<SingleRewardController>(true);
        }
    }
    if (const auto close = self.Find(PopupTemplates::CLOSE)) close->SetActive(false);
}

void DailyRewardPopupController::Start()
{
    // Has to run before the check below, since it sets rewardsPending.
    SetRewards();
    // Without a day of today no box can open: the player may close it at once.
    if (!rewardsPending) {
        for (const auto& cell : rewardControllers) {
            if (cell) {
                cell->EnableDismissing();
                break;
            }
        }
    }
}

void DailyRewardPopupController::SetRewards()
{
    // Without game data this yields an empty value of the same type; decltype does not evaluate
    // its operand, so the null pointer is not touched.
    const auto& days = Core::GameData ? Core::GameData->DailyRewards : decltype(Core::GameData->DailyRewards){};
    const std::size_t count = days ? days->size() : 0;
    for (std::size_t i = 0; i < rewardControllers.size(); ++i) {
        const auto& cell = rewardControllers[i];
        if (!cell) continue;
        // Cells beyond the stored days are hidden: with 5 days, the cells at index 5 and up
        // disappear.
        if (i >= count) {
            cell->GetGameObject().SetActive(false);
            continue;
        }
        // An unreadable day keeps its place and shows as a day of nothing.
        const DailyRewardModel day = (*days)[i] ? *(*days)[i] : DailyRewardModel{};
        cell->SetReward(day);
        cell->SetDayNumber(int(i) + 1);
        // Without the date service no day counts as today, though the cells are still filled.
        if (!Core::dateUtils || !SameMonthAndDay(day.RewardDay, Core::dateUtils->GetServerNowTime())) continue;
        TrackRewardsAnalitycs(day);
        rewardsPending = true;
        // The event gets its own copy, because day lives only for this pass of the loop.
        Core::events->Trigger(EventSystems::DailyRewardTopBarPreProcessing{std::make_shared<DailyRewardModel>(day)});
        auto bar = barFill;
        if (!bar) continue;
        const float from = bar->AnchorMax().y;
        // The bar's top is a share of the full height: if DAYS is 7, the third cell gives 3 / 7,
        // about 0.43. Without the float casts, whole-number division would give 0 for every day
        // before the last.
        const float to = float(i + 1) / float(DAYS);
        platform::tween::TweenManager::Current()
            .To<float>(
                this, [from] { return from; },
                [bar](float top) {
                    // Checked at each step, since the bar may be gone by the time the delayed
                    // animation runs.
                    if (bar) bar->SetAnchorMax({1, top});
                },
                to, barAnimationDuration)
            ->SetDelay(BAR_DELAY);
    }
}

void DailyRewardPopupController::TrackRewardsAnalitycs(const DailyRewardModel& reward)
{
    if (!Core::analiticsManager) return;
    // The known and the random reward are reported as two separate earnings, whatever their
    // amounts.
    for (const auto& [kind, amount] :
        {std::pair{reward.KnownReward, reward.KnownRewardAmmount}, {reward.RandomReward, reward.RandomRewardAmmount}}) {
        Core::analiticsManager->TrackEarnVirtualCurrency(
            AnalyticsConstants::EconomyItemToCurrencyName(kind), amount, AnalyticsConstants::SaleType::DAILY_REWARD);
    }
}

void DailyRewardPopupController::OnDestroy()
{
    // Closed before the boxes threw today's rewards: the counters show the record again.
    if (rewardsPending && Core::events) Core::events->Trigger<EventSystems::TeamEconomyBalanceUpdated>();
}
