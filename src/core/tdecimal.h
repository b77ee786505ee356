#pragma once

#include <QString>

// A double as the decimal number it stands for: its digits to 15 significant places. Every
// decimal of up to 15 digits comes back exactly that way, and the binary noise of a product or
// a sum is dropped: 3 × 0.075 is 0.22499999999999998 as a double but 0.225 here, so it rounds
// to 0.23 as it does on paper. The shortest text that reads back as the same double would keep
// that noise and round down.
class TDecimal
{
public:
    // A finite value.
    explicit TDecimal(double value);

    // Half away from zero: 2.675 gives 2.68, -2.675 gives -2.68, 0.995 gives 1.00.
    void Round(int decimals);

    bool IsNegative() const { return m_negative; }
    bool IsZero() const;
    // The digits before the point without leading zeros (empty for zero), and those after it
    // without trailing zeros.
    const QString &Integer() const { return m_integer; }
    const QString &Fraction() const { return m_fraction; }
    double ToDouble() const;

private:
    bool m_negative = false;
    QString m_integer;
    QString m_fraction;
};

// `value` rounded half away from zero to `decimals` places of its decimal value, so that an
// amount stored is the amount shown: RoundHalfAway(1 * 1.005, 2) is 1.01. Never gives -0.
double RoundHalfAway(double value, int decimals);
