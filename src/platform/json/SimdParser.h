#pragma once

// The simdjson side of the reader, for the files of platform/json only: simdjson stays out of every
// other header.

#include "platform/json/BoundedParse.h"
#include "platform/json/Reader.h"

#include <simdjson.h>

#include <memory>
#include <string_view>

namespace platform::json::detail {

// The calling thread's parser, kept from one parse to the next (a worker parses many answers). A
// parse that starts while the thread's parser is still in use (a read function that parses text
// itself) gets a parser of its own, so the outer document stays valid.
class ParserLease {
public:
    ParserLease();
    ~ParserLease();
    ParserLease(const ParserLease&) = delete;
    ParserLease& operator=(const ParserLease&) = delete;

    // Within the limits (bytes, and depth as ParseBounded counts it); any failure, a limit
    // included, is left to ParseBounded to tell, with its message.
    simdjson::error_code Parse(std::string_view text, simdjson::dom::element& root, Limits limits = {});
    simdjson::dom::parser& Parser() { return *parser_; }

private:
    std::unique_ptr<simdjson::dom::parser> own_;
    simdjson::dom::parser* parser_ = nullptr;
};

// One parse held for its values' readers, on whichever threads they run. Its parser comes from a
// small shared pool and goes back there, so that a large answer does not allocate again.
class SharedDocument {
public:
    // Within the limits, as ParserLease::Parse; null on any failure.
    static std::shared_ptr<const SharedDocument> Parse(std::string_view text, Limits limits = {});
    ~SharedDocument();
    SharedDocument(const SharedDocument&) = delete;
    SharedDocument& operator=(const SharedDocument&) = delete;

    simdjson::dom::element Root() const { return root_; }
    const simdjson::dom::parser& Parser() const { return *parser_; }

private:
    SharedDocument() = default;

    std::unique_ptr<simdjson::dom::parser> parser_;
    simdjson::dom::element root_;
};

struct ReaderAccess {
    static Reader Make(const simdjson::dom::element& value, Reader::Context& context, std::string& failure);
    // The JSON kind of the reader's value as messages name it: "null", "object", "array", ...
    static const char* TypeName(const Reader& reader);
};

} // namespace platform::json::detail
