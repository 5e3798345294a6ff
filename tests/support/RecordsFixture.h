#pragma once

#include "CoreFixture.h"
#include "core/api/IDeserializer.h"
#include "platform/engine/Application.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/TaskPool.h"

#include <algorithm>
#include <functional>
#include <gmock/gmock.h>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One row of a record's fixture table: the text, the one warning it gives (none when empty) and,
// when a model is expected, what to check of it.
template <class T>
struct RecordCase {
    const char* name;
    std::string text;
    std::string warning;
    std::function<void(const T&)> check;
};

// Runs deserializers the way the client does (worker, then the main-thread queue) and waits for
// the result without a clock: the pool is drained, then the queue.
class RecordsFixture : public CoreFixture {
protected:
    template <class T>
    typename IDeserializer<T>::Result Read(IDeserializer<T>& deserializer, std::string text)
    {
        std::optional<typename IDeserializer<T>::Result> out;
        deserializer.Deserialize(std::move(text), [&out](auto result) { out = std::move(result); });
        Settle();
        EXPECT_TRUE(out.has_value());
        return out ? std::move(*out) : typename IDeserializer<T>::Result{};
    }

    template <class T>
    typename IDeserializer<T>::ListResult ReadList(IDeserializer<T>& deserializer, std::string text)
    {
        std::optional<typename IDeserializer<T>::ListResult> out;
        deserializer.DeserializeList(std::move(text), [&out](auto result) { out = std::move(result); });
        Settle();
        EXPECT_TRUE(out.has_value());
        return out ? std::move(*out) : typename IDeserializer<T>::ListResult{};
    }

    template <class T>
    void ExpectCases(IDeserializer<T>& deserializer, const std::vector<RecordCase<T>>& cases)
    {
        for (const RecordCase<T>& c : cases) {
            SCOPED_TRACE(c.name);
            const auto result = Read(deserializer, c.text);
            if (c.check) {
                EXPECT_TRUE(result.model);
                if (result.model) {
                    c.check(*result.model);
                }
            } else {
                EXPECT_FALSE(result.model);
            }
            if (c.warning.empty()) {
                EXPECT_THAT(result.warnings, testing::IsEmpty());
            } else {
                EXPECT_EQ(result.warnings.size(), 1u) << testing::PrintToString(result.warnings);
                if (!result.warnings.empty()) {
                    EXPECT_THAT(result.warnings[0], testing::StartsWith(c.warning));
                }
            }
        }
    }

    void Settle()
    {
        app.GetTaskPool().WaitIdle();
        platform::engine::MainThread::Drain();
    }

    // A JSON fixture of tests/support/fixtures/records.
    static std::string Fixture(std::string_view name);

    // The fixture with `key` of its top-level object replaced by `json` (removed when empty).
    static std::string With(std::string_view name, const std::string& key, const std::string& json)
    {
        return Edit(Fixture(name), key, json);
    }
    // The same on a JSON object text.
    static std::string Edit(const std::string& text, const std::string& key, const std::string& json);

    static bool AnyStartsWith(const std::vector<std::string>& lines, std::string_view prefix)
    {
        return std::any_of(
            lines.begin(), lines.end(), [prefix](const std::string& l) { return l.starts_with(prefix); });
    }

    platform::engine::Application app;
};
