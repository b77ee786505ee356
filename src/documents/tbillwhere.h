#pragma once

#include "core/tcondition.h"
#include "core/tcustomwhere.h"
#include "documents/tlookupidfld.h"

#include <memory>

// The search record of a document list: what the operator typed, one row. The kinds differ
// only in their direction lookup and, for receipts, the type lookup, which they hand over as
// factories so that the fields keep the order the search forms show them in.
class TBillWhere : public TCustomWhere
{
    Q_OBJECT

public:
    using TLookupFactory = std::unique_ptr<TLookupIdFld> (*)(TDataSet *dataSet);
    template <class TLookup>
    static std::unique_ptr<TLookupIdFld> MakeLookup(TDataSet *dataSet)
    {
        return std::make_unique<TLookup>(dataSet);
    }

    // The documents matching every given value: dates inclusive of both days, number and remark
    // containing the text, type, direction, writer and auditor equal. Values are bound.
    TCondition Condition();

    TField *CodeFld() const { return m_code; }
    TField *BizDate1Fld() const { return m_bizDate1; }
    TField *BizDate2Fld() const { return m_bizDate2; }
    TField *SignIdFld() const { return m_sign->IdFld(); }
    TField *BillmanFld() const { return m_billman; }
    TField *CheckmanFld() const { return m_checkman; }
    TField *NotesFld() const { return m_notes; }

protected:
    // `type` may be null: only receipts have a type.
    TBillWhere(TLookupFactory sign, TLookupFactory type, QObject *parent);

    TLookupIdFld *Type() const { return m_type.get(); }

private:
    TField *m_code;
    TField *m_bizDate1;
    TField *m_bizDate2;
    std::unique_ptr<TLookupIdFld> m_type;
    std::unique_ptr<TLookupIdFld> m_sign;
    TField *m_billman;
    TField *m_checkman;
    TField *m_notes;
};
