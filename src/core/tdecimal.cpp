/*
 * Turns a double into its decimal digits to 15 significant places, kept as integer and fraction
 * strings with a separate sign, rounds those strings half away from zero, and reads them back as a
 * double. RoundHalfAway chains the three steps for finite values.
 */
#include "core/tdecimal.h"

#include <algorithm>
#include <cmath>

namespace {

// What a double holds reliably: any decimal of this many significant digits reads back as
// itself.
constexpr int SignificantDigits = 15;

void TrimTrailingZeros(QString &digits)
{
    while (digits.endsWith(QLatin1Char('0')))
        digits.chop(1);
}

} // namespace

TDecimal::TDecimal(double value) : m_negative(std::signbit(value))
{
    if (value == 0)
        return;
    // With 14 digits after the point, 0.075 * 3 becomes 2.25000000000000e-01, so the binary noise
    // past the 15th digit is rounded away here.
    const QString scientific = QString::number(std::fabs(value), 'e', SignificantDigits - 1);
    const qsizetype e = scientific.indexOf(QLatin1Char('e'));
    const QString mantissa = scientific.left(1) + scientific.mid(2, e - 2);
    const int exponent = scientific.mid(e + 1).toInt();
    if (exponent >= 0) {
        // A positive exponent moves the point right: 1234.5 has exponent 3, so its first 4 digits
        // form the integer, and 1e20 pads the 15 digits with zeros to 21.
        const QString padded = mantissa.leftJustified(exponent + 1, QLatin1Char('0'));
        m_integer = padded.left(exponent + 1);
        m_fraction = padded.mid(exponent + 1);
    } else {
        // A negative exponent puts -exponent - 1 zeros after the point: 2.25e-01 gives fraction
        // 225 after trimming, with an empty integer.
        m_fraction = QString(-exponent - 1, QLatin1Char('0')) + mantissa;
    }
    TrimTrailingZeros(m_fraction);
}

void TDecimal::Round(int decimals)
{
    decimals = std::max(decimals, 0);
    if (m_fraction.size() <= decimals)
        return;
    const bool up = m_fraction.at(decimals) >= QLatin1Char('5');
    m_fraction.truncate(decimals);
    if (up) {
        // The carry runs through integer and fraction together: 0.995 to 2 places leaves 99, both
        // digits become 0, a 1 is prepended, and 100 splits into integer 1 and fraction 00, which
        // is trimmed to empty.
        QString digits = m_integer + m_fraction;
        qsizetype i = digits.size() - 1;
        for (; i >= 0 && digits.at(i) == QLatin1Char('9'); --i)
            digits[i] = QLatin1Char('0');
        if (i < 0)
            digits.prepend(QLatin1Char('1'));
        else
            digits[i] = QChar(digits.at(i).unicode() + 1);
        m_integer = digits.left(digits.size() - decimals);
        m_fraction = digits.right(decimals);
    }
    TrimTrailingZeros(m_fraction);
}

bool TDecimal::IsZero() const
{
    const auto zero = [](QChar c) { return c == QLatin1Char('0'); };
    return std::all_of(m_integer.begin(), m_integer.end(), zero) && std::all_of(m_fraction.begin(), m_fraction.end(), zero);
}

double TDecimal::ToDouble() const
{
    // Negative zero, or a value rounded to zero, returns positive 0.
    if (IsZero())
        return 0;
    const QString text = (m_integer.isEmpty() ? QStringLiteral("0") : m_integer) + QLatin1Char('.') + m_fraction;
    const double magnitude = text.toDouble();
    return m_negative ? -magnitude : magnitude;
}

double RoundHalfAway(double value, int decimals)
{
    // Infinities and NaN pass through unchanged, since TDecimal takes finite values only.
    if (!std::isfinite(value))
        return value;
    TDecimal decimal(value);
    decimal.Round(decimals);
    return decimal.ToDouble();
}
