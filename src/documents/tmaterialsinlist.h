#pragma once

#include "core/tqueryset.h"
#include "documents/tminsignidfld.h"
#include "documents/tmintypeidfld.h"

class TMaterialsInWhere;

// The receipts found by the search record it owns, in the order they were written.
class TMaterialsInList : public TQuerySet
{
    Q_OBJECT

public:
    explicit TMaterialsInList(QObject *parent = nullptr);

    TMaterialsInWhere *Where() const { return m_where; }
    // Reopens with the receipts matching the search record.
    void Search();

    TField *IdFld() const { return m_id; }
    TField *CodeFld() const { return m_code; }
    TField *BizDateFld() const { return m_bizDate; }
    TField *SignIdFld() const { return m_sign.IdFld(); }
    TField *TypeIdFld() const { return m_type.IdFld(); }
    TField *BillmanFld() const { return m_billman; }
    TField *CheckmanFld() const { return m_checkman; }
    TField *NotesFld() const { return m_notes; }

private:
    TMaterialsInWhere *m_where;
    TField *m_id;
    TField *m_code;
    TField *m_bizDate;
    TMinsignIdFld m_sign;
    TMintypeIdFld m_type;
    TField *m_billman;
    TField *m_billTime;
    TField *m_checkman;
    TField *m_checkTime;
    TField *m_notes;
};
