/*
 * Tests TDisplayFormat::Apply against tables of number, date and unformatted cases, plus the
 * system date texts and RoundHalfAway. Each TFormatCase holds a value, a format text and the
 * expected display. Number formats take up to three semicolon-separated sections, for positive,
 * negative and zero. Date formats use yyyy, mm, dd, hh, nn and ss tokens. A value that does not
 * fit its format is shown as its plain text.
 */
#include "core/tdecimal.h"
#include "core/tdisplayformat.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct TFormatCase
{
    QVariant Value;
    QString Format;
    QString Expected;
};

// gtest finds this printer by argument-dependent lookup, so failing cases show the value and
// format rather than raw bytes.
void PrintTo(const TFormatCase &c, std::ostream *out)
{
    *out << c.Value.toString().toStdString() << " as \"" << c.Format.toStdString() << '"';
}

class TDisplayFormats : public ::testing::TestWithParam<TFormatCase>
{
};

TEST_P(TDisplayFormats, Apply)
{
    EXPECT_EQ(TDisplayFormat::Apply(GetParam().Value, GetParam().Format), GetParam().Expected);
}

// Every part of this time is non-zero, so the cases below show whether time is kept or dropped.
const QDateTime Evening(QDate(2009, 12, 1), QTime(18, 5, 9));

// Rounding works on the decimal form of the double, not its binary value: 2.675 is stored just
// below 2.675, yet it shows as 2.68. A value that rounds to zero, such as -0.004, takes the zero
// section when one exists, and otherwise prints 0.00 without a sign. Text that parses as a number
// is formatted; other text and date-times ignore a number format.
INSTANTIATE_TEST_SUITE_P(Numbers, TDisplayFormats, ::testing::Values(
    TFormatCase{1234.5, QStringLiteral("0.00"), QStringLiteral("1234.50")},
    TFormatCase{2.675, QStringLiteral("0.00"), QStringLiteral("2.68")},          // rounds as written, not as stored
    TFormatCase{-2.5, QStringLiteral("0"), QStringLiteral("-3")},                // half away from zero
    TFormatCase{0.995, QStringLiteral("0.00"), QStringLiteral("1.00")},          // carry into the integer part
    TFormatCase{1 * 1.005, QStringLiteral("0.00"), QStringLiteral("1.01")},      // 1.00499999999999989 stored
    TFormatCase{-2.675, QStringLiteral("0.00"), QStringLiteral("-2.68")},
    TFormatCase{3 * 0.075, QStringLiteral("0.00"), QStringLiteral("0.23")},      // a product's binary noise
    TFormatCase{-0.0, QStringLiteral("0.00"), QStringLiteral("0.00")},
    TFormatCase{1e20, QStringLiteral("#,##0.00"), QStringLiteral("100,000,000,000,000,000,000.00")},
    TFormatCase{99999999999999.5, QStringLiteral("0"), QStringLiteral("100000000000000")},
    TFormatCase{-0.001, QStringLiteral("0.00"), QStringLiteral("0.00")},         // no "-0.00"
    TFormatCase{1234567.891, QStringLiteral("#,##0.00"), QStringLiteral("1,234,567.89")},
    TFormatCase{12, QStringLiteral("0.##"), QStringLiteral("12")},
    TFormatCase{12.5, QStringLiteral("0.##"), QStringLiteral("12.5")},
    TFormatCase{0.5, QStringLiteral("#.##"), QStringLiteral(".5")},
    TFormatCase{7, QStringLiteral("000"), QStringLiteral("007")},
    TFormatCase{35.2, QStringLiteral("¥#,##0.00元"), QStringLiteral("¥35.20元")},
    TFormatCase{-35.2, QStringLiteral("0.00;(0.00)"), QStringLiteral("(35.20)")},
    TFormatCase{0.0, QStringLiteral("0.00;-0.00;\"无\""), QStringLiteral("无")},
    TFormatCase{-0.004, QStringLiteral("0.00;-0.00;零"), QStringLiteral("零")},    // shown as zero: the zero section
    TFormatCase{-0.004, QStringLiteral("0.00;(0.00)"), QStringLiteral("0.00")},
    TFormatCase{-1.5, QStringLiteral("0.00;-0.00;零"), QStringLiteral("-1.50")},
    TFormatCase{-1234.5, QStringLiteral("#,##0.00;(#,##0.00)"), QStringLiteral("(1,234.50)")},
    TFormatCase{1e-7, QStringLiteral("0.00000000"), QStringLiteral("0.00000010")},
    TFormatCase{QStringLiteral("12.5"), QStringLiteral("0.00"), QStringLiteral("12.50")}, // numbers kept as text
    TFormatCase{QStringLiteral("甲-12"), QStringLiteral("0.00"), QStringLiteral("甲-12")},  // not a number: as it is
    TFormatCase{QVariant(), QStringLiteral("0.00"), QString()},                          // NULL prints nothing
    TFormatCase{Evening, QStringLiteral("0.00"), QStringLiteral("2009-12-01 18:05:09")}));

