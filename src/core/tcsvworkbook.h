#pragma once

#include "core/tworkbook.h"

// A comma-separated text file as a workbook of one sheet named after the file. Every cell is
// text: a spreadsheet saving as CSV writes what its cells show.
class TCsvWorkbook : public TWorkbook
{
public:
    // The file's text, already read; `path` names the sheet and the file in messages.
    TCsvWorkbook(const QString &path, const QByteArray &content);

    QStringList SheetNames() const override;
    TSheetTable ReadSheet(const QString &name) const override;

private:
    QString m_path;
    QString m_sheetName;
    QString m_text;
};
