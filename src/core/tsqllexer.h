#pragma once

#include <QList>
#include <QString>

struct TSqlToken
{
    enum Kind { Word, Number, String, QuotedName, Bracketed, Parameter, Symbol, Space };
    Kind kind;
    QString text;

    bool IsWord(QStringView word) const { return kind == Word && text.compare(word, Qt::CaseInsensitive) == 0; }
};

// Splits a statement into tokens so that the dialects rewrite names and keywords without ever
// touching the inside of a string literal; joining the tokens gives the statement back.
class TSqlLexer
{
public:
    static QList<TSqlToken> Split(const QString &sql);
    static QString Join(const QList<TSqlToken> &tokens);
};
