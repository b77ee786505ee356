#pragma once

class TDatabase;

// Clears the business data for a fresh start, in one transaction: every document and production
// order, and with `Everything` the products, their bills of materials and the materials too.
// Requisitions, receipt kinds, class trees, operators, settings, reports, layouts, the company,
// the backup plan, the upgrade scripts and the schema version are kept.
//
// Stock is the sum of the audited documents, so clearing the documents alone would leave figures
// the next audit silently replaces. Clearing only the documents therefore writes, in the same
// transaction, one audited opening receipt "期初库存" (kind 4, 其他入库) holding every material's
// non-zero stock: each material keeps its stock, and recomputing it gives the same figure.
// In-transit quantities (`Apps`) are left as they are.
class TClearData
{
public:
    enum TScope { BusinessOnly, Everything };

    explicit TClearData(TDatabase &database);

    // A failing statement (a requisition still naming a material) rolls everything back and
    // propagates as EDatabaseError; nothing is then deleted.
    void Clear(TScope scope);

    // The receipt kind and the note of the opening receipt.
    static constexpr int OpeningReceiptType = 4;
    static const char *OpeningReceiptNote() { return "期初库存"; }

private:
    void WriteOpeningReceipt();

    TDatabase &m_database;
};
