/*
 * Loads every operator but "sa" into a record set at construction. AddOperator, UpdateOperator and
 * DeleteOperator each write the database first and then mirror the change into the loaded rows. A
 * rollback of that write's transaction rereads the rows instead. The mirroring needs Append or
 * Edit before PostValues, which posts the shared columns, and AddOperator sets LoginId itself.
 */
#include "users/toperatorset.h"

#include "core/eerror.h"
#include "core/tdatabase.h"
#include "core/tglobals.h"
#include "users/tpasswordhash.h"

TOperatorSet::TOperatorSet(QObject *parent)
    : TRecordSet(parent),
      m_userId(AddField(TFieldKind::String, QStringLiteral("LoginId"), 30, true, QStringLiteral("登陆名"))),
      m_passwd(AddField(TFieldKind::String, QStringLiteral("Password"), 255, true, QStringLiteral("密码"))),
      m_name(AddField(TFieldKind::String, QStringLiteral("Name"), 50, true, QStringLiteral("姓名"))),
      m_contact(AddField(TFieldKind::String, QStringLiteral("Contact"), 100, true, QStringLiteral("联系方式"))),
      m_note(AddField(TFieldKind::String, QStringLiteral("Note"), 100, true, QStringLiteral("备注"))),
      m_rights(AddField(TFieldKind::Memo, QStringLiteral("Rights"), 0, true, QStringLiteral("权限")))
{
    // "sa" never appears among the loaded rows, so LoginIds and Locate never see it.
    Open(QStringLiteral("select * from operator where LoginId<>'sa'"));
}

QStringList TOperatorSet::LoginIds() const
{
    QStringList names;
    names.reserve(RecordCount());
    for (int row = 0; row < RecordCount(); ++row)
        names << m_userId->ValueAt(row).toString();
    return names;
}

void TOperatorSet::AddOperator(const QString &loginId, const QString &password, const QString &rights,
                               const QString &note, const QString &contact, const QString &name)
{
    // The hash is computed once, so the database and the loaded row get the same text.
    const QString hash = TPasswordHash::Hash(password);
    Database->Execute(QStringLiteral("insert into operator(LoginId,[Password],Name,Contact,[Note],Rights)"
                                     "values(:LoginId,:Password,:Name,:Contact,:Note,:Rights)"),
                      {{QStringLiteral("LoginId"), loginId},
                       {QStringLiteral("Password"), hash},
                       {QStringLiteral("Name"), name},
                       {QStringLiteral("Contact"), contact},
                       {QStringLiteral("Note"), note},
                       {QStringLiteral("Rights"), rights}});
    // Execute throws on failure before this point, so nothing is mirrored and no rollback handler
    // is registered.
    FollowRollback();
    Append();
    // PostValues does not set LoginId, so the new row gets it here.
    m_userId->SetAsString(loginId);
    PostValues(hash, rights, note, contact, name);
}

void TOperatorSet::UpdateOperator(const QString &loginId, const std::optional<QString> &password,
                                  const QString &rights, const QString &note, const QString &contact,
                                  const QString &name)
{
    TDBParameters params = {{QStringLiteral("Name"), name},
                            {QStringLiteral("Contact"), contact},
                            {QStringLiteral("Note"), note},
                            {QStringLiteral("Rights"), rights},
                            {QStringLiteral("LoginId"), loginId}};
    // This stays empty without a new password, so PostValues leaves the loaded password as it is.
    std::optional<QString> hash;
    QString sql = QStringLiteral("update operator set Name=:Name,Contact=:Contact,[Note]=:Note,Rights=:Rights "
                                 "where LoginId=:LoginId");
    if (password) {
        hash = TPasswordHash::Hash(*password);
        // The Password parameter is added only together with the statement that uses it, keeping
        // placeholders and parameters matched.
        params << TDBParameter{QStringLiteral("Password"), *hash};
        sql = QStringLiteral("update operator set [Password]=:Password,Name=:Name,Contact=:Contact,[Note]=:Note,"
                             "Rights=:Rights where LoginId=:LoginId");
    }
    // Deleted by another workstation meanwhile: saying nothing would pass the lost change off as
    // saved.
    if (Database->ExecSQL(sql, params) != 1)
        throw EError(QStringLiteral("操作员 %1 已不存在,修改没有保存.").arg(loginId));
    FollowRollback();
    // The change is stored even when the loaded rows lack this name, for instance one added
    // elsewhere after the set was opened; only the mirroring is skipped.
    if (!Locate(QStringLiteral("LoginId"), loginId))
        return;
    Edit();
    PostValues(hash, rights, note, contact, name);
}

void TOperatorSet::DeleteOperator(const QString &loginId)
{
    // The row count is not checked, so a name that is already gone gives no error, and Locate
    // below finds nothing.
    Database->Execute(QStringLiteral("delete from operator where LoginId=:LoginId"),
                      {{QStringLiteral("LoginId"), loginId}});
    FollowRollback();
    if (Locate(QStringLiteral("LoginId"), loginId))
        Delete();
}

void TOperatorSet::FollowRollback()
{
    // The loaded rows mirror each write at once; a rollback of the transaction the write ran in
    // (one the caller opened around it) takes the write back, and the rows are read again.
    Database->AfterRollback(this, [this] { RefreshAndLocate(QStringLiteral("LoginId")); });
}

void TOperatorSet::PostValues(const std::optional<QString> &hash, const QString &rights, const QString &note,
                              const QString &contact, const QString &name)
{
    if (hash)
        m_passwd->SetAsString(*hash);
    m_name->SetAsString(name);
    m_contact->SetAsString(contact);
    m_note->SetAsString(note);
    m_rights->SetAsString(rights);
    // Post ends the Append or Edit begun by the caller.
    Post();
}
