/*
 * Reads Excel 97-2003 workbooks through FreeXL. The constructor opens the file, rejects
 * password-protected workbooks and collects the sheet names. ReadSheet finds a sheet's position in
 * that list, selects it and reads every cell within the dimensions FreeXL reports. Each cell is
 * converted by CellValue and handed to TSheetTableBuilder. The handle stays open from construction
 * to destruction, and each FreeXL failure throws the broken-file error through Fail.
 */
#include "core/txlsworkbook.h"

#include "core/eworkbookerror.h"
#include "core/tsheettablebuilder.h"

#include <QDateTime>
#include <QFile>
#include <freexl.h>

namespace {

// FreeXL gives dates and times as text, recognised by the cell's number format.
const QString DateFormat = QStringLiteral("yyyy-MM-dd");
const QString DateTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");
const QString TimeFormat = QStringLiteral("HH:mm:ss");

// Integers become doubles, so every number reaches the table as a double, as TSheetTable's cells
// require. Empty text and every cell type not listed give the empty value.
QVariant CellValue(const FreeXL_CellValue &cell)
{
    switch (cell.type) {
    case FREEXL_CELL_INT:
        return double(cell.value.int_value);
    case FREEXL_CELL_DOUBLE:
        return cell.value.double_value;
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT: {
        const QString text = QString::fromUtf8(cell.value.text_value);
        return text.isEmpty() ? QVariant() : QVariant(text);
    }
    case FREEXL_CELL_DATE:
        return QDate::fromString(QString::fromLatin1(cell.value.text_value), DateFormat);
    case FREEXL_CELL_DATETIME:
        return QDateTime::fromString(QString::fromLatin1(cell.value.text_value), DateTimeFormat);
    case FREEXL_CELL_TIME:
        // A time of day alone is a time on the spreadsheet's day zero, as its number says.
        return QDateTime(QDate(1899, 12, 30), QTime::fromString(QString::fromLatin1(cell.value.text_value), TimeFormat));
    default:
        return QVariant();
    }
}

// An encrypted Excel 2007 workbook is a compound file too, of an encrypted package described by
// the stream "EncryptionInfo"; the stream names of a compound file are in UTF-16.
bool IsEncryptedPackage(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QString name = QStringLiteral("EncryptionInfo");
    const QByteArray utf16(reinterpret_cast<const char *>(name.utf16()), name.size() * 2);
    // Searches the whole file's bytes for the name anywhere rather than reading the compound
    // file's directory.
    return file.readAll().contains(utf16);
}

} // namespace

TXlsWorkbook::TXlsWorkbook(const QString &path) : m_path(path)
{
    if (freexl_open(QFile::encodeName(path).constData(), &m_handle) != FREEXL_OK) {
        // FreeXL wants its handle closed after a failure too.
        freexl_close(m_handle);
        m_handle = nullptr;
        // The encryption test runs only after FreeXL has failed, so an encrypted package gets its
        // own error instead of the broken-file one.
        if (IsEncryptedPackage(path))
            throw EWorkbookError::Encrypted(path);
        Fail();
    }
    unsigned int password = 0;
    if (freexl_get_info(m_handle, FREEXL_BIFF_PASSWORD, &password) != FREEXL_OK)
        Fail();
    // A protected workbook opens in FreeXL but is refused here, before its sheets are listed.
    if (password == FREEXL_BIFF_OBFUSCATED)
        throw EWorkbookError::Encrypted(path);
    unsigned int count = 0;
    if (freexl_get_info(m_handle, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK)
        Fail();
    // Names are kept in FreeXL's index order, because ReadSheet maps a name back to that index
    // with indexOf. If two sheets share a name, the first one is the one read.
    for (unsigned int index = 0; index < count; ++index) {
        const char *name = nullptr;
        if (freexl_get_worksheet_name(m_handle, (unsigned short)index, &name) != FREEXL_OK)
            Fail();
        m_sheetNames << QString::fromUtf8(name);
    }
}

TXlsWorkbook::~TXlsWorkbook()
{
    if (m_handle)
        freexl_close(m_handle);
}

QStringList TXlsWorkbook::SheetNames() const
{
    return m_sheetNames;
}

TSheetTable TXlsWorkbook::ReadSheet(const QString &name) const
{
    const qsizetype index = m_sheetNames.indexOf(name);
    if (index < 0)
        throw EWorkbookError(m_path, QStringLiteral("工作簿中没有工作表 \"%1\".").arg(name));
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_select_active_worksheet(m_handle, (unsigned short)index) != FREEXL_OK
        || freexl_worksheet_dimensions(m_handle, &rows, &columns) != FREEXL_OK)
        Fail();
    TSheetTableBuilder builder;
    // Every cell of the reported rectangle is passed on, and empty cells arrive as the empty
    // QVariant.
    for (unsigned int row = 0; row < rows; ++row) {
        for (unsigned short column = 0; column < columns; ++column) {
            FreeXL_CellValue cell;
            if (freexl_get_cell_value(m_handle, row, column, &cell) != FREEXL_OK)
                Fail();
            builder.Set(row, column, CellValue(cell));
        }
    }
    return builder.Table();
}

void TXlsWorkbook::Fail() const
{
    throw EWorkbookError::Broken(m_path);
}
