/*
 * Checks that SplitObject cuts a JSON object's text into members that keep their raw text, null
 * flag and written order, and that refused input yields a message instead of members. Tables of
 * literal inputs pin the exact output and wording, with Shown flattening a member list into one
 * comparable string. Record fixtures are then checked against nlohmann-json, which parses each
 * member's text apart and compares it with the same key of the whole document.
 */
#include "platform/json/SplitObject.h"
#include "support/FakeGameServer.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace {

using platform::json::Limits;
using platform::json::ObjectMember;
using platform::json::SplitObject;

// key=text, with "(null)" after a null, one member per line.
std::string Shown(const std::vector<ObjectMember>& members)
{
    std::string shown;
    for (const ObjectMember& member : members) {
        shown += member.key + "=" + std::string(member.text) + (member.null ? " (null)" : "") + "\n";
    }
    return shown;
}

TEST(SplitObjectTest, GivesEachMemberItsRawTextInTheOrderWritten)
{
    struct Case {
        std::string text;
        std::string members;
    };
    const Case cases[] = {
        {"{}", ""},
        {" \n{ } ", ""},
        {R"({"b": 1, "a" : [1, {"x": "]}"}] , "c":{"d":{"e":[]}},"n": null})",
            "b=1\na=[1, {\"x\": \"]}\"}]\nc={\"d\":{\"e\":[]}}\nn=null (null)\n"},
        {"{\"s\":\"a\\\"b,}\" ,\t\"t\":true\r\n,\"u\":-1.5e3}", "s=\"a\\\"b,}\"\nt=true\nu=-1.5e3\n"},
        {R"({"a\u0062\n": "\u00e9", "": 0})", "ab\n=\"\\u00e9\"\n=0\n"},
        // A key written twice counts once: the last value, in the last one's place.
        {R"({"a": 1, "b": 2, "a": {"x": 3}})", "b=2\na={\"x\": 3}\n"},
        {R"({"a": null, "a": 4, "a": null})", "a=null (null)\n"},
        // Texts simdjson refuses but the reader reads: the same members.
        {"\xEF\xBB\xBF{\"a\": [1]}", "a=[1]\n"},
        {R"({"big": 123456789012345678901234567890, "s": "x,}", "o": {"n": [-99999999999999999999]}})",
            "big=123456789012345678901234567890\ns=\"x,}\"\no={\"n\": [-99999999999999999999]}\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto split = SplitObject(c.text);
        // ASSERT leaves the test on failure, so a failed result is not dereferenced below.
        ASSERT_TRUE(split.Ok()) << split.GetError().message;
        EXPECT_EQ(Shown(*split), c.members);
    }
}

TEST(SplitObjectTest, FailsWithTheReadersWords)
{
    struct Case {
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {"", "json object is missing"},
        {"null", "json object is missing"},
        {"[1, 2]", "Expected a JSON object, found array."},
        {R"("text")", "Expected a JSON object, found string."},
        {"3", "Expected a JSON object, found number."},
        {"true", "Expected a JSON object, found boolean."},
        {R"({"a": 1)", "Text is not JSON."},
        {R"({"a": 1} {"b": 2})", "Text is not JSON."},
        {R"({"a": [1, tru]})", "Text is not JSON."},
        {R"({"a": 01})", "Text is not JSON."},
        {R"({"a": "\ud800"})", "Text is not JSON."},
        {R"({a: 1})", "Text is not JSON."},
        {"{\"a\": " + std::string(64, '[') + std::string(64, ']') + "}", "JSON text nests deeper than 64."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto split = SplitObject(c.text);
        ASSERT_FALSE(split.Ok());
        EXPECT_EQ(split.GetError().message, c.message);
    }
    // The outer object counts as one level: 63 arrays inside it reach the limit of 64 exactly,
    // while the 64 in the table above make 65 and are refused.
    EXPECT_TRUE(SplitObject("{\"a\": " + std::string(63, '[') + std::string(63, ']') + "}").Ok());
    const std::string text = R"({"a": "0123456789"})";
    // The second limit is in bytes and inclusive: this text is 19 bytes long, so 19 lets it
    // through and 18 does not.
    EXPECT_TRUE(SplitObject(text, Limits{64, text.size()}).Ok());
    EXPECT_EQ(SplitObject(text, Limits{64, text.size() - 1}).GetError().message, "JSON text of 19 bytes exceeds 18.");
}

// Each member's text is the member itself: parsed apart, it equals the member of the whole.
TEST(SplitObjectTest, EachMemberOfARecordParsesToTheMemberOfTheWhole)
{
    for (const char* name : {"team.json", "stadium.json", "match.json"}) {
        SCOPED_TRACE(name);
        std::ifstream file(testsupport::FakeGameServer::DefaultFixtures() / "records" / name);
        std::stringstream text;
        // An unopened file leaves the text empty, and nlohmann's parse throws on empty text, so a
        // missing fixture fails the test.
        text << file.rdbuf();
        const std::string whole = text.str();
        const nlohmann::json parsed = nlohmann::json::parse(whole);

        const auto split = SplitObject(whole);
        ASSERT_TRUE(split.Ok());
        // The loop below walks only the split members, so the equal count is what reveals one that
        // was left out.
        ASSERT_EQ(split->size(), parsed.size());
        for (const ObjectMember& member : *split) {
            SCOPED_TRACE(member.key);
            EXPECT_EQ(nlohmann::json::parse(member.text), parsed.at(member.key));
            EXPECT_EQ(member.null, parsed.at(member.key).is_null());
        }
    }
}

} // namespace
