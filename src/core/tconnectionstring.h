#pragma once

#include <QList>
#include <QString>

// The "Key=Value;Key=Value" connection strings of the configuration. Keys are looked up
// without regard to letter case or the spaces around them ("Mode = ReadWrite").
//
// A value that would not survive that form (it holds a ";", has blanks at either end or begins
// with a quote) is written enclosed in double quotes, or in single quotes when it holds a double
// quote, the enclosing quote doubled inside; reading honours both. Ordinary values stay bare, so
// the strings stored before keep their exact form.
class TConnectionString
{
public:
    explicit TConnectionString(QString text);

    QString Value(const QString &key, const QString &fallback = QString()) const;
    bool Has(const QString &key) const;
    // Replaces the value of the key's first occurrence, or appends the pair.
    void SetValue(const QString &key, const QString &value);
    const QString &Text() const { return m_text; }

    // The value as it is written after "Key=".
    static QString Quote(const QString &value);

    // The exact rule the connection object answers `ConnectionPart` with: the first
    // case-sensitive occurrence of the key, skip the character after it, take the text up
    // to the next ";" (none following gives an empty value). A quoted value ends at its
    // closing quote.
    static QString Part(const QString &text, const QString &key);

private:
    struct TPair
    {
        QString key;
        QString value;
        qsizetype start = 0; // the pair's span in the text, without its ";"
        qsizetype end = 0;
    };

    void Parse();
    const TPair *Find(const QString &key) const;

    QString m_text;
    QList<TPair> m_pairs;
};
