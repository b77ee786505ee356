#pragma once

#include "core/tzrclientdataset.h"
#include "documents/rbill.h"

#include <QList>

// The lines of the document on screen, held in memory and converted to and from the line
// records the document operations take. A kind declares its columns in its constructor from the
// groups below, in the order its grid shows them. A posted line with both quantity and price
// gets its amount, rounded to cents; an amount typed without them is kept.
class TBillLineSet : public TZrClientDataSet
{
    Q_OBJECT

public:
    TField *dlIdFld() const { return m_dlId; }
    TField *QtyFld() const { return m_qty; }
    TField *PriceFld() const { return m_price; }
    TField *FundFld() const { return m_fund; }
    TField *dlNoteFld() const { return m_dlNote; }

protected:
    using TZrClientDataSet::TZrClientDataSet;

    // dlId and MastId, hidden.
    void AddKeyFields();
    // MaterialId and the material's code, name and S1...S5, under the material captions.
    void AddMaterialFields();
    // TouchanId (the order), ProductId and the product's code, name and S1...S5.
    void AddOrderProductFields();
    // Qty, Price, Fund and dlNote.
    void AddAmountFields();

    void ReadLine(RBillLine &line) const;
    void WriteLine(const RBillLine &line);
    void ReadMaterial(RMaterialLine &line) const;
    void WriteMaterial(const RMaterialLine &line);
    void ReadOrderProduct(ROrderProduct &line) const;
    void WriteOrderProduct(const ROrderProduct &line);

    // Every row as a record, in row order, pending edits posted; the current row stays.
    template <class TLine, class TRead>
    QList<TLine> Records(TRead read);
    // Replaces the rows by the records, in order, and moves to the first.
    template <class TLine, class TWrite>
    void SetRecords(const QList<TLine> &lines, TWrite write);

    void BeforePost() override;

    TField *m_dlId = nullptr;
    TField *m_mastId = nullptr;
    TField *m_materialId = nullptr;
    TField *m_materialCode = nullptr;
    TField *m_materialName = nullptr;
    TField *m_materialS[5] = {};
    TField *m_touchanId = nullptr;
    TField *m_productId = nullptr;
    TField *m_productCode = nullptr;
    TField *m_productName = nullptr;
    TField *m_productS[5] = {};
    TField *m_qty = nullptr;
    TField *m_price = nullptr;
    TField *m_fund = nullptr;
    TField *m_dlNote = nullptr;
};

template <class TLine, class TRead>
QList<TLine> TBillLineSet::Records(TRead read)
{
    PostEdits();
    const TBookmark current = Bookmark();
    DisableControls();
    QList<TLine> lines;
    for (First(); !Eof(); Next()) {
        TLine line;
        read(line);
        lines << line;
    }
    GotoBookmark(current);
    EnableControls();
    return lines;
}

template <class TLine, class TWrite>
void TBillLineSet::SetRecords(const QList<TLine> &lines, TWrite write)
{
    DisableControls();
    CreateDataSet();
    for (const TLine &line : lines) {
        Append();
        write(line);
        Post();
    }
    First();
    EnableControls();
}
