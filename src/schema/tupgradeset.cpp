/*
 * Binds the upgrade table to an editable row set with a Version label of up to 50 characters and a
 * SqlText memo, keyed by Id. AddVersion, RenameVersion and SetScript change rows in memory only.
 * The overrides give the base class the parameter statement for a row's deletion, update or insert
 * by id. They also give it the message, naming the version, for a row that changed meanwhile or
 * was not inserted.
 */
#include "schema/tupgradeset.h"

#include "core/tdatabase.h"
#include "core/tglobals.h"

namespace {

const QString InsertRow = QStringLiteral("insert into upgrade( Id, Version, SqlText )values(:Id,:Version,:SqlText )");
const QString UpdateRow = QStringLiteral("update upgrade set Version=:Version, SqlText=:SqlText where Id=:Id");
const QString DeleteRow = QStringLiteral("delete from upgrade where Id=:Id");

} // namespace

TUpgradeSet::TUpgradeSet(QObject *parent)
    : TDeleIdSet(QStringLiteral("upgrade"), QString(), parent),
      m_version(AddField(TFieldKind::String, QStringLiteral("Version"), 50, true, QStringLiteral("版本"))),
      m_sqlText(AddField(TFieldKind::Memo, QStringLiteral("SqlText"), 0, true, QStringLiteral("SQL")))
{
}

void TUpgradeSet::OpenAll()
{
    // DeleId is selected as a copy of Id, and rows come in Id order.
    Open(QStringLiteral("select d.*, d.Id AS DeleId from upgrade d order by d.Id"));
}

void TUpgradeSet::AddVersion(const QString &version)
{
    // Pending edits of the current row are posted before the new row is appended.
    PostEdits();
    Append();
    DeleIdFld()->SetAsInteger(1);
    IdFld()->SetAsInteger(0);
    m_version->SetAsString(version);
    m_sqlText->SetAsString(QString());
    Post();
}

void TUpgradeSet::RenameVersion(const QString &version)
{
    // With no rows there is no current row to change, so nothing happens.
    if (IsEmpty())
        return;
    Edit();
    m_version->SetAsString(version);
    Post();
}

void TUpgradeSet::SetScript(const QString &script)
{
    // An unchanged script puts no edit on the row.
    if (IsEmpty() || m_sqlText->AsString() == script)
        return;
    Edit();
    m_sqlText->SetAsString(script);
    Post();
}

int TUpgradeSet::DeleteStored(int id)
{
    // Each statement takes its values as named parameters, the text fields read from the current
    // row.
    return Database->ExecSQL(DeleteRow, {{QStringLiteral("Id"), id}});
}

int TUpgradeSet::UpdateStored(int id)
{
    return Database->ExecSQL(UpdateRow, {{QStringLiteral("Version"), m_version->AsString()},
                                         {QStringLiteral("SqlText"), m_sqlText->AsString()},
                                         {QStringLiteral("Id"), id}});
}

int TUpgradeSet::InsertNew(int id)
{
    return Database->ExecSQL(InsertRow, {{QStringLiteral("Id"), id},
                                         {QStringLiteral("Version"), m_version->AsString()},
                                         {QStringLiteral("SqlText"), m_sqlText->AsString()}});
}

QString TUpgradeSet::ChangedMeanwhile() const
{
    return QStringLiteral("版本 %1 的升级脚本已被其他用户修改或删除, 全部没有保存.\r\n请关闭后重新打开再修改.")
        .arg(m_version->AsString());
}

QString TUpgradeSet::NotInserted() const
{
    return QStringLiteral("版本 %1 的升级脚本没有保存.").arg(m_version->AsString());
}
