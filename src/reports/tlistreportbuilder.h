#pragma once

#include "reports/treportobject.h"
#include "reports/treportpage.h"
#include "reports/treporttemplate.h"

#include <QList>
#include <QString>
#include <QStringList>

// A ready-made list report, for screens that should print before anyone has designed a layout:
// the company name and the title head every page, each table prints its data set's rows under
// a row of column captions (repeated on every page the rows continue on) with a total line
// below, and every page ends with the operator, the print date and "第 N 页 共 M 页". Columns
// share the width between the margins in proportion to their weights, so a caller names only
// what to print, not where.
class TListReportBuilder
{
public:
    struct TColumn
    {
        QString Caption;
        // Literal text with [expressions], usually one field: "[d0.Code]".
        QString Text;
        double Weight = 1;
        TReportObject::THAlign Align = TReportObject::haLeft;
    };
    // A column printing one field as text: Field(caption, "d0.Code", 24).
    static TColumn Field(const QString &caption, const QString &field, double weight,
                         TReportObject::THAlign align = TReportObject::haLeft);
    // A right-aligned column printing one number field, in `format` ("0.00") when one is given.
    static TColumn Number(const QString &caption, const QString &field, double weight, const QString &format = QString());

    struct TTable
    {
        // "d0", "d1", …
        QString DataSet;
        // Printed above the captions, again on every page the rows continue on; empty for none.
        QString Heading;
        QList<TColumn> Columns;
        // Printed once under the last row: "合计: [COUNT(d0)] 种".
        QString TotalLine;
    };

    TListReportBuilder(const QString &title, TReportPage::TOrientation orientation);

    // Tables print one after the other, in the order they were added; each begins with a
    // column "序号" holding the row's number.
    void AddTable(const TTable &table);
    // Lines of literal text with [expressions]: under the heading of every page (a document's
    // number, date and order, so that a loose page still says whose it is), and once after the
    // last table (its signatures).
    void SetTitleLines(const QStringList &lines) { m_titleLines = lines; }
    void SetSummaryLines(const QStringList &lines) { m_summaryLines = lines; }
    TReportTemplate Build() const;

private:
    QList<TReportBand> TableBands(const TTable &table) const;
    double ContentWidth() const;

    QString m_title;
    TReportPage m_page;
    QList<TTable> m_tables;
    QStringList m_titleLines;
    QStringList m_summaryLines;
};
