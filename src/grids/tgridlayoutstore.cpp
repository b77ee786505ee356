/*
 * Reads and writes one layout text per key in table syscols, through the shared record set and the
 * global database.
 */
#include "grids/tgridlayoutstore.h"

#include "core/tdatabase.h"
#include "core/tglobals.h"
#include "core/trecordset.h"

QString TGridLayoutStore::Load(int key)
{
    SharedRecordSet->Open(QStringLiteral("select F06 from syscols where F02=:KeyId"), {{QStringLiteral("KeyId"), key}});
    if (SharedRecordSet->IsEmpty())
        return QString();
    SharedRecordSet->First();
    return SharedRecordSet->Field(0)->AsString();
}

bool TGridLayoutStore::Save(int key, const QString &text)
{
    // Looks for the key's row first, so a save updates the row when it exists and inserts one
    // otherwise. The row count ExecSQL returns decides the result.
    SharedRecordSet->Open(QStringLiteral("select 1 from syscols where F02=:Id"), {{QStringLiteral("Id"), key}});
    int rows = 0;
    if (!SharedRecordSet->IsEmpty()) {
        rows = Database->ExecSQL(QStringLiteral("update syscols set F06=:Value where F02=:KeyId"),
                                 {{QStringLiteral("Value"), text}, {QStringLiteral("KeyId"), key}});
    } else {
        rows = Database->ExecSQL(QStringLiteral("insert into syscols (F02,F06) values (:Id, :S)"),
                                 {{QStringLiteral("Id"), key}, {QStringLiteral("S"), text}});
    }
    // With several rows for the key, the update writes all of them and this returns false.
    return rows == 1;
}
