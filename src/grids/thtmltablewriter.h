#pragma once

#include <QString>

class TExportTable;

// Writes a table as a web page: each tag on a line of its own, a header row of captions, one
// row per data row, in the Chinese (GBK) code page with CR LF line ends. Captions and values
// are escaped, so stored text never turns into markup; characters GBK has no code for are
// written as character references.
class THtmlTableWriter
{
public:
    // Raises EError when the file cannot be written; an existing file is then left as it was.
    static void Write(const QString &path, const TExportTable &table);
};
