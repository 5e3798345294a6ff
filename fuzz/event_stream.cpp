// The realtime database's stream reader: server-sent events fed in two chunks some seconds
// apart, each event read as a put or patch, queued as the I/O thread queues them, and taken a
// small budget at a time into a local subtree as the main thread applies them. The child changes
// each batch reports must turn the children heard so far into the subtree's children, and the
// subtree's kept size must be its size.
#include "platform/net/EventStreamParser.h"
#include "platform/services/DatabaseEventQueue.h"
#include "platform/services/DatabaseStreamEvent.h"
#include "platform/services/DatabaseTree.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace {

using platform::services::DatabaseTree;

void Check(bool holds)
{
    if (!holds) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2) {
        return 0;
    }
    // The first byte picks where the stream is cut in two, the second how many seconds lie
    // between the two halves and how many events the main thread takes at a time.
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::size_t cut = static_cast<std::size_t>(data[0]) % size;
    const auto gap = std::chrono::seconds(data[1] % 128);
    const std::size_t budget = 1 + data[1] % 3;
    platform::net::EventStreamParser parser(8192);
    std::vector<platform::net::ServerSentEvent> events;
    const platform::net::EventStreamParser::Clock::time_point start{};
    if (parser.Feed(text.substr(0, cut), events, start)) {
        (void)parser.Feed(text.substr(cut), events, start + gap);
    }
    platform::services::DatabaseEventQueue queue(4096);
    for (const auto& raw : events) {
        auto event = platform::services::DatabaseStreamEvent::Read(raw);
        if (event && !event->writes.empty()) {
            (void)queue.Add({"/", 1, std::move(*event), raw.data.size()});
        }
    }
    DatabaseTree tree;
    nlohmann::json heard = nlohmann::json::object();
    bool more = true;
    while (more) {
        for (auto& entry : queue.Take(budget, 1024, more)) {
            for (auto& write : std::get<platform::services::DatabaseStreamEvent>(entry.content).writes) {
                tree.Apply(std::move(write));
            }
        }
        // What a listener of every kind heard must come to the children there are.
        const DatabaseTree::Changes changes = tree.TakeChanges();
        const nlohmann::json& root = tree.Root();
        for (const DatabaseTree::Change& change : changes.children) {
            const auto known = heard.find(change.key);
            switch (change.kind) {
            case DatabaseTree::ChildChange::REMOVED:
                Check(known != heard.end() && !change.before.is_null() && !root.contains(change.key));
                heard.erase(known);
                break;
            case DatabaseTree::ChildChange::ADDED:
                Check(known == heard.end());
                heard[change.key] = root.at(change.key);
                break;
            case DatabaseTree::ChildChange::CHANGED:
                Check(known != heard.end());
                *known = root.at(change.key);
                break;
            }
        }
        Check(root.is_object() ? heard == root : heard.empty());
        Check(tree.Size() == DatabaseTree::TextSize(root));
    }
    return 0;
}
