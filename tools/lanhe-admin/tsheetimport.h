#pragma once

#include "core/tworkbook.h"

#include <QString>

class TGoodsImport;
class TTouchanImport;

// One sheet of a workbook file imported from the command line as the import wizards import it:
// the titles matched to the fields by their captions, every row of the sheet a new record. The
// file is read whole before any database is opened, so a wrong file changes nothing anywhere.
class TSheetImport
{
public:
    // Reads the sheet named, or the first one; EError for a file that is no workbook or lacks
    // the sheet.
    TSheetImport(const QString &file, const QString &sheetName = QString());

    qsizetype RowCount() const { return m_table.Rows.size(); }

    // The rows as the import's preview, under the captions of the open session; the import's
    // Store then writes them all or none.
    void Preview(TGoodsImport &import) const;
    void Preview(TTouchanImport &import) const;

private:
    TSheetTable m_table;
};
