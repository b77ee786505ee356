/*
 * Runs the mdbtools command-line programs as child processes and turns their text output into
 * tables. mdb-tables lists the names, mdb-schema runs twice per table to get column spellings and
 * column types, and mdb-export gives the rows as CSV, which ParseCsv splits and Typed converts
 * column by column. Every run goes through Run, which sets the character-set environment and
 * raises EError when a tool is missing or fails. Reading stops at the first table whose schema or
 * rows do not line up.
 */
#include "schema/tmdbreader.h"

#include "core/eerror.h"

#include <QDateTime>
#include <QProcess>
#include <QRegularExpression>

namespace {

struct TRun
{
    QByteArray Output;
    QString Errors;
};

// Waits with no time limit; standard output is returned raw and standard error is kept as trimmed
// text for the error message.
TRun Run(const QString &tool, const QStringList &arguments, const QString &jet3Charset)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // MDB_JET3_CHARSET sets how Jet 3 texts are decoded and MDBICONV makes the tools write UTF-8,
    // which is why every output is read with fromUtf8.
    environment.insert(QStringLiteral("MDB_JET3_CHARSET"), jet3Charset);
    environment.insert(QStringLiteral("MDBICONV"), QStringLiteral("UTF-8"));
    process.setProcessEnvironment(environment);
    process.start(tool, arguments);
    if (!process.waitForStarted())
        throw EError(QStringLiteral("找不到 %1, 不能读取旧版 Access 数据库. 请安装 mdbtools.").arg(tool));
    process.waitForFinished(-1);
    TRun run{process.readAllStandardOutput(), QString::fromUtf8(process.readAllStandardError()).trimmed()};
    // A crash fails the run just as a non-zero exit code does.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw EError(QStringLiteral("读取旧版 Access 数据库失败:\r\n%1").arg(run.Errors));
    return run;
}

// The column lines of mdb-schema's CREATE TABLE: the name in the first pair of delimiters and
// the type after it.
QList<QPair<QString, QString>> SchemaColumns(const QByteArray &schema, QChar open, QChar close)
{
    QList<QPair<QString, QString>> columns;
    // Example with backticks: the line "  `Name` Text (50)," gives the name "Name" and the type
    // "TEXT", because the type capture stops at the first character that is not a letter or a
    // space.
    const QRegularExpression line(QStringLiteral("^\\s*\\%1(.+)\\%2\\s+([A-Za-z][A-Za-z ]*)").arg(open, close));
    for (const QString &text : QString::fromUtf8(schema).split(u'\n')) {
        const QRegularExpressionMatch match = line.match(text);
        if (match.hasMatch() && !text.trimmed().startsWith(QLatin1String("CREATE")))
            columns << qMakePair(match.captured(1), match.captured(2).trimmed().toUpper());
    }
    return columns;
}

// Kinds from the PostgreSQL flavour of the schema, which keeps Yes/No and memo apart.
TSchema::TKind KindOf(const QString &type)
{
    // The tests run in order on the upper-cased type, so "DOUBLE PRECISION" is Float, "TIMESTAMP
    // WITHOUT TIME ZONE" is DateTime and "VARCHAR" falls through to Text.
    if (type.startsWith(QLatin1String("BOOL")))
        return TSchema::TKind::Boolean;
    if (type.startsWith(QLatin1String("INT")) || type.startsWith(QLatin1String("SMALLINT")) || type.startsWith(QLatin1String("SERIAL"))
        || type.startsWith(QLatin1String("BIGINT")))
        return TSchema::TKind::Integer;
    if (type.startsWith(QLatin1String("NUMERIC")) || type.startsWith(QLatin1String("REAL")) || type.startsWith(QLatin1String("DOUBLE"))
        || type.startsWith(QLatin1String("FLOAT")) || type.startsWith(QLatin1String("MONEY")))
        return TSchema::TKind::Float;
    if (type.startsWith(QLatin1String("TIMESTAMP")) || type.startsWith(QLatin1String("DATE")))
        return TSchema::TKind::DateTime;
    if (type.startsWith(QLatin1String("BYTEA")))
        return TSchema::TKind::Binary;
    if (type.startsWith(QLatin1String("TEXT")))
        return TSchema::TKind::LongText;
    return TSchema::TKind::Text;
}

