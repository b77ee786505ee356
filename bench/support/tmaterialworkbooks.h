#pragma once

#include "core/tworkbook.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

// A sheet of 10,000 materials by 15 columns, the size of a new factory's list, and the same
// sheet written as each kind of file the import takes, in a folder of its own for the run.
class TMaterialWorkbooks
{
public:
    static constexpr int Rows = 10000;
    static constexpr int Columns = 15;

    // The material titles (the default captions), and each row: texts where the material list
    // has texts, numbers where it has numbers, and the class code as text.
    static const QStringList &Titles();
    static QVariant Cell(int row, int column);
    // The whole sheet as a reader gives it.
    static TSheetTable Sheet();

    // "materials.xls", "materials.xlsx" or "materials.csv", written on first use; the .xls is
    // missing when Python's xlwt is not installed.
    static QString Path(const char *name);

private:
    TMaterialWorkbooks();
    static const TMaterialWorkbooks &Files();
    void WriteXlsx() const;
    void WriteCsv() const;
    void WriteXls() const;
    QString FilePath(const char *name) const { return m_folder.filePath(QString::fromLatin1(name)); }

    QTemporaryDir m_folder;
};
