#include "schema/tupgradeset.h"

#include "core/eerror.h"
#include "core/tdatabase.h"
#include "core/tglobals.h"
#include "core/tnextid.h"
#include "core/tprompter.h"
#include "core/ttransaction.h"

#include <QScopeGuard>

namespace {

const QString InsertRow = QStringLiteral("insert into upgrade( Id, Version, SqlText )values(:Id,:Version,:SqlText )");
const QString UpdateRow = QStringLiteral("update upgrade set Version=:Version, SqlText=:SqlText where Id=:Id");
const QString DeleteRow = QStringLiteral("delete from upgrade where Id=:Id");

QString NotSaved(const QString &version)
{
    return QStringLiteral("版本 %1 的升级脚本已被其他用户修改或删除, 全部没有保存.\r\n请关闭后重新打开再修改.").arg(version);
}

} // namespace

TUpgradeSet::TUpgradeSet(QObject *parent)
    : TQuerySet(parent),
      m_deleId(AddField(TFieldKind::Integer, QStringLiteral("DeleId"), 0, false, QString())),
      m_id(AddField(TFieldKind::Integer, QStringLiteral("Id"), 0, false, QString())),
      m_version(AddField(TFieldKind::String, QStringLiteral("Version"), 50, true, QStringLiteral("版本"))),
      m_sqlText(AddField(TFieldKind::Memo, QStringLiteral("SqlText"), 0, true, QStringLiteral("SQL")))
{
    SetFilter(QStringLiteral("DeleId > 0"));
    SetFiltered(true);
}

void TUpgradeSet::OpenAll()
{
    Open(QStringLiteral("select d.*, d.Id AS DeleId from upgrade d order by d.Id"));
}

void TUpgradeSet::AddVersion(const QString &version)
{
    PostEdits();
    Append();
    m_deleId->SetAsInteger(1);
    m_id->SetAsInteger(0);
    m_version->SetAsString(version);
    m_sqlText->SetAsString(QString());
    Post();
}

void TUpgradeSet::RenameVersion(const QString &version)
{
    if (IsEmpty())
        return;
    Edit();
    m_version->SetAsString(version);
    Post();
}

void TUpgradeSet::SetScript(const QString &script)
{
    if (IsEmpty() || m_sqlText->AsString() == script)
        return;
    Edit();
    m_sqlText->SetAsString(script);
    Post();
}

void TUpgradeSet::MarkDeleted()
{
    // Edit on an empty set would start a new row instead.
    if (IsEmpty())
        return;
    PostEdits();
    Edit();
    m_deleId->SetAsInteger(0);
    Post();
}

bool TUpgradeSet::Save()
{
    PostEdits();
    const TBookmark current = Bookmark();
    DisableControls();
    // Deleted rows are written too, so the filter is off while the rows are visited.
    SetFiltered(false);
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

TUpgradeSet::TNewKeys TUpgradeSet::WriteRows()
{
    TNewKeys newKeys;
    int nextId = 0;
    for (First(); !Eof(); Next()) {
        const int id = m_id->AsInteger();
        if (m_deleId->AsInteger() == 0) {
            // Never stored, so there is nothing to delete.
            if (id != 0 && Database->ExecSQL(DeleteRow, {{QStringLiteral("Id"), id}}) != 1)
                throw EError(NotSaved(m_version->AsString()));
            continue;
        }
        TDBParameters values = {{QStringLiteral("Version"), m_version->AsString()},
                                {QStringLiteral("SqlText"), m_sqlText->AsString()}};
        if (id != 0) {
            values << TDBParameter{QStringLiteral("Id"), id};
            if (Database->ExecSQL(UpdateRow, values) != 1)
                throw EError(NotSaved(m_version->AsString()));
            continue;
        }
        // The table is locked by the first NextId until the commit, so the keys after it are free.
        nextId = nextId == 0 ? NextId(QStringLiteral("upgrade")) : nextId + 1;
        values << TDBParameter{QStringLiteral("Id"), nextId};
        if (Database->ExecSQL(InsertRow, values) != 1)
            throw EError(QStringLiteral("版本 %1 的升级脚本没有保存.").arg(m_version->AsString()));
        newKeys << qMakePair(Bookmark(), nextId);
    }
    return newKeys;
}

void TUpgradeSet::FollowCommit(const TNewKeys &newKeys)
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
    for (int row = RecordCount() - 1; row >= 0; --row) {
        SetCurrentRow(row);
        if (m_deleId->AsInteger() == 0)
            Delete();
    }
    SetFiltered(filtered);
    GotoBookmark(current);
    EnableControls();
}
