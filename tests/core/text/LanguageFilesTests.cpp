/*
 * Compares the translation files with each other and with the source code. Each file is reduced to
 * its set of keys, with empty or non-text values reported on the way. English is the reference for
 * both the other languages and the keys found in the sources.
 */
#include "platform/storage/ReadOnlyAssetsFolder.h"
#include "platform/storage/ReadWholeFile.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>

namespace {

std::string ReadFile(const std::filesystem::path& path)
{
    return platform::storage::ReadWholeFile(path).ValueOr("");
}

std::set<std::string> KeysOf(const std::string& code)
{
    // With exceptions turned off, broken JSON gives a discarded value that is no object. A file
    // that cannot be read arrives as "" and fails the same check.
    const auto root = nlohmann::json::parse(
        ReadFile(platform::storage::ReadOnlyAssetsFolder() / "Languages" / (code + ".json")), nullptr, false);
    EXPECT_TRUE(root.is_object()) << code;
    std::set<std::string> keys;
    for (const auto& [key, value] : root.items()) {
        EXPECT_TRUE(value.is_string() && !value.get<std::string>().empty()) << code << " " << key;
        keys.insert(key);
    }
    return keys;
}

TEST(LanguageFilesTest, TheSixFilesHoldTheSameKeys)
{
    const auto english = KeysOf("en");
    EXPECT_FALSE(english.empty());
    for (const char* code : {"de", "es", "fr", "it", "pt"}) {
        EXPECT_EQ(KeysOf(code), english) << code;
    }
}

// Tests run in the source tree: every key the code asks for with a default is in en.json.
TEST(LanguageFilesTest, EveryKeyTheCodeUsesIsInTheEnglishFile)
{
    const auto english = KeysOf("en");
    // The comma after the key is required, so calls with the key as sole argument are not matched,
    // nor are keys built at run time. Since \s also matches line breaks, a call split over lines
    // is found.
    const std::regex call(R"re((?:GetString|LocalizedText::Get)\(\s*"([a-z0-9_]+)"\s*,)re");
    std::size_t found = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator("src")) {
        if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h") {
            continue;
        }
        const std::string source = ReadFile(entry.path());
        for (std::sregex_iterator match(source.begin(), source.end(), call), end; match != end; ++match) {
            ++found;
            EXPECT_TRUE(english.contains((*match)[1].str())) << (*match)[1].str() << " used in " << entry.path();
        }
    }
    // Without this, a pattern that no longer matches any call would let the test pass unnoticed.
    EXPECT_GT(found, 0U) << "no source tree below " << std::filesystem::current_path();
}

} // namespace
