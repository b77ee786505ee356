#pragma once

#include "core/tzrclientdataset.h"

class TTouchanSet;

// The product receipt lines written against one production order, audited or not, by document
// date, then document, then line; a receipt's quantity shows under Qtyin, a return's under Qtyout.
class TTourchanInsSet : public TZrClientDataSet
{
    Q_OBJECT

public:
    explicit TTourchanInsSet(QObject *parent = nullptr);

    TField *dlIdFld() const { return m_dlId; }
    TField *BillCodeFld() const { return m_billCode; }
    TField *BizDateFld() const { return m_bizDate; }
    TField *QtyinFld() const { return m_qtyin; }
    TField *QtyoutFld() const { return m_qtyout; }
    TField *dlNoteFld() const { return m_dlNote; }
    TField *NotesFld() const { return m_notes; }
    TField *BillmanFld() const { return m_billman; }
    TField *BillTimeFld() const { return m_billTime; }
    TField *CheckmanFld() const { return m_checkman; }
    TField *CheckTimeFld() const { return m_checkTime; }
    // The order, with its product.
    TTouchanSet *Touchans() const { return m_touchans; }

    // Reads the order and its receipt lines again; the first row is current.
    void Load(int touchanId);

private:
    TTouchanSet *m_touchans;
    TField *m_dlId;
    TField *m_billCode;
    TField *m_bizDate;
    TField *m_qtyin;
    TField *m_qtyout;
    TField *m_dlNote;
    TField *m_notes;
    TField *m_billman;
    TField *m_billTime;
    TField *m_checkman;
    TField *m_checkTime;
};
