#include "shell/tlunarcalendar.h"

#include "core/tdisplayformat.h"
#include "shell/tlunartables.h"

namespace {

const QString Stems = QStringLiteral("甲乙丙丁戊己庚辛壬癸");
const QString Branches = QStringLiteral("子丑寅卯辰巳午未申酉戌亥");
const QString Animals = QStringLiteral("鼠牛虎兔龙蛇马羊猴鸡狗猪");
const QString MonthDigits = QStringLiteral("正二三四五六七八九十");
const QString DayTens = QStringLiteral("初十廿三");
const QString DayUnits = QStringLiteral("一二三四五六七八九十");
const QStringList TermNames = {
    QStringLiteral("小 寒"), QStringLiteral("大 寒"), QStringLiteral("立 春"), QStringLiteral("雨 水"),
    QStringLiteral("惊 蛰"), QStringLiteral("春 分"), QStringLiteral("清 明"), QStringLiteral("谷 雨"),
    QStringLiteral("立 夏"), QStringLiteral("小 满"), QStringLiteral("芒 种"), QStringLiteral("夏 至"),
    QStringLiteral("小 暑"), QStringLiteral("大 暑"), QStringLiteral("立 秋"), QStringLiteral("处 暑"),
    QStringLiteral("白 露"), QStringLiteral("秋 分"), QStringLiteral("寒 露"), QStringLiteral("霜 降"),
    QStringLiteral("立 冬"), QStringLiteral("小 雪"), QStringLiteral("大 雪"), QStringLiteral("冬 至"),
};

// 19 February 1901, the first day of the lunar year 1901, is this many days after 1 January.
constexpr qint64 FirstNewYearOffset = 49;

int Index(int year)
{
    return year - TLunarTables::FirstYear;
}

int LeapMonth(int year)
{
    const int i = Index(year);
    const quint8 pair = TLunarTables::LeapMonths[i / 2];
    return i % 2 == 0 ? pair >> 4 : pair & 0x0F;
}

int LengthByBit(int year, int bit)
{
    return (TLunarTables::MonthWords[Index(year)] >> bit) & 1 ? 30 : 29;
}

int MonthLength(int year, int month)
{
    const int leap = LeapMonth(year);
    return LengthByBit(year, leap == 0 || month <= leap ? 16 - month : 15 - month);
}

int LeapMonthLength(int year)
{
    return LengthByBit(year, 15 - LeapMonth(year));
}

int YearLength(int year)
{
    int days = 0;
    for (int month = 1; month <= 12; ++month)
        days += MonthLength(year, month);
    if (LeapMonth(year) != 0)
        days += LeapMonthLength(year);
    return days;
}

// The term name when the date is one of its month's two term days, otherwise empty.
QString TermName(const QDate &date)
{
    const quint8 terms = TLunarTables::SolarTerms[Index(date.year()) * 12 + date.month() - 1];
    const int d = date.day();
    if (d >= 15 && d == 15 + (terms & 0x0F))
        return TermNames[2 * date.month() - 1];
    if (d <= 14 && d == 15 - (terms >> 4))
        return TermNames[2 * date.month() - 2];
    return QString();
}

QString MonthText(int month)
{
    if (month <= 10)
        return QString(MonthDigits[month - 1]) + QStringLiteral("月");
    return QStringLiteral("十") + DayUnits[month - 11] + QStringLiteral("月");
}

QString DayText(int day)
{
    if (day == 20)
        return QString(DayTens[2]) + QStringLiteral("十");
    if (day == 30)
        return QString(DayTens[3]) + QStringLiteral("十");
    return QString(DayTens[(day - 1) / 10]) + DayUnits[(day - 1) % 10];
}

} // namespace

QString TLunarCalendar::LunarYearName(int year)
{
    // Wide arithmetic and a non-negative remainder keep every int year, also before year 4, in the
    // cycle.
    const qint64 cycle = qint64(year) - 4;
    const int stem = int(((cycle % 10) + 10) % 10);
    const int branch = int(((cycle % 12) + 12) % 12);
    return QString(Stems[stem]) + Branches[branch] + QStringLiteral(" ") + Animals[branch] + QStringLiteral("年");
}

QString TLunarCalendar::LunarDayText(const QDate &date)
{
    if (!date.isValid() || date.year() < TLunarTables::FirstYear || date.year() > TLunarTables::LastYear)
        return TDisplayFormat::DateText(date);

    const QString term = TermName(date);
    if (!term.isEmpty())
        return term;

    qint64 n = QDate(TLunarTables::FirstYear, 1, 1).daysTo(date);
    if (n < FirstNewYearOffset) {
        // The last two months of the lunar year 1900, which the tables do not hold: the eleventh
        // month's eleventh day is 1 January 1901 and the twelfth month begins on 20 January.
        if (n > 18)
            return MonthText(12) + DayText(int(n - 18));
        return MonthText(11) + DayText(int(n + 11));
    }

    n -= FirstNewYearOffset;
    int year = TLunarTables::FirstYear;
    while (n >= YearLength(year)) {
        n -= YearLength(year);
        ++year;
    }
    const int leap = LeapMonth(year);
    for (int month = 1; month <= 12; ++month) {
        if (n < MonthLength(year, month))
            return MonthText(month) + DayText(int(n + 1));
        n -= MonthLength(year, month);
        if (month == leap) {
            // A leap month is shown with the name of the month it follows.
            if (n < LeapMonthLength(year))
                return MonthText(month) + DayText(int(n + 1));
            n -= LeapMonthLength(year);
        }
    }
    // n is below the year's length, so one of its months holds the day.
    Q_UNREACHABLE();
    return QString();
}
