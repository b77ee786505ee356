#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

class TReportData;
class TReportSources;

// The text of a template object with its [expressions] resolved against what the printing
// screen handed over. An expression is a field ("[d0.Code]"), a variable ("[u_Company]"), a
// field of the user data set ("[u.u_Tel]"), Page, TotalPages, Date, Time, Line (the row's
// number in its data band), SUM(d1.Fund) or COUNT(d1); a display format may follow a colon
// ("[SUM(d1.Fund):0.00]"), else the object's format applies. "[[" prints "[".
class TReportText
{
public:
    // Where the text is printed.
    struct TContext
    {
        int Page = 1;
        int TotalPages = 1;
        QDateTime Now;
        // The data set whose rows the band runs through, and its current row; other data sets
        // print their first row.
        const TReportData *Current = nullptr;
        int Row = 0;
        int Line = 0;
        // For bands printed per page: the rows of each data set printed on the page, which
        // SUM and COUNT then cover instead of all rows.
        const QHash<const TReportData *, QList<int>> *PageRows = nullptr;
    };

    // Throws EReportError for a malformed expression or a name that was not handed over.
    TReportText(const QString &text, const QString &format, const TReportSources &sources);

    QString Evaluate(const TContext &context) const;

private:
    enum TPartKind { pkLiteral, pkField, pkPage, pkTotalPages, pkDate, pkTime, pkLine, pkSum, pkCount };
    struct TPart
    {
        TPartKind Kind = pkLiteral;
        QString Literal;
        QString Format;
        const TReportData *Data = nullptr;
        int Field = -1;
        // The sum over all rows, computed on first use: it is the same on every page.
        mutable std::optional<double> Total;
    };

    TPart Bind(const QString &expression, const QString &format, const TReportSources &sources) const;
    QList<int> AllRows(const TReportData *data) const;
    double Sum(const TPart &part, const QList<int> &rows) const;

    QString m_text;
    QList<TPart> m_parts;
};
