/*
 * Loads the pick-list rows of `options` on first use and raises their number on demand. SetCount
 * first inserts the missing rows in one database transaction and, only after it commits, appends
 * matching rows to the loaded set, so the two agree without the table being read again.
 */
#include "users/tpicklistset.h"

#include "core/tdatabase.h"
#include "core/tglobals.h"
#include "core/ttransaction.h"

TPickListSet::TPickListSet(QObject *parent)
    : TRecordSet(parent),
      m_key(AddField(TFieldKind::Integer, QStringLiteral("Key"), 0, true, QString())),
      m_label(AddField(TFieldKind::String, QStringLiteral("Label"), 50, true, QString())),
      m_list(AddField(TFieldKind::Memo, QStringLiteral("List"), 0, true, QString()))
{
}

// Once loaded, the set stays open, so later calls see the rows SetCount appended.
void TPickListSet::OpenIfClosed()
{
    if (!Active())
        Open(QStringLiteral("select * from options order by [Key]"));
}

int TPickListSet::Count()
{
    OpenIfClosed();
    return RecordCount();
}

void TPickListSet::SetCount(int count)
{
    OpenIfClosed();
    if (RecordCount() >= count)
        return;
    SharedRecordSet->Open(QStringLiteral("select max([Key]) from options"));
    const int largest = SharedRecordSet->Field(0)->AsInteger();
    // For example, with 3 rows, a largest key of 7 and a count of 5, missing is 2 and keys 8 and 9
    // are inserted.
    const int missing = count - RecordCount();
    {
        TTransaction transaction(*Database);
        for (int key = largest + 1; key <= largest + missing; ++key)
            Database->Execute(QStringLiteral("insert into options([Key], List) values (:Key, :List)"),
                              {{QStringLiteral("Key"), key}, {QStringLiteral("List"), QVariant()}});
        transaction.Commit();
    }
    // The local rows follow only what was committed.
    for (int key = largest + 1; key <= largest + missing; ++key) {
        // Only Key is set; Label and List keep whatever Append gives a new row.
        Append();
        m_key->SetAsInteger(key);
        Post();
    }
}
