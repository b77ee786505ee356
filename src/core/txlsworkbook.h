#pragma once

#include "core/tworkbook.h"

// An Excel 97-2003 workbook, read through FreeXL. The whole file is read when it is opened, so
// a damaged one fails there, before any sheet is listed.
class TXlsWorkbook : public TWorkbook
{
public:
    explicit TXlsWorkbook(const QString &path);
    ~TXlsWorkbook() override;
    TXlsWorkbook(const TXlsWorkbook &) = delete;
    TXlsWorkbook &operator=(const TXlsWorkbook &) = delete;

    QStringList SheetNames() const override;
    TSheetTable ReadSheet(const QString &name) const override;

private:
    [[noreturn]] void Fail() const;

    QString m_path;
    const void *m_handle = nullptr;
    QStringList m_sheetNames;
};
