#include "core/tcsvworkbook.h"

#include "core/eworkbookerror.h"
#include "core/tinifile.h"
#include "core/tsheettablebuilder.h"

#include <QFileInfo>
#include <QStringDecoder>

namespace {

// Excel saves "CSV UTF-8" with a byte-order mark and plain "CSV" in the system's code page,
// GBK here; other programs write UTF-8 without a mark. A text that is not valid UTF-8 is GBK.
QString Decode(const QByteArray &content)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QByteArray bom = QByteArrayLiteral("\xEF\xBB\xBF");
    if (content.startsWith(bom))
        return utf8.decode(QByteArrayView(content).sliced(bom.size()));
    const QString text = utf8.decode(content);
    return utf8.hasError() ? TIniFile::FromGbk(content) : text;
}

} // namespace

TCsvWorkbook::TCsvWorkbook(const QString &path, const QByteArray &content)
    : m_path(path), m_sheetName(QFileInfo(path).completeBaseName()), m_text(Decode(content))
{
}

QStringList TCsvWorkbook::SheetNames() const
{
    return {m_sheetName};
}

TSheetTable TCsvWorkbook::ReadSheet(const QString &name) const
{
    if (name != m_sheetName)
        throw EWorkbookError(m_path, QStringLiteral("文件中没有工作表 \"%1\".").arg(name));

    // Quoted cells hold commas, doubled quotes and line breaks; a quote inside an unquoted cell
    // is taken as it stands, as a spreadsheet does.
    TSheetTableBuilder builder;
    qsizetype row = 0;
    qsizetype column = 0;
    QString cell;
    bool quoted = false;
    bool wasQuoted = false;
    const auto endCell = [&] {
        if (!cell.isEmpty())
            builder.Set(row, column, cell);
        cell.clear();
        wasQuoted = false;
        ++column;
    };
    const auto endRow = [&] {
        endCell();
        ++row;
        column = 0;
    };
    const QString &text = m_text;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c != u'"') {
                cell += c;
            } else if (i + 1 < size && text.at(i + 1) == u'"') {
                cell += c;
                ++i;
            } else {
                quoted = false;
            }
        } else if (c == u'"' && cell.isEmpty() && !wasQuoted) {
            quoted = wasQuoted = true;
        } else if (c == u',') {
            endCell();
        } else if (c == u'\n') {
            endRow();
        } else if (c == u'\r') {
            if (i + 1 < size && text.at(i + 1) == u'\n')
                ++i;
            endRow();
        } else {
            cell += c;
        }
    }
    // The last line need not end in a line break.
    if (column > 0 || !cell.isEmpty() || wasQuoted)
        endRow();
    return builder.Table();
}
