#include "platform/json/SimdParser.h"

#include <mutex>
#include <vector>

namespace platform::json::detail {

namespace {

// A parser keeps buffers the size of the largest text it parsed. Up to the default limit on an
// answer they are kept, so that the large initial download does not reallocate them on every
// parse; only a parse under raised limits lets them go after use.
constexpr std::size_t KEPT_CAPACITY = Limits::DEFAULT_MAX_BYTES;

thread_local std::unique_ptr<simdjson::dom::parser> threadParser;
thread_local bool threadParserBusy = false;

// The parsers of shared documents not in use. Downloads come one at a time: one parser is kept.
constexpr std::size_t SHARED_PARSERS_KEPT = 1;

struct SharedParsers {
    std::mutex mutex;
    std::vector<std::unique_ptr<simdjson::dom::parser>> idle;
};

SharedParsers& Shared()
{
    static SharedParsers parsers;
    return parsers;
}

simdjson::error_code ParseWithin(
    simdjson::dom::parser& parser, std::string_view text, simdjson::dom::element& root, Limits limits)
{
    if (text.size() > limits.maxBytes) {
        return simdjson::CAPACITY;
    }
    if (parser.max_depth() != limits.maxDepth || parser.capacity() < text.size()) {
        // simdjson counts depth as ParseBounded does: the top-level value is depth 1.
        const simdjson::error_code error = parser.allocate(text.size(), limits.maxDepth);
        if (error != simdjson::SUCCESS) {
            return error;
        }
    }
    return parser.parse(text.data(), text.size()).get(root);
}

} // namespace

ParserLease::ParserLease()
{
    if (threadParserBusy) {
        own_ = std::make_unique<simdjson::dom::parser>();
        parser_ = own_.get();
        return;
    }
    if (!threadParser) {
        threadParser = std::make_unique<simdjson::dom::parser>();
    }
    threadParserBusy = true;
    parser_ = threadParser.get();
}

ParserLease::~ParserLease()
{
    if (own_) {
        return;
    }
    if (threadParser->capacity() > KEPT_CAPACITY) {
        threadParser.reset();
    }
    threadParserBusy = false;
}

simdjson::error_code ParserLease::Parse(std::string_view text, simdjson::dom::element& root, Limits limits)
{
    return ParseWithin(*parser_, text, root, limits);
}

std::shared_ptr<const SharedDocument> SharedDocument::Parse(std::string_view text, Limits limits)
{
    std::shared_ptr<SharedDocument> document(new SharedDocument());
    {
        SharedParsers& shared = Shared();
        const std::lock_guard lock(shared.mutex);
        if (!shared.idle.empty()) {
            document->parser_ = std::move(shared.idle.back());
            shared.idle.pop_back();
        }
    }
    if (!document->parser_) {
        document->parser_ = std::make_unique<simdjson::dom::parser>();
    }
    if (ParseWithin(*document->parser_, text, document->root_, limits) != simdjson::SUCCESS) {
        return nullptr;
    }
    return document;
}

SharedDocument::~SharedDocument()
{
    if (!parser_ || parser_->capacity() > KEPT_CAPACITY) {
        return;
    }
    SharedParsers& shared = Shared();
    const std::lock_guard lock(shared.mutex);
    if (shared.idle.size() < SHARED_PARSERS_KEPT) {
        shared.idle.push_back(std::move(parser_));
    }
}

} // namespace platform::json::detail
