/*
 * Builds JSON text in two phases. Each Writer is a handle, by index, on one node of the Document
 * that a SerializeRoot call owns: Member and Append add child nodes, while the Set calls append a
 * scalar's finished text to a common buffer and record its span. Once the write function has
 * returned, the tree is walked from node 0 and put together, with object members sorted by key and
 * the last write of a repeated key kept.
 */
#include "platform/json/Writer.h"

#include <nlohmann/json.hpp>
#include <simdjson.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace platform::json {

namespace {

// Ends a chain of children. Zero would not do, as it is the root's index.
constexpr std::uint32_t NONE = std::numeric_limits<std::uint32_t>::max();

std::uint32_t Index(std::size_t size)
{
    return static_cast<std::uint32_t>(size);
}

bool IsAscii(std::string_view value)
{
    return std::all_of(value.begin(), value.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Escaped as nlohmann-json's dump() escapes, so the text matches what the tree form wrote.
void AppendString(std::string& out, std::string_view value)
{
    // The cheap ASCII test comes first, so UTF-8 is validated only for text that has other bytes.
    if (!IsAscii(value) && !simdjson::validate_utf8(value.data(), value.size())) {
        // Rare enough to leave to the library: each bad sequence becomes U+FFFD.
        out += nlohmann::json(std::string(value)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        return;
    }
    static constexpr char HEX[] = "0123456789abcdef";
    out += '"';
    // Start of the run not yet copied out. For a"b the quote at 1 flushes a, adds the escape and
    // sets this to 2; the append after the loop then writes b.
    std::size_t copied = 0;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const auto c = static_cast<unsigned char>(value[i]);
        if (c >= 0x20 && c != '"' && c != '\\') {
            continue;
        }
        out.append(value.data() + copied, i - copied);
        copied = i + 1;
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            out += "\\u00";
            out += HEX[c >> 4];
            out += HEX[c & 0xF];
            break;
        }
    }
    out.append(value.data() + copied, value.size() - copied);
    out += '"';
}

template <typename N>
void AppendInteger(std::string& out, N value)
{
    // The longest 64-bit value, -9223372036854775808, takes 20 characters, so the conversion
    // cannot run out of room.
    std::array<char, 24> digits{};
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
    out.append(digits.data(), static_cast<std::size_t>(end - digits.data()));
}

void AppendNumber(std::string& out, double value)
{
    // JSON has no NaN or infinity, and the conversion below requires a finite value.
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    std::array<char, 64> digits{};
    // Whole numbers keep a fraction here: 1 is written as 1.0.
    const char* end = nlohmann::detail::to_chars(digits.data(), digits.data() + digits.size(), value);
    out.append(digits.data(), static_cast<std::size_t>(end - digits.data()));
}

} // namespace

// The values as a tree of indices over two text buffers; an object's members are sorted only
// when the text is put together, so writing a member costs an append.
class Writer::Document {
public:
    enum class Kind : std::uint8_t { OBJECT, LIST, SCALAR };

    // The text span counts only for a SCALAR, and `first` and `last` only for an OBJECT or LIST;
    // `next` links a node to its next sibling under the same parent.
    struct Node {
        Kind kind = Kind::OBJECT;
        std::uint32_t keyBegin = 0;
        std::uint32_t keyLength = 0;
        std::uint32_t textBegin = 0;
        std::uint32_t textLength = 0;
        std::uint32_t first = NONE;
        std::uint32_t last = NONE;
        std::uint32_t next = NONE;
        // The key's first eight bytes, most significant first: most keys differ there.
        std::uint64_t keyPrefix = 0;
    };

    // Node 0 is the root. Nodes start as OBJECT, so one that is never written comes out as {}.
    Document() { nodes.emplace_back(); }

    // Drops whatever the node held. Its old children stay in `nodes` but can no longer be reached
    // from it, so they are not written out.
    void Become(std::uint32_t node, Kind kind)
    {
        nodes[node].kind = kind;
        nodes[node].first = NONE;
        nodes[node].last = NONE;
    }

    // The scalar's text is what the caller appends to `text` next.
    std::string& BeginScalar(std::uint32_t node)
    {
        Become(node, Kind::SCALAR);
        nodes[node].textBegin = Index(text.size());
        return text;
    }

    // Must be called before anything else is appended to `text`, since the length is measured to
    // the buffer's end.
    void EndScalar(std::uint32_t node) { nodes[node].textLength = Index(text.size()) - nodes[node].textBegin; }

    std::uint32_t AddChild(std::uint32_t parent, std::string_view key)
    {
        const std::uint32_t child = Index(nodes.size());
        Node& added = nodes.emplace_back();
        added.keyBegin = Index(keys.size());
        added.keyLength = Index(key.size());
        // Packed this way, comparing two prefixes as integers orders them as comparing their bytes
        // would. Short keys are padded with zeros: "id" gives 0x6964000000000000.
        for (std::size_t i = 0; i < 8; ++i) {
            added.keyPrefix <<= 8;
            added.keyPrefix |= i < key.size() ? static_cast<unsigned char>(key[i]) : 0U;
        }
        keys.append(key);
        // Looked up only after emplace_back, which may move the nodes and would leave an earlier
        // reference dangling.
        Node& owner = nodes[parent];
        if (owner.last == NONE) {
            owner.first = child;
        } else {
            nodes[owner.last].next = child;
        }
        owner.last = child;
        return child;
    }

    Kind KindOf(std::uint32_t node) const { return nodes[node].kind; }

    std::string Text()
    {
        std::string out;
        // Four per node covers a member's two quotes, colon and comma; escapes in keys can still
        // make the string grow.
        out.reserve(text.size() + keys.size() + 4 * nodes.size());
        Emit(0, out);
        return out;
    }

private:
    std::string_view Key(std::uint32_t node) const
    {
        return std::string_view(keys).substr(nodes[node].keyBegin, nodes[node].keyLength);
    }