// After an hour token, m means minutes, and nn means minutes anywhere. Quoted text such as 'Day'
// is copied literally. A number given a date format prints as the number.
INSTANTIATE_TEST_SUITE_P(Dates, TDisplayFormats, ::testing::Values(
    TFormatCase{Evening, QStringLiteral("yyyy-mm-dd"), QStringLiteral("2009-12-01")},
    TFormatCase{Evening, QStringLiteral("yyyy-mm-dd hh:nn:ss"), QStringLiteral("2009-12-01 18:05:09")},
    TFormatCase{Evening, QStringLiteral("hh:mm"), QStringLiteral("18:05")},               // m after an hour: minutes
    TFormatCase{Evening, QStringLiteral("yyyy年m月d日"), QStringLiteral("2009年12月1日")},
    TFormatCase{Evening, QStringLiteral("yy.mm.dd 'Day' d"), QStringLiteral("09.12.01 Day 1")},
    TFormatCase{QDate(2010, 1, 4), QStringLiteral("yyyy/mm/dd"), QStringLiteral("2010/01/04")},
    TFormatCase{QStringLiteral("2009-12-01"), QStringLiteral("yyyy年mm月"), QStringLiteral("2009年12月")},   // dates kept as text
    TFormatCase{QStringLiteral("2009-12-01 08:30:00"), QStringLiteral("hh:nn"), QStringLiteral("08:30")},
    TFormatCase{QStringLiteral("下周"), QStringLiteral("yyyy-mm-dd"), QStringLiteral("下周")},
    TFormatCase{42, QStringLiteral("yyyy-mm-dd"), QStringLiteral("42")}));

// With no format, a midnight date-time drops its time, 0.1 + 0.2 shows as 0.3 rather than its
// binary noise, and -0.0 shows as 0.
INSTANTIATE_TEST_SUITE_P(Unformatted, TDisplayFormats, ::testing::Values(
    TFormatCase{QDate(2009, 12, 1), QString(), QStringLiteral("2009-12-01")},
    TFormatCase{Evening, QString(), QStringLiteral("2009-12-01 18:05:09")},
    TFormatCase{QDateTime(QDate(2009, 12, 1), QTime(0, 0)), QString(), QStringLiteral("2009-12-01")},
    TFormatCase{0.1 + 0.2, QString(), QStringLiteral("0.3")},
    TFormatCase{1.5, QString(), QStringLiteral("1.5")},
    TFormatCase{100.0, QString(), QStringLiteral("100")},
    TFormatCase{-2.25, QString(), QStringLiteral("-2.25")},
    TFormatCase{123456789.125, QString(), QStringLiteral("123456789.125")},
    TFormatCase{-0.0, QString(), QStringLiteral("0")},
    TFormatCase{qlonglong(1234567890123), QString(), QStringLiteral("1234567890123")},
    TFormatCase{QStringLiteral("螺丝 M3"), QString(), QStringLiteral("螺丝 M3")}));

// Stored and typed date texts keep the time even at midnight; the shown text drops it.
TEST(TDisplayFormatTest, DateTextsOfTheSystem)
{
    const QDateTime midnight(QDate(2009, 12, 1), QTime(0, 0));
    EXPECT_EQ(TDisplayFormat::DateText(midnight.date()), "2009-12-01");
    EXPECT_EQ(TDisplayFormat::DateTimeText(midnight), "2009-12-01 00:00:00");
    EXPECT_EQ(TDisplayFormat::ToText(midnight), "2009-12-01");
    // Parsing the text back with DateTimeFormat gives the same value, so DateTimeText keeps the
    // time down to the second.
    EXPECT_EQ(QDateTime::fromString(TDisplayFormat::DateTimeText(Evening), TDisplayFormat::DateTimeFormat()), Evening);
}

struct TRoundCase
{
    double Value;
    int Decimals;
    double Expected;
};

TEST(TDecimalTest, RoundHalfAwayWorksOnTheDecimalValue)
{
    // 1.115 + 1.11 carries binary noise from the sum, 1e-20 rounds to 0, and 1e20 comes back
    // unchanged.
    const TRoundCase cases[] = {
        {1 * 1.005, 2, 1.01}, {2.675, 2, 2.68}, {0.995, 2, 1.0}, {-2.675, 2, -2.68},
        {3 * 0.075, 2, 0.23}, {1.115 + 1.11, 2, 2.23}, {0.5, 0, 1}, {-0.5, 0, -1}, {2.5, 0, 3},
        {12.3456789, 4, 12.3457}, {1.23, 5, 1.23}, {99.995, 2, 100}, {1e20, 2, 1e20}, {1e-20, 2, 0},
    };
    for (const TRoundCase &c : cases) {
        SCOPED_TRACE(QString::number(c.Value, 'g', 17).toStdString());
        EXPECT_EQ(RoundHalfAway(c.Value, c.Decimals), c.Expected);
    }
    // -0.001 rounds to zero and must come back as +0, not -0.
    EXPECT_FALSE(std::signbit(RoundHalfAway(-0.001, 2))) << "no negative zero";
    // Infinity passes through unchanged.
    EXPECT_TRUE(std::isinf(RoundHalfAway(HUGE_VAL, 2)));
}

// Every line amount of a quantity up to 30 and a price in thousandths up to 2.000 comes out
// as the decimal product rounded half up, counted in whole numbers.
TEST(TDecimalTest, LineAmountsMatchDecimalArithmetic)
{
    for (int qty = 1; qty <= 30; ++qty) {
        for (int thousandths = 1; thousandths <= 2000; ++thousandths) {
            // This is the integer reference. qty * thousandths is the amount in thousandths, and
            // adding 5 before dividing by 10 rounds half up to cents. For example, 3 x 75 gives
            // 225, which becomes 230 / 10 = 23 cents. All amounts are positive, so half up equals
            // half away from zero.
            const long long cents = (qty * thousandths + 5) / 10;
            const double fund = RoundHalfAway(qty * (thousandths / 1000.0), 2);
            // ASSERT stops at the first of the 60000 products that differs, instead of flooding
            // the output.
            ASSERT_EQ(fund, cents / 100.0) << qty << " x " << thousandths / 1000.0;
        }
    }
}

} // namespace
