/*
 * Compares the text that Serialize and SerializeList produce with nlohmann-json's dump of equal
 * values. Each call hands a value and a callback to the serializer, and the callback writes
 * members through the Writer it is given; nested objects and list elements get callbacks of their
 * own. The tests go from single scalars to key order and nesting, then to strings that are not
 * valid UTF-8.
 */
#include "platform/json/Mapping.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using namespace platform::json;

// The text is written straight, yet must read byte for byte as nlohmann-json's dump() of the
// same values, which the server has always been sent.
struct Scalar {
    const char* label;
    std::function<void(Writer&)> write;
    nlohmann::json expected;
};

// Takes ints so that bytes from 0x80 up need no narrowing in a char list, and appends one at a
// time so that a zero stays inside the text instead of ending it.
std::string Hostile(std::initializer_list<int> bytes)
{
    std::string text;
    for (const int byte : bytes) {
        text += static_cast<char>(byte);
    }
    return text;
}

std::string EveryControlCharacter()
{
    std::string text;
    for (int c = 0; c < 0x20; ++c) {
        text += static_cast<char>(c);
    }
    return text + "\x7f";
}

TEST(WriterTest, ValuesAreWrittenAsTheTreeFormDumpsThem)
{
    const std::vector<std::string> texts{"", "plain", R"(quote " inside)", R"(back\slash \" both)",
        EveryControlCharacter(), "\xc3\xa9l\xc3\xa8ve \xe2\x82\xac \xf0\x9f\x8f\x86", "</script>", "tab\tand\nline",
        Hostile({'a', 0, 'b'})};
    for (const std::string& text : texts) {
        const std::string written = Serialize(
            text, [](Writer& out, const std::string& value) { out.Write("text", std::string_view(value)); });
        EXPECT_EQ(written, nlohmann::json({{"text", text}}).dump()) << written;
    }

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // JSON has no NaN or infinity, and nlohmann dumps them as null, so the last three must come
    // out as null too.
    const std::vector<double> doubles{0.0, -0.0, 0.1, 1.0, -2.5, 1e300, 1e-7, 123456789012345678.0, 5e-324,
        std::numeric_limits<double>::max(), nan, inf, -inf};
    for (const double value : doubles) {
        EXPECT_EQ(
            Serialize(value, [](Writer& out, double v) { out.Write("n", v); }), nlohmann::json({{"n", value}}).dump());
    }
    // nlohmann stores a float as a double, so the expected digits are those of the widened value:
    // 0.1f reads 0.10000000149011612, not 0.1. 16777217 has no float of its own and is already
    // 16777216 here.
    const std::vector<float> floats{0.1f, 70.5f, -1e-3f, 3.4e38f, 1.17549435e-38f, 16777217.0f};
    for (const float value : floats) {
        EXPECT_EQ(
            Serialize(value, [](Writer& out, float v) { out.Write("n", v); }), nlohmann::json({{"n", value}}).dump());
    }
    const std::vector<std::int64_t> integers{0, -1, 42, std::numeric_limits<std::int64_t>::min(),
        std::numeric_limits<std::int64_t>::max(), std::numeric_limits<int>::min()};
    for (const std::int64_t value : integers) {
        EXPECT_EQ(Serialize(value, [](Writer& out, std::int64_t v) { out.Write("n", v); }),
            nlohmann::json({{"n", value}}).dump());
    }
}

TEST(WriterTest, MembersComeSortedByKeyAndNestedValuesInPlace)
{
    struct Unit {};
    // Keys are written out of order on purpose. Sorting is by byte, so Upper precedes alpha, and
    // contract precedes contract_exp and contract_renew, which it begins. The second alpha
    // replaces the first, leaving one member with 2.
    const std::string written = Serialize(Unit{}, [](Writer& out, const Unit&) {
        out.Write("zeta", true);
        out.Write("alpha", 1);
        out.WriteObject("middle", Unit{}, [](Writer& inner, const Unit&) {
            inner.Write("b", std::string_view("x"));
            inner.Write("a", false);
            inner.WriteObject("empty", Unit{}, [](Writer&, const Unit&) {});
        });
        out.WriteList("list", std::vector<int>{3, 1, 2});
        // An element's callback decides its form: writing members makes an object, SetNull makes a
        // null. Elements keep the list's order; only the keys inside them are sorted.
        out.WriteList("objects", std::vector<int>{1, 2}, [](Writer& element, int i) {
            if (i == 1) {
                element.Write("y", i);
                element.Write("x", i);
            } else {
                element.SetNull();
            }
        });
        out.WriteList("none", std::vector<int>{});
        out.Write("Upper", std::string_view("sorts before lower"));
        out.Write("alpha", 2);
        out.Write("contract_renew", 1);
        out.Write("contract", 2);
        out.Write("contract_exp", 3);
    });
    // nlohmann reads a braced list as an object when every element is a pair led by a string, and
    // otherwise as an array. Empty braces would be ambiguous, hence the explicit object() and
    // array().
    const nlohmann::json expected
        = {{"zeta", true}, {"alpha", 2}, {"middle", {{"b", "x"}, {"a", false}, {"empty", nlohmann::json::object()}}},
            {"list", {3, 1, 2}}, {"objects", {{{"y", 1}, {"x", 1}}, nullptr}}, {"none", nlohmann::json::array()},
            {"Upper", "sorts before lower"}, {"contract_renew", 1}, {"contract", 2}, {"contract_exp", 3}};
    EXPECT_EQ(written, expected.dump());
    EXPECT_EQ(Serialize(0, [](Writer&, int) {}), "{}");
    EXPECT_EQ(SerializeList(std::vector<int>{}, [](Writer&, int) {}), "[]");
}

// A model's text is not checked for UTF-8 when it is set; the body must still be JSON.
TEST(WriterTest, BrokenUtf8IsReplacedNotThrown)
{
    // In turn: a byte UTF-8 never uses, a lead byte cut off by the end, an encoded surrogate, an
    // overlong slash, and a code point past U+10FFFF between a quote and a line feed that still
    // need escaping.
    const std::vector<std::string> broken{Hostile({0xff}), Hostile({'a', 0xc3}), Hostile({0xed, 0xa0, 0x80}),
        Hostile({0xc0, 0xaf}), Hostile({'"', 0xf4, 0x90, 0x80, 0x80, '\n'})};
    for (const std::string& text : broken) {
        std::string written;
        ASSERT_NO_THROW(written = Serialize(text,
                            [](Writer& out, const std::string& value) { out.Write("text", std::string_view(value)); }));
        // A plain dump() throws on such text, so the expected side asks for the replace handler;
        // the other arguments are its defaults.
        EXPECT_EQ(
            written, nlohmann::json({{"text", text}}).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
        EXPECT_TRUE(nlohmann::json::accept(written));
    }
}

} // namespace
