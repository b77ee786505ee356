#include "core/tcondition.h"

#include "core/tdataset.h"
#include "core/tdisplayformat.h"

#include <QDateTime>

namespace {

QDate DateOf(const QVariant &value)
{
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().date();
    return value.toDate();
}

} // namespace

QString TCondition::Bind(const QVariant &value)
{
    const QString name = QStringLiteral("Where%1").arg(m_parameters.size() + 1);
    m_parameters.append({name, value});
    return QLatin1Char(':') + name;
}

QString TCondition::Quoted(const QString &text)
{
    return QLatin1Char('\'') + QString(text).replace(u'\'', QStringLiteral("''")) + QLatin1Char('\'');
}

QString TCondition::Like(const QString &column, const QString &placeholderOrLiteral)
{
    return column + QStringLiteral(" like ") + placeholderOrLiteral;
}

TCondition &TCondition::Contains(const QString &column, const QString &text)
{
    if (!text.isEmpty()) {
        const QString pattern = QLatin1Char('%') + text + QLatin1Char('%');
        m_clauses.append({Like(column, Bind(pattern)), Like(column, Quoted(pattern))});
    }
    return *this;
}

TCondition &TCondition::StartsWith(const QString &column, const QString &text)
{
    if (!text.isEmpty()) {
        const QString pattern = text + QLatin1Char('%');
        m_clauses.append({Like(column, Bind(pattern)), Like(column, Quoted(pattern))});
    }
    return *this;
}

TCondition &TCondition::StartsWithGrouped(const QString &column, const QString &text)
{
    if (!text.isEmpty()) {
        const QString pattern = text + QLatin1Char('%');
        m_clauses.append({QLatin1Char('(') + Like(column, Bind(pattern)) + QLatin1Char(')'),
                          QLatin1Char('(') + Like(column, Quoted(pattern)) + QLatin1Char(')')});
    }
    return *this;
}

TCondition &TCondition::AnyContains(const QStringList &columns, const QString &text)
{
    if (text.isEmpty() || columns.isEmpty())
        return *this;
    const QString pattern = QLatin1Char('%') + text + QLatin1Char('%');
    QStringList sql;
    QStringList filter;
    for (const QString &column : columns) {
        sql.append(Like(column, Bind(pattern)));
        filter.append(Like(column, Quoted(pattern)));
    }
    m_clauses.append({QLatin1Char('(') + sql.join(QStringLiteral(" or ")) + QLatin1Char(')'),
                      QLatin1Char('(') + filter.join(QStringLiteral(" or ")) + QLatin1Char(')')});
    return *this;
}

TCondition &TCondition::EqualsText(const QString &column, const QString &text)
{
    if (!text.isEmpty())
        m_clauses.append({column + QLatin1Char('=') + Bind(text), column + QLatin1Char('=') + Quoted(text)});
    return *this;
}

TCondition &TCondition::EqualsInteger(const QString &column, const QVariant &value)
{
    if (!value.isNull()) {
        const qlonglong number = value.toLongLong();
        m_clauses.append({column + QLatin1Char('=') + Bind(number), column + QLatin1Char('=') + QString::number(number)});
    }
    return *this;
}

TCondition &TCondition::DateFrom(const QString &column, const QVariant &date)
{
    const QDate day = DateOf(date);
    if (!date.isNull() && day.isValid())
        m_clauses.append({column + QStringLiteral(">=") + Bind(day),
                          column + QStringLiteral(">=") + Quoted(TDisplayFormat::DateText(day))});
    return *this;
}

TCondition &TCondition::DateTo(const QString &column, const QVariant &date)
{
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
    if (IsEmpty()) {
        dataSet.SetFiltered(false);
        dataSet.SetFilter(QString());
        return;
    }
    dataSet.SetFilter(FilterText());
    dataSet.SetFiltered(true);
}
