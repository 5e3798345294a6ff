/*
 * Checks that a failed parse or read ends as one warning and no model, and that a parse still
 * queued when its deserializer is destroyed never answers. Fragile supplies failures on demand
 * through the value it reads. The lifetime test blocks every worker, queues two parses, destroys
 * their deserializer and only then lets the workers go.
 */
#include "platform/json/Reader.h"
#include "server/api/BaseDeserializer.h"
#include "support/RecordsFixture.h"

#include <gmock/gmock.h>

#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace {

struct Fragile {
    int value = 0;

    // A read that throws on a value it does not expect, as a careless model's read might.
    static void Read(platform::json::Reader& in, Fragile& model)
    {
        in.Read("value", model.value);
        if (model.value == 1) {
            throw std::runtime_error("boom");
        }
        // An int is no std::exception and carries no message, so this case reaches the "unknown
        // exception" wording.
        if (model.value == 2) {
            throw 42;
        }
    }
};

class FragileDeserializer : public BaseDeserializer<Fragile> {
public:
    FragileDeserializer() : BaseDeserializer("Fragile", &Fragile::Read) {}
};

class DeserializerGuardTest : public RecordsFixture {
protected:
    FragileDeserializer deserializer;
};

TEST_F(DeserializerGuardTest, NothingEscapesAndEveryFailureWarnsOnce)
{
    // Two throws from the read, then three texts refused before any read: one cut short, one that
    // is not UTF-8, and 100 open brackets, which must be reported for their depth and not for
    // being unclosed.
    const struct {
        std::string text;
        const char* warning;
    } cases[] = {
        {R"({"value":1})", "Error deserializing Fragile: boom"},
        {R"({"value":2})", "Error deserializing Fragile: unknown exception"},
        {R"({"value":)", "Error deserializing Fragile: Text is not JSON."},
        {"\xff\xfe", "Error deserializing Fragile: Text is not JSON."},
        {std::string(100, '['), "Error deserializing Fragile: JSON text nests deeper than 64."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto one = Read<Fragile>(deserializer, c.text);
        EXPECT_FALSE(one.model);
        EXPECT_THAT(one.warnings, testing::ElementsAre(c.warning));
    }

    // A throw costs the whole list: the element with 0 reads well, yet no model comes back, and
    // there is one warning for the list.
    const auto list = ReadList<Fragile>(deserializer, R"([{"value":0},{"value":1}])");
    EXPECT_FALSE(list.model);
    EXPECT_THAT(list.warnings, testing::ElementsAre("Error deserializing Fragile: boom"));

    // The same object has failed several times by now and must still read a good text.
    const auto fine = Read<Fragile>(deserializer, R"({"value":3})");
    ASSERT_TRUE(fine.model);
    EXPECT_EQ(fine.model->value, 3);
}

// Every worker of the pool waits until released, so that work posted meanwhile queues behind.
class HeldWorkers {
public:
    explicit HeldWorkers(platform::engine::TaskPool& pool)
    {
        // Each task blocks its thread until release, so no worker can take two of them, and a
        // count of DEFAULT_THREADS means that all are held. A pool with fewer threads would keep
        // this constructor waiting for ever.
        for (std::size_t i = 0; i < platform::engine::TaskPool::DEFAULT_THREADS; ++i) {
            pool.Post([this] {
                std::unique_lock lock(mutex);
                ++held;
                changed.notify_all();
                // Waiting gives up the mutex, which lets the next worker in to count itself.
                changed.wait(lock, [this] { return released; });
            });
        }
        std::unique_lock lock(mutex);
        changed.wait(lock, [this] { return held == platform::engine::TaskPool::DEFAULT_THREADS; });
    }

    // Must be called before the object goes, since the held tasks use its mutex and flag through
    // `this`.
    void Release()
    {
        const std::lock_guard lock(mutex);
        released = true;
        changed.notify_all();
    }

private:
    std::mutex mutex;
    std::condition_variable changed;
    std::size_t held = 0;
    bool released = false;
};

// The parse runs after its deserializer is gone: it reads only its own copies (AddressSanitizer
// catches a read of the deserializer), and its answer reaches nobody.
TEST_F(DeserializerGuardTest, AParseThatOutlivesItsDeserializerReadsNothingOfIt)
{
    HeldWorkers workers(app.GetTaskPool());
    int answered = 0;
    {
        // With every worker held, neither parse can have begun when the block ends and the
        // deserializer is destroyed.
        auto doomed = std::make_unique<FragileDeserializer>();
        doomed->Deserialize(R"({"value":3})", [&answered](auto) { ++answered; });
        doomed->DeserializeList(R"([{"value":3}])", [&answered](auto) { ++answered; });
    }
    workers.Release();
    Settle();
    EXPECT_EQ(answered, 0);
}

} // namespace
