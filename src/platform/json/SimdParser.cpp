#include "platform/json/SimdParser.h"

namespace platform::json::detail {

namespace {

// A parser keeps buffers the size of the largest text it parsed. Up to the default limit on an
// answer they are kept, so that the large initial download does not reallocate them on every
// parse; only a parse under raised limits lets them go after use.
constexpr std::size_t KEPT_CAPACITY = Limits::DEFAULT_MAX_BYTES;

thread_local std::unique_ptr<simdjson::dom::parser> threadParser;
thread_local bool threadParserBusy = false;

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
    if (text.size() > limits.maxBytes) {
        return simdjson::CAPACITY;
    }
    if (parser_->max_depth() != limits.maxDepth || parser_->capacity() < text.size()) {
        // simdjson counts depth as ParseBounded does: the top-level value is depth 1.
        const simdjson::error_code error = parser_->allocate(text.size(), limits.maxDepth);
        if (error != simdjson::SUCCESS) {
            return error;
        }
    }
    return parser_->parse(text.data(), text.size()).get(root);
}

} // namespace platform::json::detail