    void Emit(std::uint32_t index, std::string& out)
    {
        const Node& node = nodes[index];
        if (node.kind == Kind::SCALAR) {
            out.append(text, node.textBegin, node.textLength);
        } else if (node.kind == Kind::LIST) {
            out += '[';
            for (std::uint32_t child = node.first; child != NONE; child = nodes[child].next) {
                if (child != node.first) {
                    out += ',';
                }
                Emit(child, out);
            }
            out += ']';
        } else {
            EmitObject(node, out);
        }
    }

    void EmitObject(const Node& node, std::string& out)
    {
        // The members' order lies at the end of `order`; nested objects use the space after it.
        const std::size_t begin = order.size();
        for (std::uint32_t child = node.first; child != NONE; child = nodes[child].next) {
            order.push_back(child);
        }
        const std::size_t end = order.size();
        // Equal prefixes do not prove equal keys, so the full keys decide next. Equal keys are
        // ordered by node index, which puts the one added last at the end of its run.
        std::sort(order.begin() + static_cast<std::ptrdiff_t>(begin), order.end(), [this](auto a, auto b) {
            if (nodes[a].keyPrefix != nodes[b].keyPrefix) {
                return nodes[a].keyPrefix < nodes[b].keyPrefix;
            }
            const auto keyA = Key(a);
            const auto keyB = Key(b);
            return keyA < keyB || (keyA == keyB && a < b);
        });
        out += '{';
        bool separate = false;
        // By index, because emitting a nested object pushes onto `order` and may reallocate it.
        for (std::size_t i = begin; i < end; ++i) {
            const std::uint32_t child = order[i];
            // Of a run of equal keys only the last is written. Adding b=1, a=2, b=3 sorts to a=2,
            // b=1, b=3 and gives {"a":2,"b":3}.
            if (i + 1 < end && Key(order[i + 1]) == Key(child)) {
                continue;
            }
            if (separate) {
                out += ',';
            }
            separate = true;
            AppendString(out, Key(child));
            out += ':';
            Emit(child, out);
        }
        // Gives the space back, so the enclosing object finds its own range at the end again.
        order.resize(begin);
        out += '}';
    }

    std::vector<Node> nodes;
    std::string keys;
    std::string text;
    std::vector<std::uint32_t> order;
};

void Writer::Write(std::string_view key, bool value)
{
    Member(key).Set(value);
}
void Writer::Write(std::string_view key, int value)
{
    Member(key).Set(value);
}
void Writer::Write(std::string_view key, std::int64_t value)
{
    Member(key).Set(value);
}
void Writer::Write(std::string_view key, double value)
{
    Member(key).Set(value);
}
void Writer::Write(std::string_view key, float value)
{
    Member(key).Set(value);
}
void Writer::Write(std::string_view key, std::string_view value)
{
    Member(key).Set(value);
}
void Writer::Write(std::string_view key, DateTime value)
{
    Member(key).Set(value);
}

void Writer::Set(bool value)
{
    document_->BeginScalar(node_) += value ? "true" : "false";
    document_->EndScalar(node_);
}
void Writer::Set(int value)
{
    AppendInteger(document_->BeginScalar(node_), value);
    document_->EndScalar(node_);
}
void Writer::Set(std::int64_t value)
{
    AppendInteger(document_->BeginScalar(node_), value);
    document_->EndScalar(node_);
}
void Writer::Set(double value)
{
    AppendNumber(document_->BeginScalar(node_), value);
    document_->EndScalar(node_);
}
void Writer::Set(float value)
{
    // Widened first, so the digits are those of the double: 0.1f is written as
    // 0.10000000149011612.
    Set(static_cast<double>(value));
}
void Writer::Set(std::string_view value)
{
    AppendString(document_->BeginScalar(node_), value);
    document_->EndScalar(node_);
}
void Writer::Set(DateTime value)
{
    // Goes through the string overload, so the date is quoted and escaped like other text.
    Set(std::string_view(FormatDateTime(value)));
}
void Writer::SetNull()
{
    document_->BeginScalar(node_) += "null";
    document_->EndScalar(node_);
}

Writer Writer::Member(std::string_view key)
{
    // A node that is already an object keeps its members; a scalar or list is discarded and starts
    // again as an empty object.
    if (document_->KindOf(node_) != Document::Kind::OBJECT) {
        document_->Become(node_, Document::Kind::OBJECT);
    }
    return Writer(*document_, document_->AddChild(node_, key));
}

Writer Writer::Append()
{
    // Only on the first element, because BeginList would drop those already appended.
    if (document_->KindOf(node_) != Document::Kind::LIST) {
        BeginList();
    }
    return Writer(*document_, document_->AddChild(node_, {}));
}

void Writer::BeginList()
{
    // Called on its own, this gives an empty list, []; a node left untouched would be written as
    // {}.
    document_->Become(node_, Document::Kind::LIST);
}

void Writer::WriteEnum(std::string_view key, long long number, std::optional<std::string_view> name, EnumForm form)
{
    // A number without a name is written as the number even when names are asked for.
    if (form == EnumForm::NAME && name) {
        Member(key).Set(*name);
    } else {
        Member(key).Set(static_cast<std::int64_t>(number));
    }
}

namespace detail {

std::string SerializeRoot(const std::function<void(Writer&)>& write)
{
    // Lives only for this call, so `write` must not keep a Writer beyond its return.
    Writer::Document document;
    Writer root(document, 0);
    write(root);
    return document.Text();
}

} // namespace detail

} // namespace platform::json
