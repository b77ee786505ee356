/*
 * Decides keystroke by keystroke what a number or integer field lets through. It looks only at the
 * whole current text and the typed character, never at the caret, and free fields take anything.
 */
#include "core/tkeyrule.h"

namespace {

bool IsAsciiDigit(QChar ch)
{
    return ch >= QLatin1Char('0') && ch <= QLatin1Char('9');
}

} // namespace

bool TKeyRule::Accepts(TEditType type, const QString &text, QChar typed)
{
    if (type == etFree || typed == QLatin1Char('\b') || typed == QLatin1Char('\r'))
        return true;
    const QChar point(QLatin1Char('.'));
    if (type == etInteger)
        return IsAsciiDigit(typed);
    if (typed == point)
        return !text.isEmpty() && !text.contains(point);
    // A zero is refused only when the text has no point yet and already starts with zero. "0" then
    // "0" fails, while "10" then "0" and "0." then "0" pass.
    if (typed == QLatin1Char('0'))
        return text.contains(point) || !text.startsWith(QLatin1Char('0'));
    return IsAsciiDigit(typed);
}
