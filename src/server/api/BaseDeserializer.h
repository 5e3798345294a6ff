#pragma once

#include "core/log/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/TaskPool.h"
#include "platform/json/Mapping.h"
#include "server/api/IDeserializer.h"

#include <memory>
#include <string>
#include <utility>

// The shared run of a deserializer: parse on a worker with the model's read function, log the
// warnings there, and hand the result back through the main-thread queue.
template <class T>
class BaseDeserializer : public IDeserializer<T> {
public:
    using typename IDeserializer<T>::Result;
    using typename IDeserializer<T>::ListResult;
    using ReadFunction = void (*)(platform::json::Reader&, T&);

    void Deserialize(std::string json, std::function<void(Result)> then) override
    {
        Run(
            [this, json = std::move(json)] {
                Result result = platform::json::Parse<T>(json, label, read);
                LogWarnings(result);
                if (result.model) {
                    Complete(*result.model);
                }
                return result;
            },
            std::move(then));
    }

    void DeserializeList(std::string dataJsonArray, std::function<void(ListResult)> then) override
    {
        Run(
            [this, json = std::move(dataJsonArray)] {
                ListResult result = platform::json::ParseList<T>(json, label, read);
                LogWarnings(result);
                if (result.model) {
                    for (T& item : *result.model) {
                        Complete(item);
                    }
                }
                return result;
            },
            std::move(then));
    }

protected:
    BaseDeserializer(std::string label, ReadFunction read) : label(std::move(label)), read(read) {}

    // Values the client adds to a model it has read; runs on the worker.
    virtual void Complete(T&) {}

    template <class Work, class R>
    void Run(Work work, std::function<void(R)> then)
    {
        platform::engine::Application::Current().GetTaskPool().Run(
            std::move(work), life, [then = std::move(then)](R result) {
                if (then) {
                    then(std::move(result));
                }
            });
    }

private:
    template <class R>
    static void LogWarnings(const R& result)
    {
        for (const auto& warning : result.warnings) {
            Log::Warning(warning);
        }
    }

    std::string label;
    ReadFunction read;
    // The owner of the results on their way back: a deserializer gone by then hands none.
    std::shared_ptr<const bool> life = std::make_shared<const bool>(true);
};
