#pragma once

#include "core/tqueryset.h"

#include <QList>
#include <QPair>

// The upgrade scripts of the `upgrade` table, edited in memory and written by Save in one
// transaction. DeleId tells the rows apart: a stored row has its key, a row added since the
// load 1, a row deleted since then 0 (hidden by the filter "DeleId > 0" until a save deletes it).
class TUpgradeSet : public TQuerySet
{
    Q_OBJECT

public:
    explicit TUpgradeSet(QObject *parent = nullptr);

    // Loads every script.
    void OpenAll();
    // A new row with the label and an empty script, made the current row.
    void AddVersion(const QString &version);
    // Changes the label of the current row.
    void RenameVersion(const QString &version);
    // Writes the script into the current row.
    void SetScript(const QString &script);
    // Hides the current row until the next save deletes it; nothing on an empty set.
    void MarkDeleted();
    // Deletes, inserts and updates every changed row, all or nothing. A row that cannot be
    // written is shown by its label and answered false, with the rows in memory as they were.
    bool Save();

    TField *DeleIdFld() const { return m_deleId; }
    TField *IdFld() const { return m_id; }
    TField *VersionFld() const { return m_version; }
    TField *SqlTextFld() const { return m_sqlText; }

private:
    using TNewKeys = QList<QPair<TBookmark, int>>;

    TNewKeys WriteRows();
    // After the commit: new rows take their keys and deleted ones leave memory, so that a later
    // save writes nothing twice.
    void FollowCommit(const TNewKeys &newKeys);

    TField *m_deleId;
    TField *m_id;
    TField *m_version;
    TField *m_sqlText;
};
