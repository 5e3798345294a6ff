/*
 * Fills five labels from the team held in GameData and refills them whenever one of three events
 * fires. Awake looks up the labels, Start subscribes and then draws once by hand, and later events
 * run the same SetCurrentBalance. That method reads the model afresh each time, so the component
 * keeps no copy of a balance.
 */
#include "ui/navigation/TopBarBalances.h"

#include "core/events/DataReceivedEvents.h"
#include "core/events/GeneralEvents.h"
#include "core/events/RedrawOn.h"
#include "core/locator/Core.h"
#include "market/economy/CurrencyHelper.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Label.h"
#include "platform/gui/Ui.h"
#include "server/gamedata/GameData.h"
#include "squad/models/TeamModel.h"
#include "ui/navigation/MainFrameTemplates.h"

#include <string>

namespace ui = platform::gui::ui;
using platform::gui::Label;

void TopBarBalances::Awake()
{
    using Frame = MainFrameTemplates;
    auto find = [this](platform::engine::Ref<Label>& label, const char* balance) {
        if (!label) label = ui::Part<Label>(GetGameObject(), std::string(balance) + "/" + Frame::BALANCE_VALUE);
    };
    find(hardCoinText, Frame::HARD_COIN);
    find(softCoinText, Frame::SOFT_COIN);
    find(conditionText, Frame::CONDITION);
    find(moraleText, Frame::MORALE);
    find(injuriesText, Frame::INJURIES);
}

void TopBarBalances::Start()
{
    // The subscription covers only events that fire from here on; the direct call after it draws
    // what is already loaded.
    redraw = EventSystems::RedrawOn<EventSystems::TeamEconomyBalanceUpdated,
        EventSystems::DataReceived::AfterMatchUpdateDataRecieved, EventSystems::DataReceived::GameDataReceived>(
        this, &TopBarBalances::SetCurrentBalance);
    SetCurrentBalance();
}

void TopBarBalances::SetCurrentBalance()
{
    const auto team = Core::GameData ? Core::GameData->Team : nullptr;
    auto show = [](const platform::engine::Ref<Label>& label, const std::string& text) {
        // A layout may lack some of the five labels; a missing one is skipped and the others are
        // still filled.
        if (label) label->SetText(text);
    };
    // Without data or a team each label reads "-", which keeps an unknown balance distinct from a
    // real 0.
    if (!team) {
        for (const auto* label : {&hardCoinText, &softCoinText, &conditionText, &moraleText, &injuriesText})
            show(*label, "-");
        return;
    }
    show(hardCoinText, std::to_string(team->HardCoinBalance()));
    // Soft coins alone go through the currency formatter; the other four balances are written out
    // in full by std::to_string.
    show(softCoinText, CurrencyHelper::CurrencyToHumanReadable(team->SoftCoinsBalance, false));
    show(conditionText, std::to_string(team->ConditionConsumibleBalance));
    show(moraleText, std::to_string(team->MoralConsumibleBalance));
    show(injuriesText, std::to_string(team->InjuryConsumibleBalance));
}
