#pragma once

#include "core/tqueryset.h"
#include "documents/tbillwhere.h"

#include <memory>

// The documents of one master table found by the search record the list owns, in the order
// they were written. The kinds differ in their table, their search record and their lookups.
class TBillList : public TQuerySet
{
    Q_OBJECT

public:
    TBillWhere *Where() const { return m_where; }
    // Reopens with the documents matching the search record.
    void Search();

    TField *IdFld() const { return m_id; }
    TField *CodeFld() const { return m_code; }
    TField *BizDateFld() const { return m_bizDate; }
    TField *SignIdFld() const { return m_sign->IdFld(); }
    TField *BillmanFld() const { return m_billman; }
    TField *CheckmanFld() const { return m_checkman; }
    TField *NotesFld() const { return m_notes; }

protected:
    // Takes ownership of `where`; `type` may be null: only receipts have a type.
    TBillList(const QString &masterTable, TBillWhere *where, TBillWhere::TLookupFactory sign,
              TBillWhere::TLookupFactory type, QObject *parent);

    TLookupIdFld *Type() const { return m_type.get(); }

private:
    QString m_masterTable;
    TBillWhere *m_where;
    TField *m_id;
    TField *m_code;
    TField *m_bizDate;
    std::unique_ptr<TLookupIdFld> m_sign;
    std::unique_ptr<TLookupIdFld> m_type;
    TField *m_billman;
    TField *m_billTime;
    TField *m_checkman;
    TField *m_checkTime;
    TField *m_notes;
};
