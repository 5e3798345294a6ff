/*
 * Reads and writes what one side earned, as four flat fields. The keys, with their spelling
 * "consumible", are repeated by hand in both methods and have to stay equal for written data to be
 * read back.
 */
#include "competitions/matches/MatchIncomes.h"

#include "platform/json/Reader.h"
#include "platform/json/Writer.h"

void MatchIncomes::Read(platform::json::Reader& in, MatchIncomes& model)
{
    in.Read("soft_coin", model.SoftCoin);
    in.Read("injury_consumible", model.InjuryConsumible);
    in.Read("condition_consumible", model.ConditionConsumible);
    in.Read("moral_consumible", model.MoralConsumible);
}

void MatchIncomes::Write(platform::json::Writer& out, const MatchIncomes& model)
{
    out.Write("soft_coin", model.SoftCoin);
    out.Write("injury_consumible", model.InjuryConsumible);
    out.Write("condition_consumible", model.ConditionConsumible);
    out.Write("moral_consumible", model.MoralConsumible);
}
