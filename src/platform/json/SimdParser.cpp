#include "platform/json/SimdParser.h"

namespace platform::json::detail {

namespace {

// A parser keeps buffers the size of the largest text it parsed; past this it is let go after
// use, so a worker does not hold a rare huge answer's memory for good.
constexpr std::size_t KEPT_CAPACITY = std::size_t{4} << 20;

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
