#pragma once

#include <QString>

// The "Key=Value;Key=Value" connection strings of the configuration. Keys are looked up
// without regard to letter case or the spaces around them ("Mode = ReadWrite").
class TConnectionString
{
public:
    explicit TConnectionString(QString text);

    QString Value(const QString &key, const QString &fallback = QString()) const;
    bool Has(const QString &key) const;

    // The exact rule the connection object answers `ConnectionPart` with: the first
    // case-sensitive occurrence of the key, skip the character after it, take the text up
    // to the next ";" (none following gives an empty value).
    static QString Part(const QString &text, const QString &key);

private:
    QString m_text;
};
