#include "shell/tlunarcalendar.h"
#include "shell/tlunartables.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <climits>
#include <map>
#include <vector>

namespace {

struct TTellingRow
{
    int Year;
    quint16 MonthWord;
    int LeapMonth;
    std::array<quint8, 12> Terms;
};

TEST(TLunarTablesTest, HoldTheTellingRows)
{
    const TTellingRow rows[] = {
        {1901, 0x4AE0, 0, {0x96, 0xB4, 0x96, 0xA6, 0x97, 0x97, 0x78, 0x79, 0x79, 0x69, 0x78, 0x77}},
        {2005, 0x56A0, 0, {0xA5, 0xB3, 0xA5, 0xA5, 0xA6, 0xA6, 0x88, 0x88, 0x88, 0x78, 0x87, 0x87}},
        {2006, 0xAAD8, 7, {0xA5, 0xB4, 0x96, 0xA5, 0xA6, 0x96, 0x88, 0x88, 0x78, 0x78, 0x87, 0x87}},
        {2012, 0xB550, 4, {0x96, 0xB4, 0xA5, 0xB5, 0xA5, 0xA6, 0x87, 0x88, 0x87, 0x78, 0x87, 0x86}},
        {2050, 0x55B0, 3, {0xA5, 0xC3, 0xA5, 0xB5, 0xA6, 0xA6, 0x87, 0x88, 0x78, 0x78, 0x87, 0x87}},
    };
    for (const TTellingRow &row : rows) {
        SCOPED_TRACE(row.Year);
        const int i = row.Year - 1901;
        EXPECT_EQ(TLunarTables::MonthWords[i], row.MonthWord);
        const quint8 pair = TLunarTables::LeapMonths[i / 2];
        EXPECT_EQ(i % 2 == 0 ? pair >> 4 : pair & 0x0F, row.LeapMonth);
        for (int m = 0; m < 12; ++m)
            EXPECT_EQ(TLunarTables::SolarTerms[i * 12 + m], row.Terms[m]) << "month " << m + 1;
    }
}

struct TDayCase
{
    QDate Date;
    const char *Text;
};

void ExpectDays(const std::vector<TDayCase> &cases)
{
    for (const TDayCase &c : cases)
        EXPECT_EQ(TLunarCalendar::LunarDayText(c.Date), QString::fromUtf8(c.Text))
            << c.Date.toString(Qt::ISODate).toStdString();
}

TEST(TLunarCalendarTest, ConvertsTheKnownDates)
{
    ExpectDays({
        {QDate(2005, 2, 21), "正月十三"},
        {QDate(2012, 1, 23), "正月初一"},
        {QDate(2012, 1, 4), "十二月十一"},
        // The end of the lunar year 1900, before the tables begin.
        {QDate(1901, 1, 1), "十一月十一"},
        {QDate(1901, 1, 19), "十一月廿九"},
        {QDate(1901, 1, 20), "十二月初一"},
        {QDate(1901, 2, 18), "十二月三十"},
        {QDate(1901, 2, 20), "正月初二"},
        // 1901 has 354 days, so the next year begins on 8 February 1902.
        {QDate(1902, 2, 7), "十二月廿九"},
        {QDate(1902, 2, 8), "正月初一"},
        {QDate(2006, 11, 21), "十月初一"},
        {QDate(2006, 12, 20), "十一月初一"},
    });
}

TEST(TLunarCalendarTest, WritesTheTwentiethAndThirtiethDays)
{
    // The lunar year 2005 begins on 9 February; its first month has 29 days, its second 30.
    ExpectDays({
        {QDate(2005, 2, 19), "正月十一"},
        {QDate(2005, 2, 27), "正月十九"},
        {QDate(2005, 2, 28), "正月廿十"},
        {QDate(2005, 3, 1), "正月廿一"},
        {QDate(2005, 3, 9), "正月廿九"},
        {QDate(2005, 3, 10), "二月初一"},
        {QDate(2005, 3, 19), "二月初十"},
        {QDate(2005, 4, 8), "二月三十"},
    });
}

TEST(TLunarCalendarTest, NamesSolarTermsOnTheirDays)
{
    ExpectDays({
        {QDate(2005, 2, 4), "立 春"},
        {QDate(2005, 2, 18), "雨 水"},
        {QDate(2005, 1, 5), "小 寒"},
        {QDate(2005, 12, 22), "冬 至"},
        // A term day wins over every lunar date, the lunar new year included: 19 February 1901
        // is the first day of the lunar year and also 雨水.
        {QDate(1901, 2, 19), "雨 水"},
        {QDate(2050, 2, 3), "立 春"},
    });
}

TEST(TLunarCalendarTest, ShowsALeapMonthWithTheNameOfTheMonthItFollows)
{
    ExpectDays({
        // 2006: 闰七月 from 24 August to 21 September.
        {QDate(2006, 8, 22), "七月廿九"},
        {QDate(2006, 8, 25), "七月初二"},
        {QDate(2006, 9, 21), "七月廿九"},
        {QDate(2006, 9, 22), "八月初一"},
        {QDate(2006, 10, 6), "八月十五"},
        // 2012: 闰四月 from 21 May to 18 June; the Dragon Boat Festival on 23 June.
        {QDate(2012, 5, 19), "四月廿九"},
        {QDate(2012, 5, 21), "四月初一"},
        {QDate(2012, 6, 18), "四月廿九"},
        {QDate(2012, 6, 23), "五月初五"},
        // 2033: the rare leap eleventh month, from 22 December to 19 January 2034.
        {QDate(2033, 11, 23), "十一月初二"},
        {QDate(2033, 12, 22), "十一月初一"},
        {QDate(2034, 1, 19), "十一月廿九"},
        {QDate(2034, 1, 21), "十二月初二"},
        {QDate(2034, 2, 19), "正月初一"},
        // 2050, the last year of the tables: 闰三月 from 21 April.
        {QDate(2050, 3, 22), "二月三十"},
        {QDate(2050, 4, 21), "三月初一"},
    });
}

TEST(TLunarCalendarTest, ShowsTheGregorianDateOutsideTheTables)
{
    ExpectDays({
        {QDate(1900, 12, 31), "1900-12-31"},
        {QDate(2051, 1, 1), "2051-01-01"},
        {QDate(1, 1, 1), "0001-01-01"},
        {QDate(9999, 12, 31), "9999-12-31"},
    });
    EXPECT_NE(TLunarCalendar::LunarDayText(QDate(2050, 12, 31)), QStringLiteral("2050-12-31"));
    EXPECT_TRUE(TLunarCalendar::LunarDayText(QDate()).isEmpty());
}

TEST(TLunarCalendarTest, NamesYearsInTheSexagenaryCycle)
{
    const std::pair<int, const char *> cases[] = {
        {2005, "乙酉 鸡年"}, {1901, "辛丑 牛年"}, {2011, "辛卯 兔年"}, {2024, "甲辰 龙年"},
        {2050, "庚午 马年"}, {1984, "甲子 鼠年"}, {4, "甲子 鼠年"},   {3, "癸亥 猪年"},
        {-1, "己未 羊年"},   {-56, "甲子 鼠年"},
    };
    for (const auto &[year, name] : cases)
        EXPECT_EQ(TLunarCalendar::LunarYearName(year), QString::fromUtf8(name)) << year;
    EXPECT_EQ(TLunarCalendar::LunarYearName(INT_MIN).size(), 5);
    EXPECT_EQ(TLunarCalendar::LunarYearName(INT_MAX).size(), 5);
}

// An independent reading of the tables: the months of a year take the word's bits from the top
// down in calendar order, the leap month in its place after month L. Walking them from the first
// lunar new year gives the start day of every lunar month.
class TLunarOracle
{
public:
    TLunarOracle()
    {
        qint64 start = QDate(1901, 2, 19).toJulianDay();
        for (int i = 0; i < TLunarTables::YearCount; ++i) {
            const quint8 pair = TLunarTables::LeapMonths[i / 2];
            const int leap = i % 2 == 0 ? pair >> 4 : pair & 0x0F;
            int bit = 15;
            for (int month = 1; month <= 12; ++month) {
                for (int copy = 0; copy < (month == leap ? 2 : 1); ++copy) {
                    m_Starts[start] = month;
                    start += (TLunarTables::MonthWords[i] >> bit--) & 1 ? 30 : 29;
                }
            }
        }
    }

