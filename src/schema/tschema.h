#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

// The one description of the stored data: every table, column, key, reference, index, view and
// starting row. The statements that create a database on each engine are generated from it
// (TSchemaDdl), and the checker compares a database against it, so nothing is kept twice.
class TSchema
{
public:
    enum class TKind { Integer, Float, Text, LongText, DateTime, Boolean, Binary };

    struct TColumn
    {
        QString Name;
        TKind Kind = TKind::Integer;
        // Characters a text holds; the database refuses longer texts on every engine.
        int Size = 0;
        bool Key = false;
        bool NotNull = false;
        // Compared without regard to letter case (login names).
        bool IgnoreCase = false;
    };

    // A reference the database enforces: the referenced row cannot be deleted while it is used.
    struct TReference
    {
        QString Column;
        QString Table;
        QString TargetColumn;
    };

    enum class TIndexKind {
        // equality and joins on integer columns
        Lookup,
        // class codes: digits matched as a prefix (ClassId like '01%')
        Prefix,
        // document numbers: matched by a letter prefix (Code like 'MI0912%') and by contained text
        Pattern,
        // document numbers keyed by their length first: the longest, then greatest number of a
        // month is one probe per length, never a sort of the month's numbers
        Numbering,
    };

    struct TIndex
    {
        // In key order. A lookup index may carry further columns after its key so that a grouped
        // sum reads the index alone, never the table's rows.
        QStringList Columns;
        TIndexKind Kind = TIndexKind::Lookup;

        // The name the index is created under on its table: ix_<table>_<columns>, lower case, with
        // _length after a numbering index's column.
        QString Name(const QString &table) const;
    };

    struct TTable
    {
        QString Name;
        QList<TColumn> Columns;
        QList<TReference> References;
        QList<TIndex> Indexes;
    };

    // Goods name their class by code, and a code naming no class is allowed (imports store codes
    // unchanged), so this is no foreign key: only deleting or renumbering a class still named by
    // goods is refused.
    struct TCodeGuard
    {
        QString Table;
        QString Column;
        QString UserTable;
        QString UserColumn;
        QString Message;
    };

    struct TView
    {
        QString Name;
        // The joined tables, with the aliases the column sources use.
        QString From;
        // Column name and its source expression, in the order the view answers them.
        QList<QPair<QString, QString>> Columns;

        QStringList ColumnNames() const;
    };

    struct TRow
    {
        QString Table;
        QList<QPair<QString, QVariant>> Values;
    };

    // The schema this version of the program creates.
    static const TSchema &Current();

    // The characters a text column of a table holds, for an input box bound to it; 0 for a
    // column without a limit (long texts, numbers) or one the schema does not know. Names
    // compare as SQL compares them, without regard to letter case.
    int TextSize(const QString &table, const QString &column) const;

    // Raised by one whenever a release changes the schema, so that an upgrade recognises the
    // databases an older release created.
    int Version = 0;
    // Where the version is recorded: one row, one integer column.
    QString VersionTable;
    QString VersionColumn;

    QList<TTable> Tables;
    QList<TCodeGuard> Guards;
    QList<TView> Views;
    QList<TRow> StartingRows;
};
