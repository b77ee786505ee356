#pragma once

#include "core/tqueryset.h"

#include <QList>
#include <QPair>

struct RMaterial;

// The bill of materials of one product, edited in memory and written by SaveBom in one
// transaction. DeleId tells the lines apart: a stored line has its key (from the view), a line
// added on screen 1, a line deleted on screen 0. Deleted lines stay in memory, hidden by the
// filter "DeleId > 0", until a save writes their delete.
class TProductBomSet : public TQuerySet
{
    Q_OBJECT

public:
    explicit TProductBomSet(QObject *parent = nullptr);

    // Remembers the product and loads its lines in the order they were stored.
    void OpenBom(int productId);
    int ProductId2() const { return m_productId; }
    void SetProductId2(int productId) { OpenBom(productId); }

    // A new line for the material, quantity left empty; the same material may be added twice.
    void AddBomLine(const RMaterial &material);
    // Hides the current line until the next save deletes it; nothing on an empty BOM.
    void MarkLineDeleted();
    // Updates stored lines, deletes those marked deleted and inserts new ones, all or nothing.
    // A failure is shown and answered false, with the lines in memory as they were, so the
    // operator can correct them and save again.
    bool SaveBom();

    TField *DeleIdFld() const { return m_deleId; }
    TField *IdFld() const { return m_id; }
    TField *MaterialIdFld() const { return m_materialId; }
    TField *MaterialCodeFld() const { return m_materialCode; }
    TField *MaterialNameFld() const { return m_materialName; }
    TField *MaterialS1Fld() const { return m_materialS1; }
    TField *MaterialS2Fld() const { return m_materialS2; }
    TField *MaterialS3Fld() const { return m_materialS3; }
    TField *MaterialS4Fld() const { return m_materialS4; }
    TField *MaterialS5Fld() const { return m_materialS5; }
    TField *MaterialPriceFld() const { return m_materialPrice; }
    TField *QtyFld() const { return m_qty; }
    TField *FundFld() const { return m_fund; }
    TField *NotesFld() const { return m_notes; }
    TField *BomS01Fld() const { return m_bomS01; }
    TField *BomS02Fld() const { return m_bomS02; }
    TField *BomS03Fld() const { return m_bomS03; }

protected:
    void CalcFields() override;

private:
    // A line inserted by a save and the key it was stored under.
    using TNewKeys = QList<QPair<TBookmark, int>>;

    // Runs the statements of every line; answers the keys of the inserted lines.
    TNewKeys WriteLines();
    // After the commit: the inserted lines take their keys and the deleted ones leave memory, so
    // that the rows match what is stored and a later save writes nothing twice.
    void FollowCommit(const TNewKeys &newKeys);

    int m_productId = 0;
    TField *m_deleId;
    TField *m_id;
    TField *m_materialId;
    TField *m_materialCode;
    TField *m_materialName;
    TField *m_materialS1;
    TField *m_materialS2;
    TField *m_materialS3;
    TField *m_materialS4;
    TField *m_materialS5;
    TField *m_materialPrice;
    TField *m_qty;
    TField *m_fund;
    TField *m_notes;
    TField *m_bomS01;
    TField *m_bomS02;
    TField *m_bomS03;
};
