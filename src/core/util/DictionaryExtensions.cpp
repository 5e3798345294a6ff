/*
 * Writes a text map as one flat object of quoted pairs and reads it back by cutting at the double
 * quotes. Nothing is escaped on either side, so both directions rely on texts without quotes.
 */
#include "core/util/DictionaryExtensions.h"

std::string DictionaryExtensions::ToJson(const std::map<std::string, std::string>& dic)
{
    std::string json = "{";
    for (const auto& [key, value] : dic) {
        json += "\"" + key + "\":\"" + value + "\",";
    }
    // Drops the comma after the last pair; an empty map has none and gives "{}".
    if (json.back() == ',') {
        json.pop_back();
    }
    return json + "}";
}

bool DictionaryExtensions::FromJson(std::map<std::string, std::string>& dic, const std::string& json)
{
    dic.clear();
    static const std::string separators = "{\":, ";
    const auto start = json.find_first_not_of(separators);
    if (start == std::string::npos) {
        return true;
    }
    std::string rest = json.substr(start);
    rest.erase(rest.find_last_not_of(" }") + 1);
    // Takes the text up to the next quote, then skips the punctuation before the next token. From
    // a":"1","b":"2" it yields a and leaves 1","b":"2".
    auto readToken = [&rest](std::string& token) {
        const auto quote = rest.find('"');
        if (quote == std::string::npos) {
            return false;
        }
        token = rest.substr(0, quote);
        const auto next = rest.find_first_not_of("\":, ", quote);
        rest = next == std::string::npos ? std::string() : rest.substr(next);
        return true;
    };
    while (!rest.empty()) {
        std::string key;
        std::string value;
        if (!readToken(key) || !readToken(value)) {
            return false;
        }
        // A repeated key keeps its last value.
        dic[key] = value;
    }
    return true;
}
