#pragma once

#include "core/tcondition.h"
#include "core/tcustomwhere.h"
#include "documents/tminsignidfld.h"
#include "documents/tmintypeidfld.h"

// The search record of the receipt list: what the operator typed, one row.
class TMaterialsInWhere : public TCustomWhere
{
    Q_OBJECT

public:
    explicit TMaterialsInWhere(QObject *parent = nullptr);

    // The receipts matching every given value: dates inclusive of both days, number and remark
    // containing the text, type, direction, writer and auditor equal. Values are bound.
    TCondition Condition();

    TField *CodeFld() const { return m_code; }
    TField *BizDate1Fld() const { return m_bizDate1; }
    TField *BizDate2Fld() const { return m_bizDate2; }
    TField *TypeIdFld() const { return m_type.IdFld(); }
    TField *SignIdFld() const { return m_sign.IdFld(); }
    TField *BillmanFld() const { return m_billman; }
    TField *CheckmanFld() const { return m_checkman; }
    TField *NotesFld() const { return m_notes; }

private:
    TField *m_code;
    TField *m_bizDate1;
    TField *m_bizDate2;
    TMintypeIdFld m_type;
    TMinsignIdFld m_sign;
    TField *m_billman;
    TField *m_checkman;
    TField *m_notes;
};
