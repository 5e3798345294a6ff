#pragma once

#include "core/events/IGenericEventSystem.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace EventSystems {

class GenericEventSystem final : public IGenericEventSystem {
public:
    GenericEventSystem();

    void Clear() override;

private:
    void SubscribeWrapper(std::type_index type, std::shared_ptr<ICallbackWrapper> wrapper) override;
    void UnsubscribeWrapper(std::type_index type, const ICallbackWrapper& wrapper) override;
    void RemoveWrapper(std::type_index type, const ICallbackWrapper& wrapper) override;
    void TriggerWrapped(std::type_index type, const void* obj) override;

    void AddEntryToDiccionary(std::type_index type);
    void AddEvent(std::type_index argumentType, std::shared_ptr<ICallbackWrapper> classDelegate);
    template <class Matches>
    void RemoveFirst(std::type_index type, Matches matches);
    void InvokeCallbacks(const void* obj, std::type_index objectType);
    void DropEndedSubscriptions(std::type_index type);

    int dispatchDepth = 0;
    std::unordered_map<std::type_index, std::vector<std::shared_ptr<ICallbackWrapper>>> events;
};

} // namespace EventSystems
