/*
 * Tests TTextConvert's parsing of text into numbers, integers, dates and date-times, and its
 * formatting of values back to text. FailureOf runs one conversion and returns its EConvertError
 * message, so each table of cases checks both the failure text and the converted value. Each
 * failure message quotes the text as given, with wording that depends on the kind expected.
 */
#include "core/econverterror.h"
#include "core/ttextconvert.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The message a conversion fails with, or empty text when it succeeds.
QString FailureOf(const std::function<void()> &convert)
{
    try {
        convert();
    } catch (const EConvertError &error) {
        return error.Message();
    }
    // On success this returns a null QString, which compares equal to QString::fromUtf8("").
    return QString();
}

struct TNumberCase
{
    const char *text;
    double value;
    const char *message; // empty when the text converts
};

TEST(TTextConvertTest, TextAsNumber)
{
    const TNumberCase cases[] = {
        {"", 0, ""},
        {"1.5", 1.5, ""},
        {"0.", 0, ""},
        {".5", 0.5, ""},
        {" 2 ", 2, ""},
        {"-3", -3, ""},
        {"12a", 0, "\"12a\" 不是有效的数字."},
        {"1,000", 0, "\"1,000\" 不是有效的数字."},
        {"inf", 0, "\"inf\" 不是有效的数字."},
        {"nan", 0, "\"nan\" 不是有效的数字."},
        {" ", 0, "\" \" 不是有效的数字."},
    };
    for (const TNumberCase &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FailureOf([&] { TTextConvert::ToDouble(text); }), QString::fromUtf8(c.message));
        // An empty message marks a case that should convert, so only those cases check the value.
        if (!*c.message) {
            EXPECT_DOUBLE_EQ(TTextConvert::ToDouble(text), c.value);
        }
    }
}

TEST(TTextConvertTest, TextAsInteger)
{
    const TNumberCase cases[] = {
        {"", 0, ""},
        {"12", 12, ""},
        {"-7", -7, ""},
        {"12a", 0, "\"12a\" 不是有效的整数."},
        {"1.0", 0, "\"1.0\" 不是有效的整数."},
        // Beyond the range of an integer: refused, never wrapped round.
        {"99999999999", 0, "\"99999999999\" 不是有效的整数."},
    };
    for (const TNumberCase &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FailureOf([&] { TTextConvert::ToInteger(text); }), QString::fromUtf8(c.message));
        if (!*c.message) {
            // The expected value is stored as a double in the shared case struct and cast back to
            // int here.
            EXPECT_EQ(TTextConvert::ToInteger(text), static_cast<int>(c.value));
        }
    }
}

TEST(TTextConvertTest, NumberTextIsShortAndDropsBinaryNoise)
{
    EXPECT_EQ(TTextConvert::VariantText(etNumber, 1.5), "1.5");
    EXPECT_EQ(TTextConvert::VariantText(etNumber, 100), "100");
    EXPECT_EQ(TTextConvert::VariantText(etNumber, 0.1 + 0.2), "0.3");
    EXPECT_EQ(TTextConvert::VariantText(etNumber, -2.25), "-2.25");
    EXPECT_EQ(TTextConvert::VariantText(etNumber, 123456789.125), "123456789.125");
    // Negative zero is shown without its sign.
    EXPECT_EQ(TTextConvert::VariantText(etNumber, -0.0), "0");
}

struct TDateCase
{
    const char *text;
    QDateTime dateTime; // invalid when the text is no date-time
    bool isDate;        // the text is also a date
};

TEST(TTextConvertTest, TextAsDateAndDateTime)
{
    const QDate day(2012, 1, 4);
    const TDateCase cases[] = {
        {"2012-01-04", day.startOfDay(), true},
        {"2012-1-4", day.startOfDay(), true},
        {" 2012-01-04 ", day.startOfDay(), true},
        {"2012-01-04 08:05:09", QDateTime(day, QTime(8, 5, 9)), false},
        {"2012-1-4 8:05", QDateTime(day, QTime(8, 5)), false},
        {"2012-02-30", {}, false},
        {"2012-13-01", {}, false},
        {"12-01-04", {}, false},
        {"2012/01/04", {}, false},
        {"2012-01-04 25:00:00", {}, false},
        {"明天", {}, false},
    };
    for (const TDateCase &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        // ToDate and ToDateTime both fail with this same date message.
        const QString message = QStringLiteral("\"%1\" 不是有效的日期.").arg(text);
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FailureOf([&] { TTextConvert::ToDate(text); }), c.isDate ? QString() : message);
        if (c.isDate) {
            EXPECT_EQ(TTextConvert::ToDate(text), QVariant(c.dateTime.date()));
        }
        EXPECT_EQ(FailureOf([&] { TTextConvert::ToDateTime(text); }), c.dateTime.isValid() ? QString() : message);
        if (c.dateTime.isValid()) {
            EXPECT_EQ(TTextConvert::ToDateTime(text), QVariant(c.dateTime));
        }
    }
    // Empty text gives an invalid variant without throwing, unlike a lone space in the number
    // cases.
    EXPECT_FALSE(TTextConvert::ToDate(QString()).isValid());
    EXPECT_FALSE(TTextConvert::ToDateTime(QString()).isValid());
}

