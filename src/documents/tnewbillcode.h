#pragma once

#include <QDateTime>
#include <QString>

class TDatabase;

// The number of a new document of one kind: the kind's prefix, the month "yymm" and the next
// sequence of that prefix and month in the document's own table, at least four digits
// (MI09120001). Each table counts apart, so a material receipt and a product receipt may carry
// the same number. Writes nothing: the caller stores the number with its insert.
//
// The next sequence follows the longest numbers of the month (MI09129999, MI091210000,
// MI091210001); a stored number whose tail after prefix and month is not all digits is passed
// over, so a hand-made number never blocks a month's saves.
//
// Call it inside the transaction that inserts the document, after NextId on the same table: it
// takes the lock NextId takes, so workstations saving at the same moment get distinct numbers
// and the two calls of one save never wait for each other. Outside a transaction it raises
// EError; statement errors propagate as EDatabaseError.
//
// `serverNow` is the save's one reading of the database clock: the month searched and the month
// written are the same, whatever the workstation's clock says.
QString NewBillCode(TDatabase &database, const QString &prefix, const QString &table, const QDateTime &serverNow);
// The same on the process-wide connection, reading its clock.
QString NewBillCode(const QString &prefix, const QString &table);
