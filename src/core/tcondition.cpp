/*
 * Each adder checks its value, then appends one clause holding both renderings: sql with a
 * parameter from Bind, and filter with the value written inline. The parameter names Where1,
 * Where2 and so on are given in the order clauses are added and appear only in the sql text, so
 * Where or Statement must be used together with Parameters from the same object. FilterText and
 * ApplyTo use the other rendering on rows already loaded.
 */
#include "core/tcondition.h"

#include "core/tdataset.h"
#include "core/tdisplayformat.h"
#include "core/tlikepattern.h"

#include <QDateTime>

namespace {

// PostgreSQL refuses a NUL in text and no stored text holds one, so a NUL typed into a search
// is dropped: statement and loaded rows then look for the same text.
QString SearchText(const QString &typed)
{
    return typed.contains(QChar(0)) ? QString(typed).remove(QChar(0)) : typed;
}

QDate DateOf(const QVariant &value)
{
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().date();
    return value.toDate();
}

} // namespace

QString TCondition::Bind(const QVariant &value)
{
    // Numbered from the count so far: the first value is Where1, the second Where2, and the
    // returned ":Where1" goes into the sql.
    const QString name = QStringLiteral("Where%1").arg(m_parameters.size() + 1);
    m_parameters.append({name, value});
    return QLatin1Char(':') + name;
}

QString TCondition::Quoted(const QString &text)
{
    // Single quotes are doubled, so O'Neil becomes 'O''Neil'.
    return QLatin1Char('\'') + QString(text).replace(u'\'', QStringLiteral("''")) + QLatin1Char('\'');
}

TCondition::TClause TCondition::Like(const QString &column, const QString &pattern)
{
    // Plain `like` keeps the engines' indexes; text with letters whose case lies outside ASCII
    // needs the statement form that folds every alphabet, as the loaded rows do.
    const QString op = TLikePattern::FoldsBeyondAscii(pattern) ? QStringLiteral(" ilike ") : QStringLiteral(" like ");
    // Only the statement chooses between like and ilike; the filter rendering always uses like
    // with the literal pattern.
    return {column + op + Bind(pattern), column + QStringLiteral(" like ") + Quoted(pattern)};
}

TCondition &TCondition::Contains(const QString &column, const QString &text)
{
    const QString search = SearchText(text);
    if (!search.isEmpty())
        m_clauses.append(Like(column, QLatin1Char('%') + search + QLatin1Char('%')));
    return *this;
}

TCondition &TCondition::StartsWith(const QString &column, const QString &text)
{
    const QString search = SearchText(text);
    if (!search.isEmpty())
        m_clauses.append(Like(column, search + QLatin1Char('%')));
    return *this;
}

TCondition &TCondition::StartsWithGrouped(const QString &column, const QString &text)
{
    const QString search = SearchText(text);
    if (!search.isEmpty()) {
        const TClause clause = Like(column, search + QLatin1Char('%'));
        // Parentheses in both renderings keep the prefix clause one unit when it is joined with
        // others.
        m_clauses.append({QLatin1Char('(') + clause.sql + QLatin1Char(')'), QLatin1Char('(') + clause.filter + QLatin1Char(')')});
    }
    return *this;
}

TCondition &TCondition::AnyContains(const QStringList &columns, const QString &text)
{
    const QString search = SearchText(text);
    if (search.isEmpty() || columns.isEmpty())
        return *this;
    const QString pattern = QLatin1Char('%') + search + QLatin1Char('%');
    QStringList sql;
    QStringList filter;
    for (const QString &column : columns) {
        // Each column binds a parameter of its own, so three columns add three parameters with the
        // same pattern.
        const TClause clause = Like(column, pattern);
        sql.append(clause.sql);
        filter.append(clause.filter);
    }
    m_clauses.append({QLatin1Char('(') + sql.join(QStringLiteral(" or ")) + QLatin1Char(')'),
                      QLatin1Char('(') + filter.join(QStringLiteral(" or ")) + QLatin1Char(')')});
    return *this;
}

TCondition &TCondition::EqualsText(const QString &column, const QString &text)
{
    const QString search = SearchText(text);
    if (!search.isEmpty())
        m_clauses.append({column + QLatin1Char('=') + Bind(search), column + QLatin1Char('=') + Quoted(search)});
    return *this;
}

TCondition &TCondition::EqualsInteger(const QString &column, const QVariant &value)
{
    if (!value.isNull()) {
        const qlonglong number = value.toLongLong();
        // Bound as a qlonglong; the filter gets the number's decimal text.
        m_clauses.append({column + QLatin1Char('=') + Bind(number), column + QLatin1Char('=') + QString::number(number)});
    }
    return *this;
}

TCondition &TCondition::DateFrom(const QString &column, const QVariant &date)
{
    const QDate day = DateOf(date);
    // A null value or one that gives no valid date adds nothing. A QDateTime contributes only its
    // date, so the bound starts at the beginning of that day.
    if (!date.isNull() && day.isValid())
        m_clauses.append({column + QStringLiteral(">=") + Bind(day),
                          column + QStringLiteral(">=") + Quoted(TDisplayFormat::DateText(day))});
    return *this;
}

TCondition &TCondition::DateTo(const QString &column, const QVariant &date)
{
    // One day is added: a last day of 2009-12-31 gives column < 2010-01-01, which covers every
    // time on the 31st. An invalid date stays invalid after addDays, so the check below drops it.
    const QDate day = DateOf(date).addDays(1);
    if (!date.isNull() && day.isValid())
        m_clauses.append({column + QLatin1Char('<') + Bind(day),
                          column + QLatin1Char('<') + Quoted(TDisplayFormat::DateText(day))});
    return *this;
}

QString TCondition::Where() const
{
    if (m_clauses.isEmpty())
        return QString();
    QStringList parts;
    for (const TClause &clause : m_clauses)
        parts.append(clause.sql);
    // Clauses are joined by "and" in the order they were added.
    return QStringLiteral(" where ") + parts.join(QStringLiteral(" and "));
}

QString TCondition::Statement(const QString &select) const
{
    return select + Where();
}

QString TCondition::FilterText() const
{
    QStringList parts;
    for (const TClause &clause : m_clauses)
        parts.append(clause.filter);
    return parts.join(QStringLiteral(" and "));
}

void TCondition::ApplyTo(TDataSet &dataSet) const
{
    // Filtering is switched off before the text is cleared, and with clauses the text is set
    // before filtering is switched on, so filtering is never on with an empty or stale expression.
    if (IsEmpty()) {
        dataSet.SetFiltered(false);
        dataSet.SetFilter(QString());
        return;
    }
    dataSet.SetFilter(FilterText());
    dataSet.SetFiltered(true);
}
