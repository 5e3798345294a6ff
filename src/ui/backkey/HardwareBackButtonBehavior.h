#pragma once

#include "platform/engine/Bind.h"
#include "platform/engine/Component.h"

#include <functional>
#include <optional>
#include <vector>

class IDismissable;

// The one stack of open dismissable items; the back key closes the top one, and with nothing
// open it asks whether to leave the game.
class HardwareBackButtonBehavior : public platform::engine::Component {
public:
    static constexpr float ALLOW_EXIT_DELAY_TIME = 2.0f;

    bool allowExitApplication = true;

    void AddItem(IDismissable& item);
    bool DismissTopItem();
    bool DismissGivenTopItem(IDismissable& item);
    void DismissGivenItem(IDismissable& item);
    void DismissAllItems();
    // Takes the item off the stack without dismissing it: for an item that is going away.
    void RemoveItem(const IDismissable& item);
    void ExitApplication();

    std::size_t Count() const { return dismisablesStack.size(); }
    bool Contains(const IDismissable& item) const;

protected:
    void Awake() override;
    void Update() override;

private:
    // The stack does not own its items; an item that is a scene object reads as empty once it
    // has been destroyed, and an empty entry is never dismissed.
    struct Entry {
        IDismissable* item = nullptr;
        std::optional<platform::engine::Owner> owner;

        bool Present() const { return item != nullptr && (!owner || owner->IsAlive()); }
    };

    static Entry MakeEntry(IDismissable& item);
    // The key is ignored while the connectivity check runs or the tutorial is pending.
    static bool BackKeyAllowed();

    std::vector<Entry> dismisablesStack;
    std::function<void()> exitAcceptAction;
    std::function<void()> exitCancelAction;
};
