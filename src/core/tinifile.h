#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// A sectioned key=value file in the Chinese (GBK) code page, as the Windows editions wrote them.
// Section and key names compare without letter case; sections, keys, comments and lines this
// program does not know survive a rewrite unchanged. Changes stay in memory until UpdateFile.
class TIniFile
{
public:
    // Reads the file when it exists; a missing file reads as empty.
    explicit TIniFile(QString fileName);

    const QString &FileName() const { return m_fileName; }

    bool SectionExists(const QString &section) const;
    bool ValueExists(const QString &section, const QString &key) const;

    QString ReadString(const QString &section, const QString &key, const QString &fallback = QString()) const;
    // A whole number; a missing or malformed value gives the fallback.
    int ReadInteger(const QString &section, const QString &key, int fallback) const;
    // Stored as "1"/"0"; any other whole number but 0 reads as true, anything else as the fallback.
    bool ReadBool(const QString &section, const QString &key, bool fallback) const;
    // The stored bytes themselves, for values that are not text in the file's code page.
    QByteArray ReadBytes(const QString &section, const QString &key, const QByteArray &fallback = QByteArray()) const;

    void WriteString(const QString &section, const QString &key, const QString &value);
    void WriteInteger(const QString &section, const QString &key, int value);
    void WriteBool(const QString &section, const QString &key, bool value);
    void WriteBytes(const QString &section, const QString &key, const QByteArray &value);
    void DeleteKey(const QString &section, const QString &key);

    // Writes the file as a whole, replacing it only once everything is written; throws EError
    // when the file cannot be written.
    void UpdateFile();

    static QByteArray ToGbk(const QString &text);
    static QString FromGbk(const QByteArray &bytes);

private:
    struct TLine
    {
        QString key;     // empty for a comment, a blank or an unreadable line
        QByteArray text; // the value as stored after "=", or the whole line
    };
    struct TSection
    {
        QString name; // null for the lines before the first section
        QList<TLine> lines;
    };

    void Read();
    // Positions in m_sections and in a section's lines; -1 when absent.
    qsizetype SectionIndex(const QString &section) const;
    static qsizetype LineIndex(const TSection &section, const QString &key);
    const TLine *Find(const QString &section, const QString &key) const;

    QString m_fileName;
    QList<TSection> m_sections;
};
