#pragma once

#include "core/tworkbook.h"

#include <memory>

class TZipArchive;

// An Excel 2007 and later workbook: a zip archive of XML parts. The sheet list, the shared texts
// and the number formats of the cell styles are read when it is opened; a sheet's cells when
// that sheet is read.
class TXlsxWorkbook : public TWorkbook
{
public:
    explicit TXlsxWorkbook(const QString &path);
    ~TXlsxWorkbook() override;

    QStringList SheetNames() const override;
    TSheetTable ReadSheet(const QString &name) const override;

private:
    // What a number in a cell of a given style means, by the style's number format.
    enum class TNumberKind { Number, Date, DateTime };

    void ReadWorkbook(const QString &part);
    void ReadSharedStrings(const QString &part);
    void ReadStyles(const QString &part);
    QVariant NumberValue(const QString &text, TNumberKind kind) const;
    [[noreturn]] void Fail() const;

    QString m_path;
    std::unique_ptr<TZipArchive> m_zip;
    QStringList m_sheetNames;
    // The part holding each sheet's cells, by the position of its name.
    QStringList m_sheetParts;
    QStringList m_sharedStrings;
    // By the cell's style number.
    QList<TNumberKind> m_styleKinds;
    // Serial day numbers count from 1904 rather than 1900 (workbooks from old Mac spreadsheets).
    bool m_date1904 = false;
};
