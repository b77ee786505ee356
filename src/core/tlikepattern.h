#pragma once

#include <QStringView>

// `like` as the system matches it on every path (statements on each engine, loaded rows):
// % stands for any run of characters and _ for one character, also when the operator typed
// them; letters match without regard to case in every alphabet; there is no escape character,
// so a backslash is an ordinary character.
class TLikePattern
{
public:
    static bool Matches(QStringView text, QStringView pattern);
    // Whether the text holds a letter outside ASCII that has another case: the engines' own
    // `like` folds ASCII letters only, so such text needs the matching that folds every
    // alphabet (`ilike` in the system's statements).
    static bool FoldsBeyondAscii(QStringView text);
};
