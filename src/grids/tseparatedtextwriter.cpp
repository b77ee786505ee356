/*
 * Writes an export table as separated text through TGbkFile, using GB18030 codes for characters
 * GBK lacks. The caption line comes first, then one line per row.
 */
#include "grids/tseparatedtextwriter.h"

#include "grids/texporttable.h"
#include "grids/tgbkfile.h"

namespace {

void AppendField(QString &line, const QString &value, QChar separator)
{
    // Quoted when the value holds the separator, a quote or a line break, with inner quotes
    // doubled: 5" with a comma separator stays 5", while 5",x becomes "5"",x".
    const bool quoted = value.contains(separator) || value.contains(QLatin1Char('"'))
                        || value.contains(QLatin1Char('\n')) || value.contains(QLatin1Char('\r'));
    if (quoted) {
        line += QLatin1Char('"');
        line += QString(value).replace(QLatin1Char('"'), QLatin1String("\"\""));
        line += QLatin1Char('"');
    } else {
        line += value;
    }
    // Every value, the last included, is followed by the separator, so each line ends with one.
    line += separator;
}

} // namespace

void TSeparatedTextWriter::Write(const QString &path, const TExportTable &table, QChar separator)
{
    TGbkFile file(path, TGbkFile::Gb18030);
    file.Open();
    auto writeLine = [&](const QStringList &values) { file.Line(Line(values, separator)); };
    writeLine(table.Captions());
    table.ForEachRow(writeLine);
    file.Commit();
}

QString TSeparatedTextWriter::Line(const QStringList &values, QChar separator)
{
    QString line;
    for (const QString &value : values)
        AppendField(line, value, separator);
    return line;
}
