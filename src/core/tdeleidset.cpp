/*
 * Keeps rows edited in memory and writes them in one transaction. SaveRows turns the DeleId filter
 * off. WriteRows then issues one delete, update or insert per row through the subclass's
 * statements. FollowCommit, registered to run after the commit, gives inserted rows their keys and
 * drops removed rows from memory.
 */
#include "core/tdeleidset.h"

#include "core/eerror.h"
#include "core/tglobals.h"
#include "core/tnextid.h"
#include "core/tprompter.h"
#include "core/ttransaction.h"

#include <QScopeGuard>

TDeleIdSet::TDeleIdSet(const QString &table, const QString &idCaption, QObject *parent)
    : TQuerySet(parent),
      m_table(table),
      m_deleId(AddField(TFieldKind::Integer, QStringLiteral("DeleId"), 0, false, QString())),
      m_id(AddField(TFieldKind::Integer, QStringLiteral("Id"), 0, false, idCaption))
{
    SetFilter(QStringLiteral("DeleId > 0"));
    SetFiltered(true);
}

void TDeleIdSet::MarkDeleted()
{
    // Edit on an empty set would start a new row instead.
    if (IsEmpty())
        return;
    // Pending edits are posted first so that the row's own changes are kept before its DeleId
    // changes.
    PostEdits();
    Edit();
    m_deleId->SetAsInteger(0);
    Post();
}

bool TDeleIdSet::SaveRows()
{
    PostEdits();
    const TBookmark current = Bookmark();
    DisableControls();
    // Removed rows are written too, so the filter is off while the rows are visited.
    SetFiltered(false);
    // The guard restores the filter, the position and the controls on every exit, including an
    // exception other than EError.
    const auto restore = qScopeGuard([this, current] {
        SetFiltered(true);
        GotoBookmark(current);
        EnableControls();
    });
    try {
        TTransaction transaction(*Database);
        const TNewKeys newKeys = WriteRows();
        transaction.AfterCommit(this, [this, newKeys] { FollowCommit(newKeys); });
        transaction.Commit();
        return true;
    } catch (const EError &error) {
        ShowInfo(error.Message());
        return false;
    }
}

TDeleIdSet::TNewKeys TDeleIdSet::WriteRows()
{
    TNewKeys newKeys;
    int nextId = 0;
    for (First(); !Eof(); Next()) {
        const int id = m_id->AsInteger();
        if (m_deleId->AsInteger() == 0) {
            // Never stored, so there is nothing to delete.
            if (id != 0 && DeleteStored(id) != 1)
                throw EError(ChangedMeanwhile());
            continue;
        }
        // Every stored row still shown is updated, whether it changed or not.
        if (id != 0) {
            if (UpdateStored(id) != 1)
                throw EError(ChangedMeanwhile());
            continue;
        }
        // The table is locked by the first NextId until the commit, so the keys after it are free.
        nextId = nextId == 0 ? NextId(m_table) : nextId + 1;
        // When NextId answers 41, three new rows are inserted as 41, 42 and 43.
        if (InsertNew(nextId) != 1)
            throw EError(NotInserted());
        // The bookmark, not the key, identifies the row, since its key field stays 0 until
        // FollowCommit.
        newKeys << qMakePair(Bookmark(), nextId);
    }
    return newKeys;
}

void TDeleIdSet::FollowCommit(const TNewKeys &newKeys)
{
    const TBookmark current = Bookmark();
    const bool filtered = Filtered();
    DisableControls();
    SetFiltered(false);
    for (const auto &[row, id] : newKeys) {
        if (!GotoBookmark(row))
            continue;
        Edit();
        m_id->SetAsInteger(id);
        m_deleId->SetAsInteger(id);
        Post();
    }
    // Walking backward keeps the rows still to visit at their indexes while rows are deleted.
    for (int row = RecordCount() - 1; row >= 0; --row) {
        SetCurrentRow(row);
        if (m_deleId->AsInteger() == 0)
            Delete();
    }
    SetFiltered(filtered);
    GotoBookmark(current);
    EnableControls();
}
