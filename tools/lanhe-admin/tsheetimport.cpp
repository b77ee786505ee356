/*
 * Reads one workbook sheet into a table when constructed, then passes that table and its matched
 * titles to the goods or production-order import as that import's preview.
 */
#include "tsheetimport.h"

#include "masterdata/tgoodsimport.h"
#include "production/ttouchanimport.h"

TSheetImport::TSheetImport(const QString &file, const QString &sheetName)
{
    const std::unique_ptr<TWorkbook> workbook = TWorkbook::Open(file);
    // An empty sheet name takes the first name the workbook lists.
    m_table = workbook->ReadSheet(sheetName.isEmpty() ? workbook->SheetNames().value(0) : sheetName);
}

void TSheetImport::Preview(TGoodsImport &import) const
{
    import.LoadPreview(m_table, import.Match(m_table.Titles));
}

void TSheetImport::Preview(TTouchanImport &import) const
{
    import.Build(m_table, import.Match(m_table.Titles));
}
