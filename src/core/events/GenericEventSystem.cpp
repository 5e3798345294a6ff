#include "core/events/GenericEventSystem.h"

#include "core/log/Log.h"
#include "platform/engine/ThreadCheck.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

namespace EventSystems {

struct GenericEventSystem::Release {
    void operator()(GenericEventSystem* bus) const
    {
        if (bus->dispatchDepth > 0) {
            bus->releasedInDispatch = true;
        } else {
            delete bus;
        }
    }
};

GenericEventSystem::GenericEventSystem() = default;

std::shared_ptr<GenericEventSystem> GenericEventSystem::Create()
{
    return std::shared_ptr<GenericEventSystem>(new GenericEventSystem(), Release{});
}

void GenericEventSystem::Clear()
{
    CLUB_ASSERT_MAIN_THREAD("GenericEventSystem::Clear");
    // The lists stay, emptied: a dispatch in progress holds on to its list.
    for (const auto& list : lists) {
        if (!list) {
            continue;
        }
        for (auto& wrapper : *list) {
            Retire(std::move(wrapper));
        }
        list->clear();
    }
}

void GenericEventSystem::Retire(std::shared_ptr<ICallbackWrapper> wrapper)
{
    // A running handler may be the one removed: it is freed once every dispatch has ended.
    if (dispatchDepth > 0) {
        retired.push_back(std::move(wrapper));
    }
}

void GenericEventSystem::SubscribeWrapper(
    std::type_index type, std::size_t slot, std::shared_ptr<ICallbackWrapper> wrapper)
{
    CLUB_ASSERT_MAIN_THREAD("GenericEventSystem::Subscribe");
    if (slot >= lists.size()) {
        lists.resize(slot + 1);
    }
    if (!lists[slot]) {
        lists[slot] = std::make_unique<Handlers>();
        slots.emplace(type, slot);
    }
    DropEndedSubscriptions(*lists[slot]);
    lists[slot]->push_back(std::move(wrapper));
}

// Erased at once, even during a dispatch: the dispatch then passes over the handler that followed.
template <class Matches>
void GenericEventSystem::RemoveFirst(std::type_index type, Matches matches)
{
    const auto slot = slots.find(type);
    if (slot == slots.end()) {
        return;
    }
    Handlers& list = *lists[slot->second];
    const auto found
        = std::find_if(list.begin(), list.end(), [&](const auto& subscribed) { return matches(subscribed.get()); });
    if (found != list.end()) {
        Retire(std::move(*found));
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

void GenericEventSystem::TriggerWrapped(std::type_index type, std::size_t slot, const void* obj)
{
    CLUB_ASSERT_MAIN_THREAD("GenericEventSystem::Trigger");
    if (slot >= lists.size() || !lists[slot]) {
        return;
    }
    // Ended handlers are passed over here and dropped when the type next gains one.
    const Handlers& list = *lists[slot];
    ++dispatchDepth;
    // The outermost dispatch ends by freeing what was removed meanwhile, and the bus itself if a
    // handler released it (a handler may reset Core); apart, as most dispatches have neither.
    struct DepthGuard {
        GenericEventSystem& bus;
        ~DepthGuard()
        {
            if (--bus.dispatchDepth == 0 && (!bus.retired.empty() || bus.releasedInDispatch)) [[unlikely]] {
                bus.EndOutermostDispatch();
            }
        }
    } guard{*this};
    // Handlers may subscribe, unsubscribe or clear: the length is read again at every step.
    for (std::size_t i = 0; i < list.size(); ++i) {
        // A handler removed while this runs is retired, not freed, so the raw pointer holds.
        ICallbackWrapper* wrapper = list[i].get();
        // A failing handler must not keep the others from hearing the event.
        try {
            wrapper->Invoke(type, obj);
        } catch (const std::exception& error) {
            ReportFailedHandler(type, error.what());
        } catch (...) {
            ReportFailedHandler(type, nullptr);
        }
    }
}

void GenericEventSystem::EndOutermostDispatch()
{
    if (!retired.empty()) {
        // Moved out first: freeing a handler may unsubscribe others.
        const Handlers freed = std::move(retired);
        retired.clear();
    }
    if (releasedInDispatch) {
        delete this;
    }
}

void GenericEventSystem::ReportFailedHandler(std::type_index type, const char* what)
{
    if (what != nullptr) {
        Log::Error(std::string("[Events] A handler of ") + type.name() + " failed: " + what);
    } else {
        Log::Error(std::string("[Events] A handler of ") + type.name() + " failed with an unknown exception");
    }
}

void GenericEventSystem::DropEndedSubscriptions(Handlers& list)
{
    // Only between dispatches: a running one counts on the positions in the list.
    if (dispatchDepth > 0) {
        return;
    }
    std::erase_if(list, [](const auto& wrapper) { return !wrapper->IsAlive(); });
}

} // namespace EventSystems
