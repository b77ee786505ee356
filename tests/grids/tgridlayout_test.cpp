#include "grids/tgridlayout.h"
#include "grids/tgridtestsupport.h"

#include <gtest/gtest.h>

namespace {

// "Code=True75 Name=False80 ...": each column's name, visibility and width in column order.
QString Describe(const std::vector<TGridColumn> &columns)
{
    QStringList parts;
    for (const TGridColumn &column : columns)
        parts << column.FieldName + '=' + (column.Visible ? "True" : "False") + QString::number(column.Width);
    return parts.join(' ');
}

TEST(TGridLayoutTest, ColumnsComeFromTheVisibleFieldsInFieldOrder)
{
    TGoodsLines lines;
    lines.NameFld->SetVisible(false);
    lines.PriceFld->SetDisplayWidth(120);
    lines.QtyFld->SetCaption(QStringLiteral("数量|本次"));
    std::vector<TGridColumn> columns = TGridLayout::Columns(lines, true);
    EXPECT_EQ(Describe(columns), "Code=True64 Qty=True64 Price=True120");
    EXPECT_EQ(columns[1].Caption, QStringLiteral("数量|本次"));
    EXPECT_EQ(columns[1].Field, lines.QtyFld);
    EXPECT_EQ(Describe(TGridLayout::Columns(lines, false)), "Code=False64 Qty=False64 Price=False120");
}

TEST(TGridLayoutTest, TextIsAppliedAsFarAsItParses)
{
    struct TCase
    {
        const char *text;
        const char *expected;
    };
    const TCase cases[] = {
        {"", "Code=True64 Name=True64 Qty=True64 Price=True64"},
        // A line's position is its column's position.
        {"Qty=False80\r\n", "Qty=False80 Code=True64 Name=True64 Price=True64"},
        // Lines order the columns; names ignore letter case.
        {"price=True50\r\nName=True60\r\nCode=True70\r\nQty=True40\r\n", "Price=True50 Name=True60 Code=True70 Qty=True40"},
        // "True" anywhere shows the column; the marks are removed in any letter case.
        {"Code=FALSETrue90\nName=tRuE30", "Code=True90 Name=False30 Qty=True64 Price=True64"},
        // A width that is no number stops the work: later columns and the order stay as built.
        {"Price=True10\r\nName=Truex\r\nCode=False5\r\n", "Code=False5 Name=True64 Qty=True64 Price=True64"},
        // Lines of fields the set no longer has neither count nor disturb the order.
        {"Price=True4\r\nGone=True9\r\nQty=True3\r\nName=True2\r\nOld=False9\r\nCode=True1\r\n",
         "Price=True4 Qty=True3 Name=True2 Code=True1"},
    };
    TGoodsLines lines;
    for (const TCase &c : cases) {
        std::vector<TGridColumn> columns = TGridLayout::Columns(lines, true);
        TGridLayout::Apply(QString::fromUtf8(c.text), columns);
        EXPECT_EQ(Describe(columns), c.expected) << c.text;
    }
}

TEST(TGridLayoutTest, TextHasEveryColumnWithCrLfAndReadsBackTheSame)
{
    TGoodsLines lines;
    std::vector<TGridColumn> columns = TGridLayout::Columns(lines, true);
    columns[2].Visible = false;
    columns[2].Width = 80;
    std::swap(columns[0], columns[3]);
    const QString text = TGridLayout::Text(columns);
    EXPECT_EQ(text, "Price=True64\r\nName=True64\r\nQty=False80\r\nCode=True64\r\n");

    std::vector<TGridColumn> again = TGridLayout::Columns(lines, false);
    TGridLayout::Apply(text, again);
    EXPECT_EQ(TGridLayout::Text(again), text);
}

} // namespace