TEST(TTextConvertTest, DateValuesAsText)
{
    const QDateTime moment(QDate(2012, 1, 4), QTime(8, 5, 9));
    EXPECT_EQ(TTextConvert::DateText(moment), "2012-01-04");
    EXPECT_EQ(TTextConvert::DateText(moment.date()), "2012-01-04");
    // Date text is normalised to zero-padded year-month-day.
    EXPECT_EQ(TTextConvert::DateText(QStringLiteral("2012-1-4")), "2012-01-04");
    EXPECT_EQ(TTextConvert::DateTimeText(moment), "2012-01-04 08:05:09");
    EXPECT_EQ(TTextConvert::DateTimeText(moment.date()), "2012-01-04 00:00:00");
    // Every kind of empty value, whether invalid, a null date, a null date-time or a null string,
    // gives empty text.
    for (const QVariant &empty : {QVariant(), QVariant(QDate()), QVariant(QDateTime()), QVariant(QString())}) {
        EXPECT_EQ(TTextConvert::DateText(empty), QString());
        EXPECT_EQ(TTextConvert::DateTimeText(empty), QString());
    }
    EXPECT_EQ(FailureOf([] { TTextConvert::DateText(QStringLiteral("abc")); }), "\"abc\" 不是有效的日期.");
    // A number is not accepted as a date; 5 is quoted as text in the message.
    EXPECT_EQ(FailureOf([] { TTextConvert::DateTimeText(5); }), "\"5\" 不是有效的日期.");
}

TEST(TTextConvertTest, VariantsFollowTheEditType)
{
    // Empty text gives an invalid variant whatever the edit type.
    EXPECT_FALSE(TTextConvert::ToVariant(etNumber, QString()).isValid());
    EXPECT_FALSE(TTextConvert::ToVariant(etFree, QString()).isValid());
    EXPECT_EQ(TTextConvert::ToVariant(etNumber, "2.5"), QVariant(2.5));
    // etNumber produces a Double, while etInteger produces an Int.
    EXPECT_EQ(TTextConvert::ToVariant(etNumber, "2.5").typeId(), QMetaType::Double);
    EXPECT_EQ(TTextConvert::ToVariant(etInteger, "25").typeId(), QMetaType::Int);
    // etFree keeps the text as it is, without checking it.
    EXPECT_EQ(TTextConvert::ToVariant(etFree, "12a"), QVariant("12a"));
    EXPECT_EQ(FailureOf([] { TTextConvert::ToVariant(etInteger, "12a"); }), "\"12a\" 不是有效的整数.");

    // Unlike AsDouble, a variant 0 is shown: it is a value, not the empty one.
    EXPECT_EQ(TTextConvert::VariantText(etNumber, 0.0), "0");
    EXPECT_EQ(TTextConvert::VariantText(etNumber, 2.5), "2.5");
    EXPECT_EQ(TTextConvert::VariantText(etInteger, 25), "25");
    EXPECT_EQ(TTextConvert::VariantText(etFree, "螺丝"), "螺丝");
    EXPECT_EQ(TTextConvert::VariantText(etNumber, QVariant()), QString());
    // VariantText checks the variant against the edit type, failing with the number or integer
    // message as appropriate.
    EXPECT_EQ(FailureOf([] { TTextConvert::VariantText(etNumber, "abc"); }), "\"abc\" 不是有效的数字.");
    EXPECT_EQ(FailureOf([] { TTextConvert::VariantText(etInteger, "abc"); }), "\"abc\" 不是有效的整数.");
}

} // namespace
