#pragma once

#include "schema/tschema.h"

#include <QList>
#include <QString>
#include <QVariant>

// Reads an old Access database file with mdbtools (mdb-tables, mdb-schema, mdb-export): every
// table with its columns and rows. The file is only read, so the database password it carries
// does not matter. Texts of Jet 3 files are decoded with `jet3Charset` (old files of this
// system were written in CP936); Jet 4 files carry Unicode.
class TMdbReader
{
public:
    struct TTable
    {
        QString Name;
        // Column names with their kinds (Integer, Float, Text, LongText, DateTime, Boolean, Binary).
        QList<QPair<QString, TSchema::TKind>> Columns;
        // Values in column order: NULL, numbers, texts, date-times, booleans, bytes.
        QList<QVariantList> Rows;
    };

    // Raises EError when mdbtools is missing or cannot read the file.
    static QList<TTable> Read(const QString &file, const QString &jet3Charset = QStringLiteral("CP936"));

    // The records of mdb-export's comma-separated output: a field is quoted with '"' (a quote
    // inside written twice, line breaks kept), and an unquoted empty field is NULL.
    static QList<QVariantList> ParseCsv(const QByteArray &csv);
};
