#pragma once

#include <QDate>
#include <QString>

// The date lines of the main window's left panel.
class TDateTexts
{
public:
    // "星期日" to "星期六" for Qt's day of the week (1 = Monday ... 7 = Sunday).
    static QString WeekdayName(int dayOfWeek);
    // "2005年02月09日 星期三".
    static QString TodayText(const QDate &date);
    // The year name of the Gregorian year and the lunar day text: "乙酉 鸡年 正月初一".
    static QString LunarText(const QDate &date);
};
