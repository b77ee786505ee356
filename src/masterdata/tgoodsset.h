#pragma once

#include "core/tqueryset.h"
#include "grids/tbatchupdate.h"
#include "masterdata/tgoodsfilter.h"

#include <QList>
#include <QStringList>

// The master rows of goods: materials and products share their shape (class, lookup code,
// code, name, five free texts, free numbers, note) and the way they are read, written,
// deleted and filtered. A subclass names its table, the captions and its numeric columns.
//
// Writes follow the rules of every writer: values are converted and checked before the first
// statement, the statement runs in one transaction (joining one already open) with the new
// identifier allocated inside it, a write that changes no row is a failure, and the rows in
// memory take the new identifier only once the transaction has been committed.
class TGoodsSet : public TQuerySet
{
    Q_OBJECT

public:
    // A numeric column; a whole number is stored rounded to the nearest integer, halves to the
    // even neighbour.
    struct TNumberColumn
    {
        QString Name;
        QString Caption;
        bool WholeNumber = false;
        bool Visible = true;
    };

    struct TShape
    {
        QString Table;
        TGoodsFilter::TLabels Labels;
        QList<TNumberColumn> Numbers;
        QString NotesCaption;
    };

    // "该记录已被其他用户删除,不能保存.": an update found no row to change.
    static const QString DeletedElsewhereMessage;

    TField *IdFld() const { return m_id; }
    TField *ClassIdFld() const { return m_classId; }
    TField *CodeFld() const { return m_code; }
    TField *NameFld() const { return m_name; }
    TField *LookIdFld() const { return m_lookId; }
    TField *S1Fld() const { return m_s[0]; }
    TField *S2Fld() const { return m_s[1]; }
    TField *S3Fld() const { return m_s[2]; }
    TField *S4Fld() const { return m_s[3]; }
    TField *S5Fld() const { return m_s[4]; }
    TField *NotesFld() const { return m_notes; }
    const QString &Table() const { return m_table; }

    TGoodsFilter &Filters() const { return *m_filters; }

    // Every row, in identifier order (an engine otherwise returns updated rows elsewhere).
    void Open();
    void OpenById(int id);

    // Stores the current row: an insert when its Id is 0, otherwise an update of that Id. The
    // row may still be in edit or insert state; it is posted once stored. True when exactly one
    // row was written. An update that changes no row (the row was deleted by another
    // workstation) shows DeletedElsewhereMessage, cancels the pending edit and answers false.
    // A value that cannot be stored (not a finite number, a whole number out of range) raises
    // EConvertError before anything is written; database errors propagate. `newId`, when given,
    // is the Id an insert takes: one the caller allocated with NextId in its open transaction and
    // counts up from for several rows.
    bool SaveCurrent(int newId = 0);

    // Deletes the current row in the database and, when exactly that row went, from the loaded
    // rows. A row other rows still refer to is refused with the integrity message; nothing
    // further propagates.
    void DeleteCurrent() override;

    // On: filters the loaded rows by the criteria in Filters, even when they are empty (then
    // every row shows and Filtered reads true). Off: stops filtering, the criteria kept.
    void SetFiltered(bool filtered);

    // The text columns the keyword searches of the goods look in, in order.
    static const QStringList &KeywordColumns();

    // The batch update of the goods grid: the edit right first; the identifier and read-only
    // figures are never set this way; every row is stored, or none, and a row deleted elsewhere
    // fails them all.
    TBatchProc BatchProc();
    // The right that editing a row needs.
    virtual int EditRight() const = 0;

protected:
    TGoodsSet(const TShape &shape, QObject *parent);

    // Deletes the stored row of the identifier and what belongs to it only; answers the rows of
    // the goods table removed. Runs inside DeleteCurrent's transaction.
    virtual int DeleteStored(int id);

private:
    struct TWrite
    {
        QString Sql;
        TDBParameters Params;
    };
    TWrite CheckedValues() const;
    void TakeNewId(TBookmark row, int id);

    QString m_table;
    QString m_insertSql;
    QString m_updateSql;
    QList<TNumberColumn> m_numbers;
    TField *m_id;
    TField *m_classId;
    TField *m_code;
    TField *m_name;
    TField *m_lookId;
    TField *m_s[5];
    QList<TField *> m_numberFields;
    TField *m_notes;
    TGoodsFilter *m_filters;
};
