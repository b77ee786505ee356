/*
 * Sums up a database as named text values: a row count per schema table plus four stock figures
 * from Materials. Take reads them from a database, Text writes them as one line, and Parse reads
 * that line back. Differences compares two prints name by name. Every value is held as text, so
 * the comparison is exact string equality: counts come from QString::number, and figures carry
 * four decimals.
 */
#include "tfingerprint.h"

#include "core/eerror.h"
#include "core/tdatabase.h"
#include "schema/tschema.h"

#include <QSqlQuery>

TFingerprint TFingerprint::Take(TDatabase &database)
{
    TFingerprint print;
    for (const TSchema::TTable &table : TSchema::Current().Tables) {
        QSqlQuery rows = database.Select(QStringLiteral("select count(*) from %1").arg(table.Name));
        rows.next();
        print.SetRows(table.Name, rows.value(0).toLongLong());
    }
    // Each sum is wrapped in coalesce, so an empty Materials table gives 0 rather than NULL.
    // "weighted" catches stock moved between materials when the total stays the same. For example,
    // Ids 1 and 2 with stock 5 and 0 give weighted 5; moving the 5 to Id 2 gives 10 while stock
    // stays 5.
    QSqlQuery stock = database.Select(
        QStringLiteral("select coalesce(sum(Stock),0), coalesce(sum(Id*Stock),0), "
                       "coalesce(sum(case when Stock<>0 then 1 else 0 end),0), coalesce(sum(Apps),0) from Materials"));
    stock.next();
    // Sums of whole quantities; four places keep the engines' last-bit noise out of the text.
    const QStringList names{QStringLiteral("stock"), QStringLiteral("weighted"), QStringLiteral("stocked"), QStringLiteral("apps")};
    for (int index = 0; index < names.size(); ++index)
        print.SetFigure(names[index], stock.value(index).toDouble());
    return print;
}

TFingerprint TFingerprint::Parse(const QString &text)
{
    TFingerprint print;
    // SkipEmptyParts lets an empty text give an empty print and tolerates repeated spaces. A name
    // that appears twice keeps its last value.
    for (const QString &pair : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const qsizetype equals = pair.indexOf(QLatin1Char('='));
        // This rejects a pair with no '=' and a pair with an empty name. An empty value is
        // accepted.
        if (equals <= 0)
            throw EError(QStringLiteral("不是数据库的摘要: %1").arg(text));
        print.m_values[pair.left(equals)] = pair.mid(equals + 1);
    }
    return print;
}

QString TFingerprint::Text() const
{
    QStringList pairs;
    // A QMap iterates in key order, so equal contents always give equal text. The text parses back
    // as long as no name or value contains a space.
    for (auto it = m_values.cbegin(); it != m_values.cend(); ++it)
        pairs << it.key() + QLatin1Char('=') + it.value();
    return pairs.join(QLatin1Char(' '));
}

QStringList TFingerprint::Differences(const TFingerprint &other) const
{
    QStringList differences;
    // The union of both sides' names, used only for its keys. A name missing on one side reads as
    // an empty string, for example "materials: 12 / ".
    QMap<QString, QString> names = m_values;
    names.insert(other.m_values);
    for (auto it = names.cbegin(); it != names.cend(); ++it) {
        const QString mine = m_values.value(it.key());
        const QString theirs = other.m_values.value(it.key());
        if (mine != theirs)
            differences << QStringLiteral("%1: %2 / %3").arg(it.key(), mine, theirs);
    }
    return differences;
}
