#include "grids/thtmltablewriter.h"

#include "core/eerror.h"
#include "grids/texporttable.h"

#include <QSaveFile>
#include <QStringEncoder>
#include <optional>

namespace {

class TGbkPage
{
public:
    explicit TGbkPage(const QString &path) : m_file(path) { m_encoder.emplace("GBK"); }

    void Open()
    {
        if (!m_file.open(QIODevice::WriteOnly))
            Fail();
    }

    void Line(const QString &text)
    {
        m_buffer += Encode(text);
        m_buffer += "\r\n";
        if (m_buffer.size() >= 1 << 16)
            Flush();
    }

    void Row(const QStringList &cells)
    {
        Line(QStringLiteral("<tr>"));
        for (const QString &cell : cells)
            Line(QLatin1String("<td nowrap>") + cell.toHtmlEscaped() + QLatin1String("&nbsp;</td>"));
        Line(QStringLiteral("</tr>"));
    }

    void Commit()
    {
        Flush();
        if (!m_file.commit())
            Fail();
    }

private:
    QByteArray Encode(const QString &text)
    {
        QByteArray bytes = m_encoder->encode(text);
        if (!m_encoder->hasError())
            return bytes;
        // Rare: some character has no GBK code. Go character by character and refer to those.
        // An encoder keeps its error once it had one, so each failure takes a new one.
        m_encoder.emplace("GBK");
        bytes.clear();
        for (qsizetype i = 0; i < text.size(); ++i) {
            const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
            const QStringView character = QStringView(text).mid(i, length);
            QStringEncoder single("GBK");
            const QByteArray encoded = single.encode(character);
            if (single.hasError())
                bytes += "&#" + QByteArray::number(character.toUcs4().value(0)) + ';';
            else
                bytes += encoded;
            i += length - 1;
        }
        return bytes;
    }

    void Flush()
    {
        if (m_file.write(m_buffer) != m_buffer.size())
            Fail();
        m_buffer.clear();
    }

    [[noreturn]] void Fail()
    {
        const QString reason = m_file.errorString();
        m_file.cancelWriting();
        throw EError(QStringLiteral("不能写入文件 %1: %2").arg(m_file.fileName(), reason));
    }

    QSaveFile m_file;
    std::optional<QStringEncoder> m_encoder;
    QByteArray m_buffer;
};

} // namespace

void THtmlTableWriter::Write(const QString &path, const TExportTable &table)
{
    TGbkPage page(path);
    page.Open();
    for (const char *tag : {"<html>", "<head>", "<title></title>", "</head>", "<body>", "<table>"})
        page.Line(QLatin1String(tag));
    page.Row(table.Captions());
    table.ForEachRow([&](const QStringList &values) { page.Row(values); });
    for (const char *tag : {"</table>", "</body>", "</html>"})
        page.Line(QLatin1String(tag));
    page.Commit();
}
