#pragma once

#include "core/events/IGenericEventSystem.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace EventSystems {

class GenericEventSystem final : public IGenericEventSystem {
public:
    // Released by its last holder during one of its dispatches, the bus is freed when that
    // dispatch ends, so a trigger takes no reference of its own.
    static std::shared_ptr<GenericEventSystem> Create();

    void Clear() override;

private:
    using Handlers = std::vector<std::shared_ptr<ICallbackWrapper>>;
    struct Release;

    GenericEventSystem();

    void SubscribeWrapper(std::type_index type, std::size_t slot, std::shared_ptr<ICallbackWrapper> wrapper) override;
    void UnsubscribeWrapper(std::type_index type, const ICallbackWrapper& wrapper) override;
    void RemoveWrapper(std::type_index type, const ICallbackWrapper& wrapper) override;
    void TriggerWrapped(std::type_index type, std::size_t slot, const void* obj) override;

    template <class Matches>
    void RemoveFirst(std::type_index type, Matches matches);
    [[gnu::noinline]] void EndOutermostDispatch();
    [[gnu::cold, gnu::noinline]] static void ReportFailedHandler(std::type_index type, const char* what);
    void DropEndedSubscriptions(Handlers& list);
    void Retire(std::shared_ptr<ICallbackWrapper> wrapper);

    int dispatchDepth = 0;
    bool releasedInDispatch = false;
    // By the type's TypeNumber; a list, once made, stays where it is (a dispatch holds on to it).
    std::vector<std::unique_ptr<Handlers>> lists;
    std::unordered_map<std::type_index, std::size_t> slots;
    // Handlers removed during a dispatch, kept until it ends.
    Handlers retired;
};

} // namespace EventSystems
