/*
 * Reads and writes the finances from one key table per section. IncomesMembers and ExpensesMembers
 * call the functor they are given with each key and its member, and the sections' Read and Write
 * differ only in the lambda they pass. The outer pair nests both sections in one object.
 */
#include "club/finances/FinancesModel.h"

#include "platform/json/Reader.h"
#include "platform/json/Writer.h"

#include <string_view>

namespace {

// Incomes is deduced as const when writing and as mutable when reading, so one body serves both. A
// member added here is read and written at once.
template <class IO, class Incomes>
void IncomesMembers(IO&& io, Incomes& model)
{
    io("ticket_sales", model.TicketSales);
    io("transfers_out", model.TrannsfersOut);
    io("sponsorship", model.Sponsorship);
    io("investment", model.Investment);
    io("competition_prizes", model.CompetitionPrizes);
}

template <class IO, class Expenses>
void ExpensesMembers(IO&& io, Expenses& model)
{
    io("transfers_in", model.TransfersIn);
    io("player_contract_renew_bonuses", model.PlayerContractRenewBonuses);
    io("construction", model.Construction);
    io("second_coach", model.SecondCoach);
}

} // namespace

void FinancesModel::IncomesModel::Read(platform::json::Reader& in, IncomesModel& model)
{
    // The member comes by reference so that the value read lands in the model and not in a copy.
    IncomesMembers([&in](std::string_view key, float& member) { in.Read(key, member); }, model);
}

void FinancesModel::IncomesModel::Write(platform::json::Writer& out, const IncomesModel& model)
{
    IncomesMembers([&out](std::string_view key, float member) { out.Write(key, member); }, model);
}

void FinancesModel::ExpensesModel::Read(platform::json::Reader& in, ExpensesModel& model)
{
    ExpensesMembers([&in](std::string_view key, float& member) { in.Read(key, member); }, model);
}

void FinancesModel::ExpensesModel::Write(platform::json::Writer& out, const ExpensesModel& model)
{
    ExpensesMembers([&out](std::string_view key, float member) { out.Write(key, member); }, model);
}

void FinancesModel::Read(platform::json::Reader& in, FinancesModel& model)
{
    in.ReadObject("incomes", model.Incomes, &IncomesModel::Read);
    in.ReadObject("expenses", model.Expenses, &ExpensesModel::Read);
}

void FinancesModel::Write(platform::json::Writer& out, const FinancesModel& model)
{
    // The section keys are spelled out in both Read and Write, so change them together.
    out.WriteObject("incomes", model.Incomes, &IncomesModel::Write);
    out.WriteObject("expenses", model.Expenses, &ExpensesModel::Write);
}
