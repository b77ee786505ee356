/*
 * Checks TDisplayFormat::Apply on numbers, dates and plain values through three parameterised
 * suites that share one test body. Each case gives a value, a format text and the exact string
 * expected. The cases cover rounding on the decimal text, sections separated by semicolons,
 * numbers and dates kept as text, and the fallback when a value does not fit its format.
 */
#include "reports/tdisplayformat.h"

#include <gtest/gtest.h>

namespace {

struct TFormatCase
{
    QVariant Value;
    QString Format;
    QString Expected;
};

// gtest calls this to print a parameter, so a failing case is named by its value and format
// instead of by its raw bytes.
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

// The time parts are not zero, so every time field shows in the output.
const QDateTime Evening(QDate(2009, 12, 1), QTime(18, 5, 9));

// A double cannot hold 2.675 exactly and stores a value just below it, so getting 2.68 shows that
// rounding follows the written decimal. The second section of a format applies to negatives
// without a minus sign, and the third applies to zero. The last case shows that a date-time given
// a number format prints as plain date-time text.
INSTANTIATE_TEST_SUITE_P(Numbers, TDisplayFormats, ::testing::Values(
    TFormatCase{1234.5, QStringLiteral("0.00"), QStringLiteral("1234.50")},
    TFormatCase{2.675, QStringLiteral("0.00"), QStringLiteral("2.68")},          // rounds as written, not as stored
    TFormatCase{-2.5, QStringLiteral("0"), QStringLiteral("-3")},                // half away from zero
    TFormatCase{0.995, QStringLiteral("0.00"), QStringLiteral("1.00")},          // carry into the integer part
    TFormatCase{-0.001, QStringLiteral("0.00"), QStringLiteral("0.00")},         // no "-0.00"
    TFormatCase{1234567.891, QStringLiteral("#,##0.00"), QStringLiteral("1,234,567.89")},
    TFormatCase{12, QStringLiteral("0.##"), QStringLiteral("12")},
    TFormatCase{12.5, QStringLiteral("0.##"), QStringLiteral("12.5")},
    TFormatCase{0.5, QStringLiteral("#.##"), QStringLiteral(".5")},
    TFormatCase{7, QStringLiteral("000"), QStringLiteral("007")},
    TFormatCase{35.2, QStringLiteral("¥#,##0.00元"), QStringLiteral("¥35.20元")},
    TFormatCase{-35.2, QStringLiteral("0.00;(0.00)"), QStringLiteral("(35.20)")},
    TFormatCase{0.0, QStringLiteral("0.00;-0.00;\"无\""), QStringLiteral("无")},
    TFormatCase{1e-7, QStringLiteral("0.00000000"), QStringLiteral("0.00000010")},
    TFormatCase{QStringLiteral("12.5"), QStringLiteral("0.00"), QStringLiteral("12.50")}, // numbers kept as text
    TFormatCase{QStringLiteral("甲-12"), QStringLiteral("0.00"), QStringLiteral("甲-12")},  // not a number: as it is
    TFormatCase{QVariant(), QStringLiteral("0.00"), QString()},                          // NULL prints nothing
    TFormatCase{Evening, QStringLiteral("0.00"), QStringLiteral("2009-12-01 18:05:09")}));

// After an hour, m means minutes; otherwise it means month, and n also means minutes. Quoted text
// is copied as it is. Text that reads as a date is formatted as a date, while other text and plain
// numbers pass through unchanged.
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

INSTANTIATE_TEST_SUITE_P(Unformatted, TDisplayFormats, ::testing::Values(
    TFormatCase{QDate(2009, 12, 1), QString(), QStringLiteral("2009-12-01")},
    TFormatCase{Evening, QString(), QStringLiteral("2009-12-01 18:05:09")},
    TFormatCase{QDateTime(QDate(2009, 12, 1), QTime(0, 0)), QString(), QStringLiteral("2009-12-01")},
    TFormatCase{0.1 + 0.2, QString(), QStringLiteral("0.3")},
    TFormatCase{qlonglong(1234567890123), QString(), QStringLiteral("1234567890123")},
    TFormatCase{QStringLiteral("螺丝 M3"), QString(), QStringLiteral("螺丝 M3")}));

} // namespace
