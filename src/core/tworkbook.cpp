/*
 * Picks the reader for a spreadsheet file by its content. Existence, readability and a non-empty
 * size are checked first, each with its own message. The first eight bytes then select the .xlsx
 * or .xls reader, and only a file matching neither signature falls back to its suffix. Only .csv
 * qualifies there, and that reader receives the whole content already read.
 */
#include "core/tworkbook.h"

#include "core/eworkbookerror.h"
#include "core/tcsvworkbook.h"
#include "core/txlsworkbook.h"
#include "core/txlsxworkbook.h"

#include <QFile>
#include <QFileInfo>

std::unique_ptr<TWorkbook> TWorkbook::Open(const QString &path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile())
        throw EWorkbookError(path, QStringLiteral("文件不存在."));
    if (!file.open(QIODevice::ReadOnly))
        throw EWorkbookError(path, QStringLiteral("文件打不开,请检查是否有权限读取它."));
    if (file.size() == 0)
        throw EWorkbookError(path, QStringLiteral("文件是空的."));

    // The content decides rather than the name: a workbook saved in the other format, or renamed,
    // is still read.
    const QByteArray signature = file.peek(8);
    if (signature.startsWith("PK\x03\x04") || signature.startsWith("PK\x05\x06"))
        return std::make_unique<TXlsxWorkbook>(path);
    if (signature == QByteArrayLiteral("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"))
        return std::make_unique<TXlsWorkbook>(path);
    if (QFileInfo(path).suffix().compare(QStringLiteral("csv"), Qt::CaseInsensitive) == 0)
        return std::make_unique<TCsvWorkbook>(path, file.readAll());
    throw EWorkbookError::Broken(path);
}
