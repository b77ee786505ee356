#include "core/tworkbook.h"
#include "masterdata/tcaptions.h"

#include <gtest/gtest.h>

namespace {

// The import matches a title to a field by the field's caption, the class code's with "(Id号)",
// so a template filled in as shipped needs no manual mapping.
QStringList MaterialTitles(const TMaterialCaptions &c)
{
    return {c.LookId, c.Code, c.Name, c.S1, c.S2, c.S3, c.S4, c.S5, c.Price, c.F2, c.F3, c.F4, c.F5, c.Notes,
        c.ClassId + QStringLiteral("(Id号)")};
}

QStringList ProductTitles(const TProductCaptions &c)
{
    return {c.LookId, c.Code, c.Name, c.S1, c.S2, c.S3, c.S4, c.S5, c.F1, c.F2, c.F3, c.F4, c.F5, c.Notes,
        c.ClassId + QStringLiteral("(Id号)")};
}

TEST(TImportTemplatesTest, TitlesAreTheDefaultCaptionsOfTheImportedFields)
{
    const TCaptions captions;
    const struct
    {
        const char *file;
        QStringList titles;
    } cases[] = {
        {"materials.xls", MaterialTitles(captions.Material)},
        {"materials.xlsx", MaterialTitles(captions.Material)},
        {"products.xls", ProductTitles(captions.Product)},
        {"products.xlsx", ProductTitles(captions.Product)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        const auto book = TWorkbook::Open(QStringLiteral(LANHE_SOURCE_DIR "/resources/templates/") + QString::fromLatin1(c.file));
        ASSERT_EQ(book->SheetNames().size(), 1);
        const TSheetTable table = book->ReadSheet(book->SheetNames().constFirst());
        EXPECT_EQ(table.Titles, c.titles);
        EXPECT_TRUE(table.Rows.isEmpty());
    }
}

} // namespace
