/*
 * Buffers encoded lines in memory and writes them to a QSaveFile in blocks, so the target name
 * changes only when Commit succeeds. Open must come first and Commit last. Any failed open, write
 * or commit cancels the save file and throws EError with the system's reason.
 */
#include "grids/tgbkfile.h"

#include "core/eerror.h"

TGbkFile::TGbkFile(const QString &path, TUncoded uncoded) : m_file(path), m_uncoded(uncoded)
{
    m_encoder.emplace("GBK");
}

void TGbkFile::Open()
{
    if (!m_file.open(QIODevice::WriteOnly))
        Fail();
}

void TGbkFile::Line(const QString &text)
{
    m_buffer += Encode(text);
    m_buffer += "\r\n";
    // Writes once the buffer reaches 64 KiB (1 << 16 bytes), keeping memory bounded for large
    // tables.
    if (m_buffer.size() >= 1 << 16)
        Flush();
}

void TGbkFile::Commit()
{
    Flush();
    if (!m_file.commit())
        Fail();
}

QByteArray TGbkFile::Encode(const QString &text)
{
    QByteArray bytes = m_encoder->encode(text);
    if (!m_encoder->hasError())
        return bytes;
    // Rare: some character has no GBK code. Go character by character and treat those apart.
    // An encoder keeps its error once it had one, so each failure takes a new one.
    m_encoder.emplace("GBK");
    bytes.clear();
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A surrogate pair is taken as one character, so its code point is encoded whole.
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QStringView character = QStringView(text).mid(i, length);
        QStringEncoder single("GBK");
        const QByteArray encoded = single.encode(character);
        if (!single.hasError())
            bytes += encoded;
        else if (m_uncoded == CharacterReference)
            bytes += "&#" + QByteArray::number(character.toUcs4().value(0)) + ';';
        else
            bytes += QStringEncoder("GB18030").encode(character);
        // Steps past the low surrogate of a pair already handled.
        i += length - 1;
    }
    return bytes;
}

void TGbkFile::Flush()
{
    if (m_file.write(m_buffer) != m_buffer.size())
        Fail();
    m_buffer.clear();
}

void TGbkFile::Fail()
{
    const QString reason = m_file.errorString();
    m_file.cancelWriting();
    throw EError(QStringLiteral("不能写入文件 %1: %2").arg(m_file.fileName(), reason));
}
