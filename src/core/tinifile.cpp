/*
 * Keeps an INI file in memory as sections of raw lines, so that writing it back keeps comments,
 * blank lines and order. Read runs from the constructor. Keys and section names are decoded from
 * GBK as they are read, while values stay as bytes until ReadString decodes them. Section and key
 * lookups ignore case and take the first match. Writes change only memory until UpdateFile
 * rebuilds the whole file with CRLF line ends and replaces it through QSaveFile.
 */
#include "core/tinifile.h"

#include "core/eerror.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

namespace {

bool IsQuoted(const QByteArray &text)
{
    // Needs two characters, so a single '"' is not taken as an empty quoted value.
    return text.size() >= 2 && text.startsWith('"') && text.endsWith('"');
}

} // namespace

TIniFile::TIniFile(QString fileName) : m_fileName(std::move(fileName))
{
    Read();
}

QByteArray TIniFile::ToGbk(const QString &text)
{
    QStringEncoder encoder("GBK");
    return encoder.encode(text);
}

QString TIniFile::FromGbk(const QByteArray &bytes)
{
    QStringDecoder decoder("GBK");
    return decoder.decode(bytes);
}

void TIniFile::Read()
{
    m_sections.clear();
    QFile file(m_fileName);
    // A file that cannot be opened leaves no sections, so every read returns its fallback.
    if (!file.open(QIODevice::ReadOnly))
        return;
    QByteArray content = file.readAll();
    // Editors that save as UTF-8 put a byte-order mark in front. The text is taken as UTF-8 when
    // it is valid UTF-8 and held in the file's own code page from then on, so the next write
    // stores GBK again; otherwise the mark was stray and the rest is GBK as usual.
    const QByteArray bom = QByteArrayLiteral("\xEF\xBB\xBF");
    if (content.startsWith(bom)) {
        content.remove(0, bom.size());
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString text = utf8.decode(content);
        if (!utf8.hasError())
            content = ToGbk(text);
    }
    QList<QByteArray> lines = content.split('\n');
    // A final newline yields one empty piece, which is dropped so it does not come back as an
    // extra blank line.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();

    for (QByteArray line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
        const QByteArray trimmed = line.trimmed();
        const qsizetype close = trimmed.lastIndexOf(']');
        // A line that starts with [ and has a ] after it is a section header; anything after the
        // last ] is dropped.
        if (trimmed.startsWith('[') && close > 0) {
            m_sections.append({FromGbk(trimmed.mid(1, close - 1)).trimmed(), {}});
            continue;
        }
        if (m_sections.isEmpty())
            m_sections.append({QString(), {}});
        const qsizetype eq = line.indexOf('=');
        const QString key = eq > 0 ? FromGbk(line.left(eq)).trimmed() : QString();
        // Comments, blank lines and lines with no key before = are kept verbatim with an empty
        // key; for the rest, text is everything after the first =, untrimmed.
        if (key.isEmpty() || trimmed.startsWith(';') || trimmed.startsWith('#'))
            m_sections.last().lines.append({QString(), line});
        else
            m_sections.last().lines.append({key, line.mid(eq + 1)});
    }
}

