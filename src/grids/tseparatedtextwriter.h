#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

class TExportTable;

// Writes a table as separated text: a line of captions, then one line per row, every value
// followed by the separator (so each line ends with one), in the Chinese (GBK) code page with
// CR LF line ends. A value holding the separator, a double quote or a line break is put in
// double quotes with its quotes doubled, so that readers of comma- and tab-separated files
// take it as one field; other values are written as they are. A character GBK has no code for
// is written in its GB18030 form.
class TSeparatedTextWriter
{
public:
    // Raises EError when the file cannot be written; an existing file is then left as it was.
    static void Write(const QString &path, const TExportTable &table, QChar separator);
    // One line of such a file without its line end, for text that goes elsewhere than a file.
    static QString Line(const QStringList &values, QChar separator);
};
