#pragma once

#include <QString>

class TDatabase;

// The identifier of the next row of a table whose keys the program allocates: the largest key
// plus one (1 for an empty table), even when lower numbers are free. `keyField` is written as
// the statements write it ("Id", "dlId", "[Key]").
//
// Call it inside the writing transaction that inserts the row (TTransaction): it first takes a
// lock that serialises the writers of that table until the transaction ends, so that two
// workstations inserting at the same moment never get the same identifier. Called outside a
// transaction it raises EError, and so it does when the largest key is already the largest
// integer. Statement errors propagate as EDatabaseError.
int NextId(const QString &table, const QString &keyField = QStringLiteral("Id"));
// The same on a connection other than the process-wide one.
int NextId(TDatabase &database, const QString &table, const QString &keyField = QStringLiteral("Id"));

// Takes the lock NextId takes on `table`: the writers of that table run one after the other
// until the transaction ends. For writes that read what they will insert (the largest key, the
// greatest code of a level) as NextId does. Outside a transaction it raises EError.
void LockTableWriters(TDatabase &database, const QString &table);
