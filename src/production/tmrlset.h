#pragma once

#include "core/tzrclientdataset.h"
#include "documents/rrequisitiondraft.h"

#include <QList>
#include <vector>

// The material requirement list: one row per material the running production orders use, with
// what they need in all, the stock, the quantity requested and not yet arrived, and the shortage
// (empty when stock and transit cover the need). Computed on demand; nothing is stored.
class TMRLSet : public TZrClientDataSet
{
    Q_OBJECT

public:
    explicit TMRLSet(QObject *parent = nullptr);

    // Computes the list again from the running orders; afterwards the first row is current. A
    // failing statement throws and leaves the list as it was.
    void Load();
    // The same for the orders in another state, to see what paused or completed orders would need.
    void Load(const QString &status);

    // The rows among `rows` that have a shortage, in the order given, each as a requisition
    // for the quantity missing. The current row stays where it was.
    QList<RRequisitionDraft> Shortages(const std::vector<TBookmark> &rows);

    TField *IdFld() const { return m_id; }
    TField *MaterialIdFld() const { return m_materialId; }
    TField *MaterialCodeFld() const { return m_materialCode; }
    TField *MaterialNameFld() const { return m_materialName; }
    TField *MaterialS1Fld() const { return m_materialS1; }
    TField *MaterialS2Fld() const { return m_materialS2; }
    TField *MaterialS3Fld() const { return m_materialS3; }
    TField *MaterialS4Fld() const { return m_materialS4; }
    TField *MaterialS5Fld() const { return m_materialS5; }
    TField *RequireQtyFld() const { return m_requireQty; }
    TField *StockQtyFld() const { return m_stockQty; }
    TField *AppQtyFld() const { return m_appQty; }
    TField *DuanQtyFld() const { return m_duanQty; }

private:
    TField *m_id;
    TField *m_materialId;
    TField *m_materialCode;
    TField *m_materialName;
    TField *m_materialS1;
    TField *m_materialS2;
    TField *m_materialS3;
    TField *m_materialS4;
    TField *m_materialS5;
    TField *m_requireQty;
    TField *m_stockQty;
    TField *m_appQty;
    TField *m_duanQty;
};
