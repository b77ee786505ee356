#include "users/tkeyvalue2.h"

#include "core/edatabaseerror.h"
#include "core/tdatabase.h"
#include "core/tglobals.h"
#include "core/ttransaction.h"

TKeyValue2::TKeyValue2(QObject *parent)
    : TRecordSet(parent),
      m_keyId(AddField(TFieldKind::Integer, QStringLiteral("KeyId"), 0, true, QString())),
      m_vint(AddField(TFieldKind::Integer, QStringLiteral("Vint"), 0, true, QString())),
      m_vstr(AddField(TFieldKind::Memo, QStringLiteral("Vstr"), 0, true, QString())),
      m_vfloat(AddField(TFieldKind::Float, QStringLiteral("Vfloat"), 0, true, QString())),
      m_vbool(AddField(TFieldKind::Boolean, QStringLiteral("Vbool"), 0, true, QString()))
{
}

bool TKeyValue2::OpenAndFind(int key)
{
    if (!Active())
        Open(QStringLiteral("select * from keyvalue"));
    return Locate(QStringLiteral("KeyId"), key);
}

void TKeyValue2::LocateKey(int key)
{
    if (OpenAndFind(key))
        return;
    Close();
    try {
        Database->Execute(QStringLiteral("insert into keyvalue(KeyId) values (:KeyId)"), {{QStringLiteral("KeyId"), key}});
        FollowRollback();
    } catch (const EDatabaseError &) {
        // Another instance or workstation may have created the row after this one read the
        // table; then it is there now.
        if (OpenAndFind(key))
            return;
        throw;
    }
    if (!OpenAndFind(key))
        throw EDatabaseError(QStringLiteral("keyvalue 中找不到刚写入的键 %1.").arg(key));
}

int TKeyValue2::GetInt(int key)
{
    LocateKey(key);
    return m_vint->AsInteger();
}

QString TKeyValue2::GetStr(int key)
{
    LocateKey(key);
    return m_vstr->AsString();
}

bool TKeyValue2::GetBool(int key)
{
    LocateKey(key);
    return m_vbool->AsBoolean();
}

void TKeyValue2::SetInt(int key, int value)
{
    LocateKey(key);
    StoreValues(key, QStringLiteral(""), value, 0, true);
}

void TKeyValue2::SetStr(int key, const QString &text)
{
    LocateKey(key);
    // A null text would be stored as NULL; the column is to hold the text, empty or not.
    StoreValues(key, text.isNull() ? QStringLiteral("") : text, 0, 0, true);
}

void TKeyValue2::SetBool(int key, bool value)
{
    LocateKey(key);
    StoreValues(key, QStringLiteral(""), 0, 0, value);
}

void TKeyValue2::SetStrs(const QList<QPair<int, QString>> &texts)
{
    TTransaction transaction(*Database);
    for (const auto &[key, text] : texts)
        SetStr(key, text);
    transaction.Commit();
}

void TKeyValue2::FollowRollback()
{
    // The rows in memory took what the write stored; when a rollback (also one of a transaction
    // around the caller's) takes it back, they are read again on the next access.
    Database->AfterRollback(this, [this] { Close(); });
}

void TKeyValue2::StoreValues(int key, const QString &vstr, int vint, double vfloat, bool vbool)
{
    const TDBParameters params = {{QStringLiteral("Vstr"), vstr},
                                  {QStringLiteral("Vint"), vint},
                                  {QStringLiteral("Vfloat"), vfloat},
                                  {QStringLiteral("Vbool"), vbool},
                                  {QStringLiteral("KeyId"), key}};
    int affected = Database->ExecSQL(
        QStringLiteral("update keyvalue set Vstr=:Vstr, Vint=:Vint, Vfloat=:Vfloat, Vbool=:Vbool where KeyId=:KeyId"),
        params);
    if (affected != 1)
        affected = Database->ExecSQL(QStringLiteral("insert into keyvalue(Vstr, Vint, Vfloat, Vbool, KeyId)values(:Vstr, "
                                                    ":Vint, :Vfloat, :Vbool, :KeyId)"),
                                     params);
    if (affected != 1)
        return;
    // Later reads through this instance see the stored values without reading again.
    FollowRollback();
    Edit();
    m_vstr->SetAsString(vstr);
    m_vint->SetAsInteger(vint);
    m_vfloat->SetAsFloat(vfloat);
    m_vbool->SetAsBoolean(vbool);
    Post();
}
