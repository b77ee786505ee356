#pragma once

#include "core/tqueryset.h"

#include <QList>
#include <QPair>

// Rows edited in memory and written all at once by SaveRows, in one transaction. DeleId tells
// the rows apart: a stored row has its key, a row added since the load 1, a row removed since
// then 0 (hidden by the filter "DeleId > 0" until a save deletes it). New keys come from NextId
// inside the transaction and go into the rows only after the commit, so a failed save leaves
// the rows as they were and the retry inserts again.
class TDeleIdSet : public TQuerySet
{
    Q_OBJECT

public:
    TField *DeleIdFld() const { return m_deleId; }
    TField *IdFld() const { return m_id; }

    // Hides the current row until the next save deletes it; nothing on an empty set.
    void MarkDeleted();
    // Deletes, updates and inserts every changed row, all or nothing; every write must change
    // exactly one row. A failure is shown and answered false, with the rows in memory as they
    // were, so the operator can correct them and save again.
    bool SaveRows();

protected:
    // The new keys are taken from `table`; `idCaption` is the key column's caption.
    TDeleIdSet(const QString &table, const QString &idCaption, QObject *parent);

    // The statements of the current row, each answering the rows it changed.
    virtual int DeleteStored(int id) = 0;
    virtual int UpdateStored(int id) = 0;
    virtual int InsertNew(int id) = 0;
    // What a failed write says of the current row: a stored row changed or deleted elsewhere,
    // and a new row that was not stored.
    virtual QString ChangedMeanwhile() const = 0;
    virtual QString NotInserted() const = 0;

private:
    // A row inserted by a save and the key it was stored under.
    using TNewKeys = QList<QPair<TBookmark, int>>;

    TNewKeys WriteRows();
    // After the commit: new rows take their keys and removed ones leave memory, so that the rows
    // match what is stored and a later save writes nothing twice.
    void FollowCommit(const TNewKeys &newKeys);

    QString m_table;
    TField *m_deleId;
    TField *m_id;
};
