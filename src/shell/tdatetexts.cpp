/*
 * Display texts for a date: the weekday name, the Gregorian date followed by that name, and the
 * lunar year name followed by the lunar day text.
 */
#include "shell/tdatetexts.h"

#include "shell/tlunarcalendar.h"

#include <QStringList>

QString TDateTexts::WeekdayName(int dayOfWeek)
{
    static const QStringList names = {QStringLiteral("星期日"), QStringLiteral("星期一"), QStringLiteral("星期二"),
                                      QStringLiteral("星期三"), QStringLiteral("星期四"), QStringLiteral("星期五"),
                                      QStringLiteral("星期六")};
    // Qt gives 7 for Sunday, and 7 % 7 selects index 0, "星期日"; value answers an empty string for
    // an index outside the list, such as one from a negative number.
    return names.value(dayOfWeek % 7);
}

QString TDateTexts::TodayText(const QDate &date)
{
    return QStringLiteral("%1 %2").arg(date.toString(QStringLiteral("yyyy年MM月dd日")), WeekdayName(date.dayOfWeek()));
}

QString TDateTexts::LunarText(const QDate &date)
{
    return QStringLiteral("%1 %2").arg(TLunarCalendar::LunarYearName(date.year()), TLunarCalendar::LunarDayText(date));
}
