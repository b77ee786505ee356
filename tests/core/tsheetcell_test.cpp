/*
 * Tests TSheetCell, which turns spreadsheet cell values into text and numbers. Text maps empty
 * cells and empty text to an invalid variant, formats numbers without binary noise, and formats
 * dates as year-month-day. Number accepts numbers or trimmed numeric text. Anything else makes
 * Number throw EConvertError, with the row and column named in the message.
 */
#include "core/econverterror.h"
#include "core/tsheetcell.h"

#include <QDate>
#include <QDateTime>
#include <gtest/gtest.h>

namespace {

TEST(TSheetCellTest, CellsBecomeTheTextsAnOperatorSeesInTheSpreadsheet)
{
    // A null text in a case means Text returns an invalid variant, not an empty string.
    const struct
    {
        const char *what;
        QVariant cell;
        QVariant text;
    } cases[] = {
        {"empty cell", QVariant(), QVariant()},
        {"empty text", QString(""), QVariant()},
        {"whole number", 1001.0, QString("1001")},
        {"negative whole number", -42.0, QString("-42")},
        {"negative zero", -0.0, QString("0")},
        {"a sum with binary noise", 0.1 + 0.2, QString("0.3")},
        {"fraction", 1234567.891, QString("1234567.891")},
        {"fifteen digits", 123456789012345.0, QString("123456789012345")},
        {"too large for plain digits", 1e20, QString("1e+20")},
        {"date", QDate(2026, 3, 5), QString("2026-03-05")},
        {"date with a time", QDateTime(QDate(2026, 3, 5), QTime(8, 9, 10)), QString("2026-03-05 08:09:10")},
        {"text kept as it is", QString(" 0101 "), QString(" 0101 ")},
    };
    // Each failure is labelled with its case's description.
    for (const auto &c : cases)
        EXPECT_EQ(TSheetCell::Text(c.cell), c.text) << c.what;
}

TEST(TSheetCellTest, NumbersAreReadFromNumbersAndTrimmedText)
{
    // The row number and column name passed here appear only in the error message.
    EXPECT_EQ(TSheetCell::Number(12.5, 2, "价格"), QVariant(12.5));
    EXPECT_EQ(TSheetCell::Number(QString(" 12.5 "), 2, "价格"), QVariant(12.5));
    // Blank text reads as no number rather than as an error.
    EXPECT_TRUE(TSheetCell::Number(QString("   "), 2, "价格").isNull());
    EXPECT_TRUE(TSheetCell::Number(QVariant(), 2, "价格").isNull());

    const struct
    {
        QVariant cell;
        std::string message;
    } refused[] = {
        {QString("abc"), "第 5 行, 价格: \"abc\" 不是有效的数字."},
        {QDate(2026, 3, 5), "第 5 行, 价格: \"2026-03-05\" 不是有效的数字."},
        {QString("inf"), "第 5 行, 价格: \"inf\" 不是有效的数字."},
    };
    for (const auto &c : refused) {
        try {
            // If Number returns instead of throwing, ADD_FAILURE reports the message that was
            // expected.
            TSheetCell::Number(c.cell, 5, "价格");
            ADD_FAILURE() << c.message;
        } catch (const EConvertError &error) {
            // The message quotes the cell as text; a date is quoted in the same form Text gives
            // it.
            EXPECT_EQ(error.what(), c.message);
        }
    }
}

} // namespace
