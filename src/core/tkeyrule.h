#pragma once

#include "core/tedittype.h"

#include <QChar>
#include <QString>

// The characters a number or integer field lets through as they are typed. The rule looks at
// the whole current text, not at the caret, so that a number never starts with two zeros and
// never holds two points.
class TKeyRule
{
public:
    // Whether `typed` may be added to a field of the kind holding `text`. Backspace ('\b') and
    // Enter ('\r') always pass.
    static bool Accepts(TEditType type, const QString &text, QChar typed);
};
