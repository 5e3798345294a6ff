// The realtime database's stream reader: server-sent events fed in two chunks, each event read
// as a put or patch and applied to a local subtree, whose children are then compared.
#include "platform/net/EventStreamParser.h"
#include "platform/services/DatabaseStreamEvent.h"
#include "platform/services/DatabaseTree.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // The first byte picks where the stream is cut in two.
    const std::size_t cut = size == 0 ? 0 : static_cast<std::size_t>(data[0]) % size;
    platform::net::EventStreamParser parser(8192);
    std::vector<platform::net::ServerSentEvent> events;
    if (parser.Feed(text.substr(0, cut), events)) {
        (void)parser.Feed(text.substr(cut), events);
    }
    platform::services::DatabaseTree tree;
    for (const auto& raw : events) {
        const auto event = platform::services::DatabaseStreamEvent::Read(raw);
        if (!event) continue;
        const nlohmann::json before = tree.Root();
        if (event->kind == platform::services::DatabaseStreamEvent::Kind::PUT) {
            tree.Put(event->path, event->data);
        } else if (event->kind == platform::services::DatabaseStreamEvent::Kind::PATCH) {
            (void)tree.Patch(event->path, event->data);
        }
        (void)platform::services::DatabaseTree::Diff(before, tree.Root());
    }
    return 0;
}
