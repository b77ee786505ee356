#pragma once

#include "core/tdbparameter.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class TDataSet;

// The condition of a filter record, built clause by clause in the order its owner lists the
// fields. A clause is added only when its value is given (text not empty, a date or an integer
// not NULL); the clauses are joined by "and".
//
// The same clauses render two ways: for a statement, with every value bound as a parameter so
// that no typed text ever becomes SQL; for rows already loaded, as a TDataSet filter expression
// with quotes doubled. Both match text as TLikePattern says: wildcards typed by the operator
// (% and _) keep their meaning in `like`, a backslash is an ordinary character and letters of
// every alphabet match without regard to case. A NUL typed into a text is dropped.
// Column names are the program's own and are written as given.
class TCondition
{
public:
    // column like '%text%'
    TCondition &Contains(const QString &column, const QString &text);
    // column like 'text%' (class codes: the class and all classes below it)
    TCondition &StartsWith(const QString &column, const QString &text);
    // (column like 'text%'), the class prefix of the quick filters
    TCondition &StartsWithGrouped(const QString &column, const QString &text);
    // (A like '%text%' or B like '%text%' ...)
    TCondition &AnyContains(const QStringList &columns, const QString &text);
    // column='text'
    TCondition &EqualsText(const QString &column, const QString &text);
    // column=7
    TCondition &EqualsInteger(const QString &column, const QVariant &value);
    // column>= the first day, from its start
    TCondition &DateFrom(const QString &column, const QVariant &date);
    // column< the day after the last day, so that the whole last day is included
    TCondition &DateTo(const QString &column, const QVariant &date);

    bool IsEmpty() const { return m_clauses.isEmpty(); }

    // " where a and b" (with its leading blank), or empty without clauses.
    QString Where() const;
    // The values of Where's parameters.
    const TDBParameters &Parameters() const { return m_parameters; }
    // The select text followed by Where().
    QString Statement(const QString &select) const;

    // "a and b" over loaded rows, or empty.
    QString FilterText() const;
    // Sets the data set's filter to FilterText and filters only while there is a condition.
    void ApplyTo(TDataSet &dataSet) const;

private:
    struct TClause
    {
        QString sql;
        QString filter;
    };
    QString Bind(const QVariant &value);
    static QString Quoted(const QString &text);
    // column like pattern, in both renderings.
    TClause Like(const QString &column, const QString &pattern);

    QList<TClause> m_clauses;
    TDBParameters m_parameters;
};
