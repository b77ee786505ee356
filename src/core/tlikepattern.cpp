/*
 * Matches `like` patterns in one left-to-right scan that backtracks to the last % seen, comparing
 * case-folded code points. FoldsBeyondAscii tells whether text holds a letter outside ASCII that
 * has another case. Both walk text one code point at a time through Next, so a surrogate pair is
 * one character for `_` and for comparison.
 */
#include "core/tlikepattern.h"

#include <QChar>

namespace {

// One character is one code point, as on the engines: a surrogate pair counts once.
qsizetype Next(QStringView text, qsizetype at)
{
    return at + 1 < text.size() && text[at].isHighSurrogate() && text[at + 1].isLowSurrogate() ? at + 2 : at + 1;
}

// Reads the code point at `at`, joining the surrogate pair when `next` is two ahead, and folds it
// so that "A" and "a" compare equal.
char32_t Folded(QStringView text, qsizetype at, qsizetype next)
{
    const char32_t code = next - at == 2 ? QChar::surrogateToUcs4(text[at], text[at + 1]) : text[at].unicode();
    return QChar::toCaseFolded(code);
}

} // namespace

bool TLikePattern::Matches(QStringView text, QStringView pattern)
{
    // starP is the last % met and starT the text position that % has covered up to. On a mismatch
    // the % takes one more character and matching resumes after it. Example: "abc" against "%c":
    // "a" and then "b" fail against "c" and are taken by %, then "c" matches and the pattern ends.
    qsizetype t = 0, p = 0, starP = -1, starT = 0;
    while (t < text.size()) {
        const qsizetype nextT = Next(text, t);
        if (p < pattern.size() && pattern[p] == u'%') {
            starP = p++;
            starT = t;
            continue;
        }
        if (p < pattern.size()) {
            const qsizetype nextP = Next(pattern, p);
            if (pattern[p] == u'_' || Folded(pattern, p, nextP) == Folded(text, t, nextT)) {
                p = nextP;
                t = nextT;
                continue;
            }
        }
        if (starP < 0)
            return false;
        p = starP + 1;
        starT = Next(text, starT);
        t = starT;
    }
    // A trailing % matches the empty rest, so "ab" matches "ab%" and "ab%%".
    while (p < pattern.size() && pattern[p] == u'%')
        ++p;
    return p == pattern.size();
}

bool TLikePattern::FoldsBeyondAscii(QStringView text)
{
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype next = Next(text, i);
        const char32_t code = next - i == 2 ? QChar::surrogateToUcs4(text[i], text[i + 1]) : text[i].unicode();
        // ASCII letters are left out, since the engines' own `like` already folds those.
        if (code > 0x7f && (QChar::toLower(code) != code || QChar::toUpper(code) != code || QChar::toCaseFolded(code) != code))
            return true;
        i = next;
    }
    return false;
}