qsizetype TIniFile::SectionIndex(const QString &section) const
{
    for (qsizetype i = 0; i < m_sections.size(); ++i) {
        const QString &name = m_sections[i].name;
        if (!name.isNull() && name.compare(section, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

qsizetype TIniFile::LineIndex(const TSection &section, const QString &key)
{
    for (qsizetype i = 0; i < section.lines.size(); ++i) {
        const QString &name = section.lines[i].key;
        // Entries with an empty key, i.e. comments and blank lines, never match.
        if (!name.isEmpty() && name.compare(key, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

const TIniFile::TLine *TIniFile::Find(const QString &section, const QString &key) const
{
    const qsizetype at = SectionIndex(section);
    if (at < 0)
        return nullptr;
    const qsizetype line = LineIndex(m_sections[at], key);
    return line < 0 ? nullptr : &m_sections[at].lines[line];
}

bool TIniFile::SectionExists(const QString &section) const
{
    return SectionIndex(section) >= 0;
}

bool TIniFile::ValueExists(const QString &section, const QString &key) const
{
    return Find(section, key) != nullptr;
}

QByteArray TIniFile::ReadBytes(const QString &section, const QString &key, const QByteArray &fallback) const
{
    const TLine *line = Find(section, key);
    if (!line)
        return fallback;
    // Quotes keep the blanks at either end of a value, which would otherwise be trimmed.
    const QByteArray value = line->text.trimmed();
    // E.g. a stored '  " a " ' reads back as ' a '.
    return IsQuoted(value) ? value.mid(1, value.size() - 2) : value;
}

QString TIniFile::ReadString(const QString &section, const QString &key, const QString &fallback) const
{
    // ValueExists is checked first, so fallback is used only for a missing key and not for an
    // empty value.
    return ValueExists(section, key) ? FromGbk(ReadBytes(section, key)) : fallback;
}

int TIniFile::ReadInteger(const QString &section, const QString &key, int fallback) const
{
    bool ok = false;
    // A missing key or a value that is not an integer gives fallback, since ReadBytes' empty
    // default fails toInt.
    const int value = ReadBytes(section, key).toInt(&ok);
    return ok ? value : fallback;
}

bool TIniFile::ReadBool(const QString &section, const QString &key, bool fallback) const
{
    // Any nonzero integer reads as true; a word such as 'yes' is not an integer and gives
    // fallback.
    return ReadInteger(section, key, fallback ? 1 : 0) != 0;
}

void TIniFile::WriteBytes(const QString &section, const QString &key, const QByteArray &value)
{
    // Values with blanks at either end, or already wrapped in quotes, are quoted once more so that
    // ReadBytes returns them unchanged, e.g. '"x"' is stored as '""x""' and reads back as '"x"'.
    const QByteArray stored = value != value.trimmed() || IsQuoted(value) ? '"' + value + '"' : value;
    qsizetype at = SectionIndex(section);
    if (at < 0) {
        // A missing section is appended at the end of the file.
        m_sections.append({section, {}});
        at = m_sections.size() - 1;
    }
    QList<TLine> &lines = m_sections[at].lines;
    const qsizetype existing = LineIndex(m_sections[at], key);
    if (existing >= 0) {
        // An existing key keeps its place and spelling; only its value changes.
        lines[existing].text = stored;
        return;
    }
    // New keys go after the section's last entry, ahead of the blank lines that separate it
    // from the next section.
    qsizetype insertAt = lines.size();
    while (insertAt > 0 && lines[insertAt - 1].key.isEmpty() && lines[insertAt - 1].text.trimmed().isEmpty())
        --insertAt;
    lines.insert(insertAt, {key, stored});
}

void TIniFile::WriteString(const QString &section, const QString &key, const QString &value)
{
    WriteBytes(section, key, ToGbk(value));
}

void TIniFile::WriteInteger(const QString &section, const QString &key, int value)
{
    WriteBytes(section, key, QByteArray::number(value));
}

void TIniFile::WriteBool(const QString &section, const QString &key, bool value)
{
    WriteBytes(section, key, value ? "1" : "0");
}

void TIniFile::DeleteKey(const QString &section, const QString &key)
{
    const qsizetype at = SectionIndex(section);
    // A missing section or key is ignored; only the first entry with that key is removed.
    if (at < 0)
        return;
    const qsizetype line = LineIndex(m_sections[at], key);
    if (line >= 0)
        m_sections[at].lines.removeAt(line);
}

void TIniFile::UpdateFile()
{
    QByteArray content;
    for (const TSection &section : m_sections) {
        if (!section.name.isNull())
            content += '[' + ToGbk(section.name) + "]\r\n";
        for (const TLine &line : section.lines) {
            if (!line.key.isEmpty())
                content += ToGbk(line.key) + '=';
            content += line.text + "\r\n";
        }
    }
    QSaveFile file(m_fileName);
    // Failing to open, to write everything or to commit throws EError with the native path; the
    // old file stays in place unless commit succeeds.
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit())
        throw EError(QStringLiteral("无法写入配置文件 %1:\r\n%2").arg(QDir::toNativeSeparators(m_fileName), file.errorString()));
}
