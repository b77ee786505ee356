/*
 * Writes an export table as a minimal HTML page through TGbkFile, with one line per tag and per
 * cell.
 */
#include "grids/thtmltablewriter.h"

#include "grids/texporttable.h"
#include "grids/tgbkfile.h"

namespace {

void Row(TGbkFile &page, const QStringList &cells)
{
    page.Line(QStringLiteral("<tr>"));
    for (const QString &cell : cells)
        page.Line(QLatin1String("<td nowrap>") + cell.toHtmlEscaped() + QLatin1String("&nbsp;</td>"));
    page.Line(QStringLiteral("</tr>"));
}

} // namespace

void THtmlTableWriter::Write(const QString &path, const TExportTable &table)
{
    TGbkFile page(path, TGbkFile::CharacterReference);
    page.Open();
    for (const char *tag : {"<html>", "<head>", "<title></title>", "</head>", "<body>", "<table>"})
        page.Line(QLatin1String(tag));
    Row(page, table.Captions());
    table.ForEachRow([&](const QStringList &values) { Row(page, values); });
    for (const char *tag : {"</table>", "</body>", "</html>"})
        page.Line(QLatin1String(tag));
    page.Commit();
}
