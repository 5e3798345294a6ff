#pragma once

#include "core/api/IDeserializer.h"
#include "core/log/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/LifeToken.h"
#include "platform/engine/TaskPool.h"
#include "platform/json/Mapping.h"

#include <exception>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

// The shared run of a deserializer: parse on a worker with the model's read function, log the
// warnings there, and hand the result back through the main-thread queue. Nothing a text holds
// escapes as an exception: text that is not JSON, and anything thrown while reading, end as a
// warning "Error deserializing <label>: ..." and no model. The work on the worker holds copies of
// what it needs, never the deserializer.
template <class T>
class BaseDeserializer : public IDeserializer<T> {
public:
    using typename IDeserializer<T>::Result;
    using typename IDeserializer<T>::ListResult;
    using ReadFunction = void (*)(platform::json::Reader&, T&);
    // Values the client adds to a model it has read; runs on the worker.
    using CompleteFunction = void (*)(T&);

    void Deserialize(std::string json, std::function<void(Result)> then) override
    {
        DeserializeOne(std::move(json), std::move(then));
    }

    void DeserializeValue(platform::json::DocumentValue value, std::function<void(Result)> then) override
    {
        DeserializeOne(std::move(value), std::move(then));
    }

    void DeserializeList(std::string dataJsonArray, std::function<void(ListResult)> then) override
    {
        Run(
            listLabel,
            [label = listLabel, read = read, badElements = badElements,
                complete = completeListElements ? complete : nullptr, json = std::move(dataJsonArray)] {
                ListResult result = platform::json::ParseList<T>(json, label, read, badElements);
                if (result.model && complete) {
                    for (T& item : *result.model) {
                        complete(item);
                    }
                }
                return result;
            },
            std::move(then));
    }

protected:
    // `listLabel` names the model in the warnings of a list, when they differ from one model's.
    BaseDeserializer(std::string label, ReadFunction read, std::string listLabel = {})
        : label(std::move(label)), listLabel(listLabel.empty() ? this->label : std::move(listLabel)), read(read)
    {}

    // `work` runs on a worker and returns a ParseResult; see the class comment for what becomes
    // of a failure under `warningLabel`.
    template <class Work, class R>
    void Run(std::string warningLabel, Work work, std::function<void(R)> then)
    {
        platform::engine::Application::Current().GetTaskPool().Run(
            [warningLabel = std::move(warningLabel), work = std::move(work)]() mutable {
                R result = Guarded<R>(warningLabel, work);
                for (const auto& warning : result.warnings) {
                    Log::Warning(warning);
                }
                return result;
            },
            life,
            [then = std::move(then)](R result) {
                if (then) {
                    then(std::move(result));
                }
            });
    }

    // For the models that never come as a list.
    void RefuseList(std::function<void(ListResult)> then)
    {
        platform::engine::Application::Current().GetTaskPool().Run(
            [label = label] {
                ListResult refused;
                refused.status = platform::json::ParseStatus::PARSE_ERROR;
                refused.error = "DeserializeList is not implemented for " + label;
                return refused;
            },
            life,
            [then = std::move(then)](ListResult result) {
                if (then) {
                    then(std::move(result));
                }
            });
    }

    const std::string& Label() const { return label; }
    ReadFunction Read() const { return read; }

    // An answer applied as one transaction (a purchase, a charge, a claim) sets FAIL_ANSWER: an
    // unreadable list element then fails the whole answer, so that nothing of it is applied.
    platform::json::BadElement badElements = platform::json::BadElement::DROP;
    // Set in a constructor, as the two above; the elements of a list are completed too unless
    // `completeListElements` is false.
    CompleteFunction complete = nullptr;
    bool completeListElements = true;

private:
    // `source`: the text, or the value of a parse made already.
    template <class Source>
    void DeserializeOne(Source source, std::function<void(Result)> then)
    {
        Run(
            label,
            [label = label, read = read, badElements = badElements, complete = complete, source = std::move(source)] {
                Result result;
                if constexpr (std::is_same_v<Source, std::string>) {
                    result = platform::json::Parse<T>(source, label, read, badElements);
                } else {
                    result = platform::json::ParseValue<T>(source, label, read, badElements);
                }
                if (result.model && complete) {
                    complete(*result.model);
                }
                return result;
            },
            std::move(then));
    }

    template <class R, class Work>
    static R Guarded(const std::string& warningLabel, Work& work)
    {
        R result;
        try {
            result = work();
        } catch (const std::exception& e) {
            result = R{};
            result.error = e.what();
        } catch (...) {
            result = R{};
            result.error = "unknown exception";
        }
        if (result.status == platform::json::ParseStatus::PARSE_ERROR) {
            result.model.reset();
            result.warnings.push_back("Error deserializing " + warningLabel + ": " + result.error);
        }
        return result;
    }

    std::string label;
    std::string listLabel;
    ReadFunction read;
    // The owner of the results on their way back: a deserializer gone by then hands none.
    platform::engine::LifeToken life;
};
