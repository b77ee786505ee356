/*
 * Checks that one float amount column gives the same text in four places: a grid cell, the grid's
 * footer sum, a report field and a report SUM, for each of five display formats. TAmounts is the
 * one-column dataset that the grid and the report data both read. Printed builds a report text
 * object with the column's display format as its own, so one format string drives all four texts.
 * A second test checks that a sum rounds by its decimal value.
 */
#include "core/tzrclientdataset.h"
#include "grids/tgridtestsupport.h"
#include "grids/ui/tzrdbgrid.h"
#include "reports/tdatasetreportdata.h"
#include "reports/treportsources.h"
#include "reports/treporttext.h"

#include <array>

namespace {

// Amounts as a document's lines keep them.
class TAmounts : public TZrClientDataSet
{
public:
    TAmounts()
    {
        // Fund is the only field, so the grid shows it in column 0, which Cell and Footer read.
        FundFld = AddFieldDef(TFieldKind::Float, "Fund", 0, true, QStringLiteral("金额"));
        CreateDataSet();
    }

    void Add(double fund)
    {
        // Each amount is appended as a new row and posted before the next.
        Append();
        FundFld->SetAsFloat(fund);
        Post();
    }

    TField *FundFld;
};

// The texts one amount column gives on screen and on paper.
class TAmountTextTest : public TGridTest
{
protected:
    TAmountTextTest()
    {
        // The footer sums Fund. The report data wraps the same dataset and is the only one
        // registered, which the expressions reach as d0.
        Grid.SetDataSet(&Amounts);
        Grid.SetFooterSum("Fund");
        Sources.AddDataSet(&Report);
    }

    void SetFormat(const QString &format) { Amounts.FundFld->SetDisplayFormat(format); }
    QString Cell(int row) const { return Grid.model()->index(row, 0).data(Qt::DisplayRole).toString(); }
    QString Footer() const { return Grid.FooterText(0); }
    // A text object of a report over the same rows, with the column's format as its own.
    QString Printed(const QString &text, int row = 0) const
    {
        TReportText::TContext context;
        context.Current = &Report;
        context.Row = row;
        return TReportText(text, Amounts.FundFld->DisplayFormat(), Sources).Evaluate(context);
    }

    TAmounts Amounts;
    TzrDBGrid Grid;
    TDataSetReportData Report{&Amounts};
    TReportSources Sources;
};

// An empty format shows the plain number. "0.00;(0.00)" puts negatives in parentheses, and the
// third section of "0.00;-0.00;零" is the text for zero.
const std::array<QString, 5> Formats = {QString(), QStringLiteral("0.00"), QStringLiteral("#,##0.00"),
    QStringLiteral("0.00;(0.00)"), QStringLiteral("0.00;-0.00;零")};

struct TAmountCase
{
    double Value;
    // One text per format of Formats.
    std::array<const char *, 5> Texts;
};

TEST_F(TAmountTextTest, CellFooterAndReportShowTheSameText)
{
    // 2.675, 0.995 and 1.005 must round up as their decimal values do. -0.0 and -0.004, which
    // rounds to zero, show unsigned and take the zero section. 1e15 needs exponent form only
    // without a format.
    const TAmountCase cases[] = {
        {2.675, {"2.675", "2.68", "2.68", "2.68", "2.68"}},
        {0.995, {"0.995", "1.00", "1.00", "1.00", "1.00"}},
        {1 * 1.005, {"1.005", "1.01", "1.01", "1.01", "1.01"}},
        {-2.675, {"-2.675", "-2.68", "-2.68", "(2.68)", "-2.68"}},
        {3 * 0.075, {"0.225", "0.23", "0.23", "0.23", "0.23"}},
        {0.0, {"0", "0.00", "0.00", "0.00", "零"}},
        {-0.0, {"0", "0.00", "0.00", "0.00", "零"}},
        {-0.004, {"-0.004", "0.00", "0.00", "0.00", "零"}},
        {-1234567.891, {"-1234567.891", "-1234567.89", "-1,234,567.89", "(1234567.89)", "-1234567.89"}},
        {123456789012.345, {"123456789012.345", "123456789012.35", "123,456,789,012.35", "123456789012.35",
                               "123456789012.35"}},
        {1e15, {"1e+15", "1000000000000000.00", "1,000,000,000,000,000.00", "1000000000000000.00",
                   "1000000000000000.00"}},
    };
    for (const TAmountCase &c : cases) {
        // One row per case, so the footer sum and the report sum equal the single cell.
        Amounts.DeleteAll();
        Amounts.Add(c.Value);
        for (size_t f = 0; f < Formats.size(); ++f) {
            SetFormat(Formats[f]);
            // The value is traced with 17 significant digits, so the binary value behind a failing
            // case is visible.
            SCOPED_TRACE(QStringLiteral("%1 as \"%2\"").arg(QString::number(c.Value, 'g', 17), Formats[f]).toStdString());
            const QString expected = QString::fromUtf8(c.Texts[f]);
            EXPECT_EQ(Cell(0), expected) << "grid cell";
            EXPECT_EQ(Footer(), expected) << "footer sum";
            EXPECT_EQ(Printed(QStringLiteral("[d0.Fund]")), expected) << "report field";
            EXPECT_EQ(Printed(QStringLiteral("[SUM(d0.Fund)]")), expected) << "report sum";
        }
    }
}

// A sum carries the binary noise of its terms; shown, it rounds as the decimal sum does.
TEST_F(TAmountTextTest, SumsRoundAsTheirDecimalValue)
{
    // 1.115 + 1.11 is 2.225 in decimal, and both the footer and the report sum must show it as
    // 2.23.
    Amounts.Add(1.115);
    Amounts.Add(1.11);
    SetFormat(QStringLiteral("0.00"));
    EXPECT_EQ(Footer(), "2.23");
    EXPECT_EQ(Printed(QStringLiteral("[SUM(d0.Fund)]")), "2.23");
    // A cell other than the first still matches the report field at the same row.
    EXPECT_EQ(Cell(1), Printed(QStringLiteral("[d0.Fund]"), 1));
}

} // namespace
