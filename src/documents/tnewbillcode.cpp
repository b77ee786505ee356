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

// The month's greatest number by length, then by letters, read through the table's numbering
// index: one seek for each length from the table's longest down, and the first length holding any
// of the month's numbers ends it (usually the first: the current month's numbers are the
// longest). Sorting the month instead costs milliseconds once it holds thousands of numbers.
// Within one length the order folds letters by the index's rule, not by upper(): the two orders
// may place a hand-made tail differently but never two tails of digits, and a top whose tail is
// not digits goes on to the full walk below anyway.
QString GreatestByLength(TDatabase &database, const QString &table, const QString &head)
{
    QSqlQuery longest = database.Select(QStringLiteral("select max(length(Code)) from %1").arg(table));
    const int tableLongest = longest.next() ? longest.value(0).toInt() : 0;
    longest.finish();

    // SQLite serves `like` from the index's case-blind column. PostgreSQL's `ilike` uses no b-tree
    // for a prefix of letters, so the folded column is bounded explicitly and `like` only filters.
    const QString folded = database.Engine() == TEngine::Sqlite ? QStringLiteral("Code collate nocase")
                                                                 : QStringLiteral("upper(Code) collate \"C\"");
    QString range;
    TDBParameters params = {{QStringLiteral("Month"), head + u'%'}};
    if (database.Engine() != TEngine::Sqlite) {
        QString high = head.toUpper();
        high.back() = QChar(high.back().unicode() + 1);
        range = QStringLiteral(" and %1>=:Low and %1<:High").arg(folded);
        params << TDBParameter{QStringLiteral("Low"), head.toUpper()} << TDBParameter{QStringLiteral("High"), high};
    }
    const QString probe = QStringLiteral("select top 1 Code from %1 where length(Code)=:Length%2 and Code like :Month "
                                         "order by %3 desc")
                              .arg(table, range, folded);
    params << TDBParameter{QStringLiteral("Length"), 0};
    for (int length = tableLongest; length > head.size(); --length) {
        params.last().Value = length;
        QSqlQuery greatest = database.Select(probe, params);
        if (greatest.next())
            return greatest.value(0).toString();
    }
    return {};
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
    if (database.Engine() == TEngine::Sqlite || database.Engine() == TEngine::PostgreSql) {
        last = GreatestByLength(database, table, head);
    } else {
        // SQL Server databases are made by their own tools and carry no numbering index.
        QSqlQuery highest = database.Select(QStringLiteral("select top 1 ") + candidates, params);
        if (highest.next())
            last = highest.value(0).toString();
        highest.finish();
    }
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
