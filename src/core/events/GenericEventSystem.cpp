#include "core/events/GenericEventSystem.h"

#include "core/log/Log.h"
#include "platform/engine/ThreadCheck.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

namespace EventSystems {

GenericEventSystem::GenericEventSystem() = default;

void GenericEventSystem::Clear()
{
    CLUB_ASSERT_MAIN_THREAD("GenericEventSystem::Clear");
    events.clear();
}

void GenericEventSystem::SubscribeWrapper(std::type_index type, std::shared_ptr<ICallbackWrapper> wrapper)
{
    CLUB_ASSERT_MAIN_THREAD("GenericEventSystem::Subscribe");
    if (events.find(type) == events.end()) {
        AddEntryToDiccionary(type);
    }
    DropEndedSubscriptions(type);
    AddEvent(type, std::move(wrapper));
}

// Erased at once, even during a dispatch: the dispatch then passes over the handler that followed.
template <class Matches>
void GenericEventSystem::RemoveFirst(std::type_index type, Matches matches)
{
    const auto entry = events.find(type);
    if (entry == events.end()) {
        return;
    }
    auto& list = entry->second;
    const auto found
        = std::find_if(list.begin(), list.end(), [&](const auto& subscribed) { return matches(subscribed.get()); });
    if (found != list.end()) {
        list.erase(found);
    }
}

void GenericEventSystem::UnsubscribeWrapper(std::type_index type, const ICallbackWrapper& wrapper)
{
    CLUB_ASSERT_MAIN_THREAD("GenericEventSystem::Unsubscribe");
    RemoveFirst(type, [&](const ICallbackWrapper* subscribed) { return wrapper.Equals(subscribed); });
}

void GenericEventSystem::RemoveWrapper(std::type_index type, const ICallbackWrapper& wrapper)
{
    CLUB_ASSERT_MAIN_THREAD("GenericEventSystem::Unsubscribe");
    RemoveFirst(type, [&](const ICallbackWrapper* subscribed) { return subscribed == &wrapper; });
}

void GenericEventSystem::TriggerWrapped(std::type_index type, const void* obj)
{
    CLUB_ASSERT_MAIN_THREAD("GenericEventSystem::Trigger");
    if (events.find(type) == events.end()) {
        return;
    }
    DropEndedSubscriptions(type);
    InvokeCallbacks(obj, type);
}

void GenericEventSystem::AddEntryToDiccionary(std::type_index type)
{
    events.emplace(type, std::vector<std::shared_ptr<ICallbackWrapper>>{});
}

void GenericEventSystem::AddEvent(std::type_index argumentType, std::shared_ptr<ICallbackWrapper> classDelegate)
{
    events[argumentType].push_back(std::move(classDelegate));
}

void GenericEventSystem::InvokeCallbacks(const void* obj, std::type_index objectType)
{
    // A handler may reset Core, which releases this bus while it dispatches.
    const auto keepAlive = weak_from_this().lock();
    ++dispatchDepth;
    struct DepthGuard {
        int& depth;
        ~DepthGuard() { --depth; }
    } guard{dispatchDepth};
    // The list is looked up again at every step: handlers may subscribe, unsubscribe or clear.
    for (std::size_t i = 0;; ++i) {
        const auto entry = events.find(objectType);
        if (entry == events.end() || i >= entry->second.size()) {
            return;
        }
        // Held here so that a handler that unsubscribes itself does not free its own wrapper.
        const std::shared_ptr<ICallbackWrapper> wrapper = entry->second[i];
        // A failing handler must not keep the others from hearing the event.
        try {
            wrapper->Invoke(objectType, obj);
        } catch (const std::exception& error) {
            Log::Error(std::string("[Events] A handler of ") + objectType.name() + " failed: " + error.what());
        } catch (...) {
            Log::Error(std::string("[Events] A handler of ") + objectType.name() + " failed with an unknown exception");
        }
    }
}

void GenericEventSystem::DropEndedSubscriptions(std::type_index type)
{
    // Only between dispatches: a running one counts on the positions in the list.
    if (dispatchDepth > 0) {
        return;
    }
    if (const auto entry = events.find(type); entry != events.end()) {
        std::erase_if(entry->second, [](const auto& wrapper) { return !wrapper->IsAlive(); });
    }
}

} // namespace EventSystems
