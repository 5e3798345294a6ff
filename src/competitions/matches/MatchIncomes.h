#pragma once

namespace platform::json {
class Reader;
class Writer;
} // namespace platform::json

// What the club of one side earned from a match.
class MatchIncomes {
public:
    float SoftCoin = 0;
    int InjuryConsumible = 0;
    int ConditionConsumible = 0;
    int MoralConsumible = 0;

    static void Read(platform::json::Reader& in, MatchIncomes& model);
    static void Write(platform::json::Writer& out, const MatchIncomes& model);
};
