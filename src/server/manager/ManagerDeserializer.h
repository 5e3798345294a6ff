#pragma once

#include "core/api/BaseDeserializer.h"
#include "squad/models/ManagerModel.h"

class ManagerDeserializer : public BaseDeserializer<ManagerModel> {
public:
    ManagerDeserializer();

    // A manager never comes as a list.
    void DeserializeList(std::string dataJsonArray, std::function<void(ListResult)> then) override;
};