QVariant Typed(const QVariant &text, TSchema::TKind kind)
{
    // A NULL field from ParseCsv stays NULL whatever the column's kind.
    if (text.isNull())
        return text;
    const QString value = text.toString();
    switch (kind) {
    case TSchema::TKind::Integer:
        // Text that does not parse becomes 0, here and in the Float case.
        return value.toLongLong();
    case TSchema::TKind::Float:
        return value.toDouble();
    case TSchema::TKind::Boolean:
        // Any value other than "0" or "false" (in any letter case) is true, for example "1" or
        // "TRUE".
        return value != QLatin1String("0") && value.compare(QLatin1String("false"), Qt::CaseInsensitive) != 0;
    case TSchema::TKind::DateTime: {
        const QDateTime dateTime = QDateTime::fromString(value, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        // Access keeps days before 1900 that mdbtools cannot write ("1900-01-00"): no date.
        return dateTime.isValid() ? QVariant(dateTime) : QVariant();
    }
    case TSchema::TKind::Binary:
        // mdb-export runs with -b hex, so binary fields arrive as hex digits.
        return QByteArray::fromHex(value.toLatin1());
    default:
        return value;
    }
}

} // namespace

// Walks the text one character at a time with two flags: inQuotes while inside quotes, and quoted
// to remember that the current field was quoted, so "" gives an empty text while an absent field
// gives NULL. Example: a,"",,"x""y" gives a, an empty text, NULL and x"y.
QList<QVariantList> TMdbReader::ParseCsv(const QByteArray &csv)
{
    const QString text = QString::fromUtf8(csv);
    QList<QVariantList> records;
    QVariantList record;
    QString field;
    bool quoted = false;
    bool inQuotes = false;
    auto endField = [&] {
        record << (quoted || !field.isEmpty() ? QVariant(field) : QVariant());
        field.clear();
        quoted = false;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (inQuotes) {
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                field += u'"';
                ++i;
            } else if (c == u'"') {
                inQuotes = false;
            } else {
                field += c;
            }
        } else if (c == u'"') {
            inQuotes = true;
            quoted = true;
        } else if (c == u',') {
            endField();
        } else if (c == u'\n' || c == u'\r') {
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            endField();
            records << record;
            record.clear();
        } else {
            field += c;
        }
    }
    // Keeps a last record that has no line break after it; an empty final line adds no record.
    if (!field.isEmpty() || quoted || !record.isEmpty()) {
        endField();
        records << record;
    }
    return records;
}

QList<TMdbReader::TTable> TMdbReader::Read(const QString &file, const QString &jet3Charset)
{
    QList<TTable> tables;
    // With -1, mdb-tables prints one name per line.
    const QStringList names = QString::fromUtf8(Run(QStringLiteral("mdb-tables"), {QStringLiteral("-1"), file}, jet3Charset).Output)
                                  .split(u'\n', Qt::SkipEmptyParts);
    const QStringList schemaOptions = {QStringLiteral("--no-relations"), QStringLiteral("--no-indexes"),
                                       QStringLiteral("--no-default-values"), QStringLiteral("--no-not_empty"),
                                       QStringLiteral("--no-comments")};
    for (const QString &name : names) {
        // Names as the file spells them from the SQLite flavour; kinds from the PostgreSQL one,
        // which lists the same columns in the same order.
        const auto spelled = SchemaColumns(
            Run(QStringLiteral("mdb-schema"), schemaOptions + QStringList{QStringLiteral("-T"), name, file, QStringLiteral("sqlite")},
                jet3Charset)
                .Output,
            u'`', u'`');
        const auto typed = SchemaColumns(
            Run(QStringLiteral("mdb-schema"), schemaOptions + QStringList{QStringLiteral("-T"), name, file, QStringLiteral("postgres")},
                jet3Charset)
                .Output,
            u'"', u'"');
        // The two schema flavours are paired by position, so different column counts mean the
        // pairing cannot hold.
        if (spelled.size() != typed.size())
            throw EError(QStringLiteral("不能读取旧版 Access 数据库中表 %1 的结构.").arg(name));
        TTable table;
        table.Name = name;
        for (int i = 0; i < spelled.size(); ++i)
            table.Columns << qMakePair(spelled[i].first, KindOf(typed[i].second));
        QList<QVariantList> records = ParseCsv(
            Run(QStringLiteral("mdb-export"),
                {QStringLiteral("-T"), QStringLiteral("%Y-%m-%d %H:%M:%S"), QStringLiteral("-D"), QStringLiteral("%Y-%m-%d %H:%M:%S"),
                 QStringLiteral("-b"), QStringLiteral("hex"), file, name},
                jet3Charset)
                .Output);
        // The first CSV record is mdb-export's header line of column names.
        if (!records.isEmpty())
            records.removeFirst();
        for (const QVariantList &record : records) {
            // A row with the wrong number of fields stops the whole read rather than shifting
            // values into the wrong columns.
            if (record.size() != table.Columns.size())
                throw EError(QStringLiteral("不能读取旧版 Access 数据库中表 %1 的数据.").arg(name));
            QVariantList row;
            for (int i = 0; i < record.size(); ++i)
                row << Typed(record[i], table.Columns[i].second);
            table.Rows << row;
        }
        tables << table;
    }
    return tables;
}
