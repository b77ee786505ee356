#include "documents/tnewbillcode.h"

#include "core/eerror.h"
#include "core/tdatabase.h"
#include "core/tglobals.h"
#include "core/tnextid.h"

#include <QSqlQuery>

namespace {

bool IsDigits(QStringView text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// Counting on the text itself: a tail of any length follows without overflow, and one with
// extra leading zeros keeps its width, so the number stays among the month's longest.
QString Increment(QString digits)
{
    qsizetype i = digits.size() - 1;
    while (i >= 0 && digits[i] == u'9')
        digits[i--] = u'0';
    if (i < 0)
        digits.prepend(u'1');
    else
        digits[i] = QChar(digits[i].unicode() + 1);
    return digits;
}

} // namespace

QString NewBillCode(TDatabase &database, const QString &prefix, const QString &table, const QDateTime &serverNow)
{
    if (!serverNow.isValid())
        throw EError(QStringLiteral("NewBillCode(%1): 读不到数据库服务器的时间").arg(table));
    LockTableWriters(database, table);
    const QString head = prefix + serverNow.toString(QStringLiteral("yyMM"));
    const TDBParameters params = {{QStringLiteral("Month"), head + u'%'}};
    // Longest first, then the highest tail: upper() keeps a number stored in small letters in
    // its place on every engine and collation.
    const QString candidates =
        QStringLiteral("Code from %1 where Code like :Month order by len(Code) desc, upper(Code) desc").arg(table);

    QString last;
    QSqlQuery highest = database.Select(QStringLiteral("select top 1 ") + candidates, params);
    if (highest.next())
        last = highest.value(0).toString();
    highest.finish();
    if (!last.isEmpty() && !IsDigits(QStringView(last).mid(head.size()))) {
        // Only numbers written by other means get here: walk down to the highest of this routine's.
        last.clear();
        QSqlQuery all = database.Select(QStringLiteral("select ") + candidates, params);
        while (last.isEmpty() && all.next()) {
            const QString code = all.value(0).toString();
            if (IsDigits(QStringView(code).mid(head.size())))
                last = code;
        }
        all.finish();
    }

    const QString sequence = last.isEmpty() ? QStringLiteral("1") : Increment(last.mid(head.size()));
    return head + sequence.rightJustified(4, u'0');
}

QString NewBillCode(const QString &prefix, const QString &table)
{
    return NewBillCode(*Database, prefix, table, Database->ServerNow());
}
