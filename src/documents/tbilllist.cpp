/*
 * Lists the master rows of one inventory document kind from its table, filtered by a condition
 * object. The constructor adds the common master columns. It calls the sign factory, and the type
 * factory only when one is given, with the list itself so their lookup fields become part of this
 * query set. Search builds the statement from the condition and opens it.
 */
#include "documents/tbilllist.h"

#include "core/tcondition.h"
#include "core/tglobals.h"
#include "masterdata/tcaptions.h"

TBillList::TBillList(const QString &masterTable, TBillWhere *where, TBillWhere::TLookupFactory sign,
                     TBillWhere::TLookupFactory type, QObject *parent)
    : TQuerySet(parent),
      m_masterTable(masterTable),
      m_where(where),
      m_id(AddField(TFieldKind::Integer, QStringLiteral("Id"), 0, true, QStringLiteral("ID"))),
      m_code(AddField(TFieldKind::String, QStringLiteral("Code"), 30, true, Captions->Bill.Code)),
      m_bizDate(AddField(TFieldKind::DateTime, QStringLiteral("BizDate"), 0, true, Captions->Bill.BizDate)),
      m_sign(sign(this)),
      m_type(type ? type(this) : nullptr),
      m_billman(AddField(TFieldKind::String, QStringLiteral("Billman"), 30, true, Captions->Bill.Billman)),
      m_billTime(AddField(TFieldKind::DateTime, QStringLiteral("BillTime"), 0, true, Captions->Bill.BillTime)),
      m_checkman(AddField(TFieldKind::String, QStringLiteral("Checkman"), 30, true, Captions->Bill.Checkman)),
      m_checkTime(AddField(TFieldKind::DateTime, QStringLiteral("CheckTime"), 0, true, Captions->Bill.CheckTime)),
      m_notes(AddField(TFieldKind::String, QStringLiteral("Notes"), 50, true, Captions->Bill.Notes))
{
    // The list becomes the where object's parent, so it is deleted together with the list.
    m_where->setParent(this);
    // The sign lookup's name column is shown under the direction caption, whatever caption the
    // factory gave it.
    m_sign->NameFld()->SetCaption(Captions->Bill.SignId);
    // Numbers and times are read whole in the finders.
    m_id->SetDisplayWidth(40);
    m_code->SetDisplayWidth(100);
    m_billTime->SetDisplayWidth(130);
    m_checkTime->SetDisplayWidth(130);
    m_notes->SetDisplayWidth(140);
}

void TBillList::Search()
{
    // The condition supplies both the statement text around the select and its bound parameters.
    // Rows come back sorted by Id, so the oldest stored documents come first.
    const TCondition condition = m_where->Condition();
    // The table name is the kind's own constant, never typed by the operator.
    Open(condition.Statement(QStringLiteral("select * from ") + m_masterTable) + QStringLiteral(" order by Id"),
         condition.Parameters());
}