    QString Text(const QDate &date) const
    {
        static const QStringList months = QStringLiteral("正月 二月 三月 四月 五月 六月 七月 八月 九月 十月 "
                                                         "十一月 十二月")
                                              .split(' ');
        static const QStringList days = QStringLiteral("初一 初二 初三 初四 初五 初六 初七 初八 初九 初十 "
                                                       "十一 十二 十三 十四 十五 十六 十七 十八 十九 廿十 "
                                                       "廿一 廿二 廿三 廿四 廿五 廿六 廿七 廿八 廿九 三十")
                                          .split(' ');
        static const QString terms = QStringLiteral("小寒大寒立春雨水惊蛰春分清明谷雨立夏小满芒种夏至"
                                                    "小暑大暑立秋处暑白露秋分寒露霜降立冬小雪大雪冬至");
        const quint8 byte = TLunarTables::SolarTerms[(date.year() - 1901) * 12 + date.month() - 1];
        int term = 0;
        if (date.day() == 15 - (byte >> 4))
            term = 2 * date.month() - 1;
        else if (date.day() == 15 + (byte & 0x0F))
            term = 2 * date.month();
        if (term != 0)
            return terms.mid(2 * term - 2, 1) + ' ' + terms.mid(2 * term - 1, 1);

        const auto month = std::prev(m_Starts.upper_bound(date.toJulianDay()));
        return months[month->second - 1] + days[int(date.toJulianDay() - month->first)];
    }

private:
    std::map<qint64, int> m_Starts;
};

TEST(TLunarCalendarTest, AgreesWithTheTablesOnEveryDayOfSampleYears)
{
    const TLunarOracle oracle;
    // Both ends, leap months early, late and in the eleventh month, and plain years.
    for (const int year : {1902, 1933, 1984, 1987, 2005, 2006, 2012, 2023, 2033, 2049, 2050}) {
        for (QDate date(year, 1, 1); date.year() == year; date = date.addDays(1))
            ASSERT_EQ(TLunarCalendar::LunarDayText(date), oracle.Text(date)) << date.toString(Qt::ISODate).toStdString();
    }
    // 1901 from its lunar new year on, the days before belong to the lunar year 1900.
    for (QDate date(1901, 2, 19); date.year() == 1901; date = date.addDays(1))
        ASSERT_EQ(TLunarCalendar::LunarDayText(date), oracle.Text(date)) << date.toString(Qt::ISODate).toStdString();
}

} // namespace
