/*
 * Reads an .xlsx back by unzipping its parts with minizip and parsing their XML. The shared
 * strings and the number format of each cell style are read first. Then sheet1.xml is walked once:
 * each c element builds a TCell, which is resolved through those two tables when the element ends
 * and placed by its cell reference. Rows and cells the file skips are filled with empty ones, so
 * list indexes match the grid.
 */
#include "support/txlsxsheet.h"

#include <QFile>
#include <QHash>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <minizip/unzip.h>

namespace {

void ExpectWellFormed(const QXmlStreamReader &reader, const char *part)
{
    EXPECT_FALSE(reader.hasError()) << part << ": " << reader.errorString().toStdString();
}

QStringList SharedStrings(const QString &path)
{
    QStringList shared;
    // A workbook of inline strings has no such part.
    const QByteArray part = TXlsxSheet::Entry(path, "xl/sharedStrings.xml");
    if (part.isEmpty())
        return shared;
    QXmlStreamReader xml(part);
    while (!xml.atEnd()) {
        xml.readNext();
        // Each si opens a new string, and a string made of several runs gains the text of each of
        // its t elements.
        if (xml.isStartElement() && xml.name() == u"si")
            shared << QString();
        else if (xml.isStartElement() && xml.name() == u"t")
            shared.last() += xml.readElementText();
    }
    ExpectWellFormed(xml, "sharedStrings.xml");
    return shared;
}

// The number format of each cell style, by the style's index.
QStringList StyleFormats(const QString &path)
{
    // The built-in formats a writer refers to by number alone.
    QHash<int, QString> formats{{0, "General"}, {1, "0"}, {2, "0.00"}, {3, "#,##0"}, {4, "#,##0.00"}, {9, "0%"},
        {10, "0.00%"}, {49, "@"}};
    QStringList styles;
    bool inCellStyles = false;
    QXmlStreamReader xml(TXlsxSheet::Entry(path, "xl/styles.xml"));
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"numFmt") {
            // A custom numFmt adds to the built-in table, or replaces an entry, under its id.
            formats.insert(xml.attributes().value("numFmtId").toInt(), xml.attributes().value("formatCode").toString());
        } else if (xml.isStartElement() && xml.name() == u"cellXfs") {
            inCellStyles = true;
        } else if (xml.isEndElement() && xml.name() == u"cellXfs") {
            inCellStyles = false;
        } else if (inCellStyles && xml.isStartElement() && xml.name() == u"xf") {
            // Only xf elements inside cellXfs count. The nth one is style n, the index a cell's s
            // attribute refers to.
            styles << formats.value(xml.attributes().value("numFmtId").toInt());
        }
    }
    ExpectWellFormed(xml, "styles.xml");
    return styles;
}

int ColumnOf(const QString &reference)
{
    int column = 0;
    for (const QChar letter : reference) {
        if (!letter.isLetter())
            break;
        // The letters are read as base 26 with no zero digit, so column A is 1: "B3" gives 2, and
        // "AA7" gives 1 × 26 + 1 = 27.
        column = column * 26 + (letter.unicode() - 'A' + 1);
    }
    return column;
}

} // namespace

TXlsxSheet::TXlsxSheet(const QString &path)
{
    const QStringList shared = SharedStrings(path);
    const QStringList styles = StyleFormats(path);
    QXmlStreamReader xml(TXlsxSheet::Entry(path, "xl/worksheets/sheet1.xml"));
    TCell cell;
    QString type;
    int column = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == u"row") {
                const int number = xml.attributes().value("r").toInt();
                // Rows are numbered from 1, so a first row with r="3" is preceded by two empty
                // rows, leaving it at index 2.
                while (m_rows.size() < number - 1)
                    m_rows << QList<TCell>();
                m_rows << QList<TCell>();
            } else if (xml.name() == u"c") {
                column = ColumnOf(xml.attributes().value("r").toString());
                type = xml.attributes().value("t").toString();
                cell = TCell();
                // A cell with no s takes style 0, and an index past the style list gives
                // "General".
                cell.Format = styles.value(xml.attributes().value("s").toInt(), QStringLiteral("General"));
            } else if (xml.name() == u"t" || xml.name() == u"v") {
                // Both inline string text (t) and raw values (v) are added to Value.
                cell.Value += xml.readElementText();
            }
        } else if (xml.isEndElement() && xml.name() == u"c") {
            // Type "s" means Value holds an index into the shared strings.
            if (type == u"s")
                cell.Value = shared.value(cell.Value.toInt());
            // A cell counts as a number when it has no t attribute or t is "n"; string, boolean
            // and other types do not.
            cell.Number = type.isEmpty() || type == u"n";
            QList<TCell> &row = m_rows.last();
            // Example: cell C (column 3) in a row holding one cell first gets an empty cell at
            // index 1, so it lands at index 2.
            while (row.size() < column - 1)
                row << TCell();
            row << cell;
        }
    }
    ExpectWellFormed(xml, "sheet1.xml");
}

QList<QStringList> TXlsxSheet::Values() const
{
    QList<QStringList> values;
    for (const QList<TCell> &row : m_rows) {
        QStringList texts;
        for (const TCell &cell : row)
            texts << cell.Value;
        values << texts;
    }
    return values;
}

QByteArray TXlsxSheet::Entry(const QString &path, const char *name)
{
    unzFile zip = unzOpen64(QFile::encodeName(path).constData());
    if (!zip)
        return {};
    QByteArray data;
    // The 1 makes the part name lookup case-sensitive.
    if (unzLocateFile(zip, name, 1) == UNZ_OK && unzOpenCurrentFile(zip) == UNZ_OK) {
        char buffer[1 << 16];
        int read = 0;
        // A negative return ends the loop just as the end of the data does, keeping whatever was
        // read before it.
        while ((read = unzReadCurrentFile(zip, buffer, sizeof buffer)) > 0)
            data.append(buffer, read);
        unzCloseCurrentFile(zip);
    }
    unzClose(zip);
    return data;
}
