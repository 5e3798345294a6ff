/*
 * Holds the finances as two groups of float amounts, each with its own Read and Write that the
 * outer pair calls. The JSON classes appear only as references, so forward declarations are enough
 * here.
 */
#pragma once

namespace platform::json {
class Reader;
class Writer;
} // namespace platform::json

// The club's soft-money incomes and expenses of the season, in millions, each sent positive.
class FinancesModel {
public:
    class IncomesModel {
    public:
        // Amounts start at 0, so one that a read leaves untouched counts as nothing.
        float TicketSales = 0;
        float TrannsfersOut = 0;
        float Sponsorship = 0;
        float Investment = 0;
        float CompetitionPrizes = 0;

        static void Read(platform::json::Reader& in, IncomesModel& model);
        static void Write(platform::json::Writer& out, const IncomesModel& model);
    };

    class ExpensesModel {
    public:
        float TransfersIn = 0;
        float PlayerContractRenewBonuses = 0;
        float Construction = 0;
        float SecondCoach = 0;

        static void Read(platform::json::Reader& in, ExpensesModel& model);
        static void Write(platform::json::Writer& out, const ExpensesModel& model);
    };

    // Held by value, so both sections exist before any read and need no null test.
    IncomesModel Incomes;
    ExpensesModel Expenses;

    static void Read(platform::json::Reader& in, FinancesModel& model);
    static void Write(platform::json::Writer& out, const FinancesModel& model);
};
