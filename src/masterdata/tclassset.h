#pragma once

#include "core/tqueryset.h"

#include <QHash>
#include <QString>
#include <QVariant>

class TDatabase;

// All classes of one class table (materialclass, productclass) in code order. A class code has
// two characters per level and begins with its parent's code, so code order lists every class
// after its parent and each subtree before the next sibling.
//
// FatherIdx is the 1-based position, in the order of the last Open, of the nearest class among
// the loaded rows that is an ancestor of the row (its parent when the data is whole), 0 for the
// root. It is worked out in memory while the rows load, in one pass.
class TClassSet : public TQuerySet
{
    Q_OBJECT

public:
    // Children 00 .. 99 under one parent.
    static constexpr int MaxChildren = 100;

    // What adding a class came to: the new code, or the reason nothing was written.
    struct TAdded
    {
        QString Code;
        QString Refusal;
    };

    TField *CodeFld() const { return m_code; }
    TField *NameFld() const { return m_name; }
    TField *NoteFld() const { return m_note; }
    TField *FatherIdxFld() const { return m_fatherIdx; }
    const QString &Table() const { return m_table; }

    // The parent under which SaveClass creates the next class; empty for a top-level class.
    QString FatherCode;

    // Reads every class of the table, ordered by code (the text columns compare byte by byte
    // on every engine, so the order is the same everywhere).
    void Open();

    // Writes the current row when it is being inserted or edited; nothing otherwise.
    // A new row (empty Code) becomes a child of FatherCode: its code is worked out and the row
    // inserted in one transaction, and the code reaches the row, which is then posted, only once
    // that has been committed. An existing row gets its Name and Note written.
    // A refusal (blank or over-long name, a full level, a parent or class deleted elsewhere)
    // is shown with ShowInfo and abandons the command (EAbort); the row's pending change is
    // cancelled on every failure, database errors propagate.
    void SaveClass();

    // After ConfirmDelete naming the class, deletes the current class with its whole subtree in
    // one statement and removes their rows from memory; false when declined. A database error
    // (goods still filed under a class of the subtree) propagates and nothing is deleted.
    bool DeleteClass();

    // The write of a new class on a given connection, inside its open transaction: takes the
    // table's writer lock (the one NextId takes), checks that the parent still exists, works out
    // the next child code and inserts the row. Nothing is written when it answers a refusal.
    static TAdded AddClass(TDatabase &database, const QString &table, const QString &fatherCode,
                           const QString &name, const QVariant &note);
    // The code the next child of `fatherCode` gets: the greatest existing child's last two
    // digits plus one ("00" for the first); gaps are never reused. Empty when the level is full.
    // A greatest child whose last two characters are not digits raises EConvertError.
    static QString NextChildCode(TDatabase &database, const QString &table, const QString &fatherCode);
    // Why a class name cannot be stored, or empty text when it can.
    static QString NameRefusal(const QString &table, const QString &name);

protected:
    TClassSet(const QString &table, QObject *parent);

    void CalcFields() override;

private:
    void Refuse(const QString &message);
    void InsertCurrent();
    void UpdateCurrent();
    // Removes the rows of `code` and its descendants from memory.
    void RemoveSubtree(const QString &code);

    QString m_table;
    TField *m_code;
    TField *m_name;
    TField *m_note;
    TField *m_fatherIdx;
    // Position of every loaded code in the order of the last Open; filled while the rows load.
    QHash<QString, int> m_positions;
    bool m_loading = false;
};
