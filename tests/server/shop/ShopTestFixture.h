/*
 * Gives the shop tests a known purse and records what the shop reports while they run. Analytics
 * calls and purchase events are turned into short strings, so a test can compare whole sequences
 * at once. SetUp installs the recorder and the subscription before ResetPurse fills the purse and
 * empties the records. Result builds the server's answers, and AwaitPurchases waits until the
 * events they cause have arrived.
 */
#pragma once

#include "../stadium/ClubRequestsFixture.h"

#include "core/events/DataReceivedEvents.h"
#include "core/text/LocalizationManager.h"
#include "market/shop/ConsumiblePurchaseResultModel.h"
#include "server/analytics/AnalyticsManagerImpl.h"

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// The club at the fake server with a purse of every kind; the currency reports to analytics and
// the shop's purchase announcements are written down in order.
class ShopTestFixture : public ClubRequestsFixture {
public:
    // The overrides do not call the base class, so these two reports end up in the list and go no
    // further.
    class RecordingAnalytics : public AnalyticsManagerImpl {
    public:
        std::vector<std::string> reports;

        void TrackEarnVirtualCurrency(
            AnalyticsConstants::VirtualCurrencyName name, float value, AnalyticsConstants::SaleType saleType) override
        {
            // The cast drops the fraction: a reward of 2.5 is written as 2, although the balance
            // gets the full amount.
            reports.push_back("earn " + std::string(AnalyticsConstants::Name(name)) + " "
                + std::to_string(static_cast<int>(value)) + " " + std::string(AnalyticsConstants::Name(saleType)));
        }
        void TrackSpendVirtualCurrency(
            AnalyticsConstants::VirtualCurrencyName name, float value, const std::string& itemName) override
        {
            reports.push_back("spend " + std::string(AnalyticsConstants::Name(name)) + " "
                + std::to_string(static_cast<int>(value)) + " " + itemName);
        }
    };

    void OnPurchase(const EventSystems::DataReceived::ConsumiblePurchaseDataReceived& e)
    {
        // An event without a model stands for an answer that could not be read.
        purchases.push_back(e.ConsumiblePurchase ? "purchase" : "purchase none");
    }

protected:
    void SetUp() override
    {
        ClubRequestsFixture::SetUp();
        // Must come before ResetPurse, which clears the recorder's list through this pointer.
        analytics = std::make_shared<RecordingAnalytics>();
        Core::analiticsManager = analytics;
        Keep(Core::events->Subscribe(EventSystems::Callback<&ShopTestFixture::OnPurchase>(this)));
        ResetPurse();
        LoadEnglish();
    }

    static void LoadEnglish()
    {
        const char* assets = std::getenv("CLUB_ASSETS_DIR");
        // Without the variable, the path is relative to the working directory. A file that cannot
        // be opened gives an empty text rather than an error here.
        std::ifstream file(std::string(assets != nullptr ? assets : "assets") + "/Languages/en.json");
        std::stringstream text;
        text << file.rdbuf();
        Core::localizationManager = std::make_shared<LocalizationManager>();
        Core::localizationManager->LoadStrings(text.str());
    }

    // The purse of every test, and nothing written down yet: a table of cases starts each row here.
    void ResetPurse()
    {
        TeamModel& team = *Core::GameData->Team;
        team.SoftCoinsBalance = 5.0f;
        team.InjuryConsumibleBalance = 1;
        team.ConditionConsumibleBalance = 1;
        team.MoralConsumibleBalance = 1;
        // Hard coins are kept on the manager, although the tests read them through the team.
        Core::GameData->Manager->HardCoinBalance = 100;
        analytics->reports.clear();
        purchases.clear();
        caller->outcomes.clear();
    }

    static std::string Result(int itemType, float reward, float price)
    {
        // std::to_string writes floats with six decimals, so a reward of 120 is sent as
        // 120.000000.
        return "{\"item_type\":" + std::to_string(itemType) + ",\"reward\":" + std::to_string(reward)
            + ",\"price\":" + std::to_string(price) + "}";
    }

    void AwaitPurchases(std::size_t count)
    {
        // Counts from the last ResetPurse. The further pumping lets surplus announcements arrive,
        // so that an exact comparison afterwards can catch them.
        EXPECT_TRUE(PumpUntil([&] { return purchases.size() >= count; }));
        PumpUntil([] { return false; }, 10);
    }

    std::shared_ptr<RecordingAnalytics> analytics;
    std::vector<std::string> purchases;
};
