#pragma once

#include <QString>
#include <QVariant>
#include <ostream>

// GoogleTest finds these by argument lookup, so failed comparisons of Qt values print readable
// text instead of raw bytes. Every test program includes this header first (tests/CMakeLists.txt).
inline void PrintTo(const QString &value, std::ostream *out)
{
    *out << '"' << value.toStdString() << '"';
}

inline void PrintTo(const QVariant &value, std::ostream *out)
{
    *out << value.typeName() << '(' << value.toString().toStdString() << ')';
}
