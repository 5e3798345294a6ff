/*
 * Reads the record fixtures and changes single members of their JSON text.
 */
#include "RecordsFixture.h"

#include "FakeGameServer.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

std::string RecordsFixture::Fixture(std::string_view name)
{
    std::ifstream file(testsupport::FakeGameServer::DefaultFixtures() / "records" / std::string(name));
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

std::string RecordsFixture::Edit(const std::string& text, const std::string& key, const std::string& json)
{
    // `json` is itself parsed, so a string value needs its own quotes; text that does not parse
    // throws.
    nlohmann::json document = nlohmann::json::parse(text);
    if (json.empty()) {
        document.erase(key);
    } else {
        document[key] = nlohmann::json::parse(json);
    }
    return document.dump();
}
