/*
 * Cuts SQL text into tokens, choosing each token's kind by its first character: blanks, quoted
 * strings, quoted or bracketed names, `:name` parameters, numbers, words and one-character
 * symbols. Every character lands in exactly one token, so Join, which only concatenates the texts,
 * gives the statement back unchanged.
 */
#include "core/tsqllexer.h"

namespace {

bool IsWordStart(QChar c)
{
    // A name such as `@x` or `#t` stays one Word.
    return c.isLetter() || c == u'_' || c == u'@' || c == u'#';
}

bool IsWordPart(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'@' || c == u'#' || c == u'$';
}

// The end of a quoted run starting at `from` (on the opening quote); a doubled closing quote
// stays inside the run. An unterminated run ends with the statement.
qsizetype QuotedEnd(const QString &sql, qsizetype from, QChar close)
{
    qsizetype i = from + 1;
    while (i < sql.size()) {
        if (sql[i] == close) {
            // With `'` or `"`, a doubled quote such as `'it''s'` stays inside the run. With `]`,
            // the first `]` ends the run, so `[a]]` ends after `[a]`.
            if (i + 1 < sql.size() && sql[i + 1] == close && close != u']') {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    // The rest of the statement becomes one token, so no character is lost.
    return sql.size();
}

} // namespace

QList<TSqlToken> TSqlLexer::Split(const QString &sql)
{
    QList<TSqlToken> tokens;
    qsizetype i = 0;
    const qsizetype n = sql.size();
    while (i < n) {
        const QChar c = sql[i];
        qsizetype end = i + 1;
        TSqlToken::Kind kind = TSqlToken::Symbol;
        if (c.isSpace()) {
            while (end < n && sql[end].isSpace())
                ++end;
            kind = TSqlToken::Space;
        } else if (c == u'\'') {
            end = QuotedEnd(sql, i, u'\'');
            kind = TSqlToken::String;
        } else if (c == u'"') {
            end = QuotedEnd(sql, i, u'"');
            kind = TSqlToken::QuotedName;
        } else if (c == u'[') {
            end = QuotedEnd(sql, i, u']');
            kind = TSqlToken::Bracketed;
        } else if (c == u':' && i + 1 < n && IsWordStart(sql[i + 1])) {
            while (end < n && IsWordPart(sql[end]))
                ++end;
            kind = TSqlToken::Parameter;
        } else if (c.isDigit()) {
            // Digits and dots are taken alike: `1.5` is one Number, and so is `1.2.3`.
            while (end < n && (sql[end].isDigit() || sql[end] == u'.'))
                ++end;
            kind = TSqlToken::Number;
        } else if (IsWordStart(c)) {
            while (end < n && IsWordPart(sql[end]))
                ++end;
            kind = TSqlToken::Word;
        }
        // Anything else is one character, so `<>` gives two Symbol tokens.
        tokens.append({kind, sql.mid(i, end - i)});
        i = end;
    }
    return tokens;
}

QString TSqlLexer::Join(const QList<TSqlToken> &tokens)
{
    QString sql;
    for (const TSqlToken &token : tokens)
        sql += token.text;
    return sql;
}
