#pragma once

class TDatabase;

// A factory's stock history for the benchmarks of audits: 20,000 materials and 1,000,000 stored
// document lines (600,000 received, 400,000 issued to production order 1 of product 1) spread
// evenly over the materials; every tenth document is still unaudited, one in twenty is a return.
class TStockHistory
{
public:
    static constexpr int Materials = 20000;
    static constexpr int ReceiptLines = 600000;
    static constexpr int IssueLines = 400000;
    static constexpr int LinesPerDocument = 50;
    // The documents written, 1 to these; a benchmark's own document takes the next Id.
    static constexpr int Receipts = ReceiptLines / LinesPerDocument;
    static constexpr int Issues = IssueLines / LinesPerDocument;

    // One statement per table, each row made by the engine from a counter: a million lines in
    // seconds, inside the caller's transaction.
    static void Generate(TDatabase &db);
};
