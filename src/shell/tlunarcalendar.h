#pragma once

#include <QDate>
#include <QString>

// The Chinese lunar calendar shown beside the Gregorian date, read from TLunarTables; nothing is
// computed astronomically, so only the years the tables cover get a lunar text.
class TLunarCalendar
{
public:
    // The sexagenary name of a Gregorian year with its animal, such as "乙酉 鸡年" for 2005.
    static QString LunarYearName(int year);
    // The solar term's name on a term day, otherwise the lunar month and day ("正月十三").
    // Dates outside the tables' years give the Gregorian date "yyyy-MM-dd" instead, so a wrong
    // lunar date is never shown.
    static QString LunarDayText(const QDate &date);
};
