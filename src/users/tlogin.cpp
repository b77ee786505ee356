#include "users/tlogin.h"

#include "core/eerror.h"
#include "core/tapppaths.h"
#include "core/tglobals.h"
#include "core/tinifile.h"
#include "users/tpasswordhash.h"

namespace {

const QString LoginSection = QStringLiteral("Login");
const QString LastLoginIdKey = QStringLiteral("LastLoginId");

} // namespace

QString TLogin::ReadLastLoginId()
{
    return TIniFile(TAppPaths::ConfigFile()).ReadString(LoginSection, LastLoginIdKey);
}

void TLogin::WriteLastLoginId(const QString &loginId)
{
    TIniFile ini(TAppPaths::ConfigFile());
    ini.WriteString(LoginSection, LastLoginIdKey, loginId);
    ini.UpdateFile();
}

bool TLogin::Check(const QString &loginId, const QString &password)
{
    m_operator.LoadByLoginId(loginId);
    if (!m_operator.CheckPassword(password))
        return false;
    if (!TPasswordHash::IsHash(m_operator.Password))
        m_operator.StorePassword(password);
    *CurrentOperator = m_operator;
    try {
        WriteLastLoginId(CurrentOperator->LoginId);
    } catch (const EError &) {
        // The remembered name only saves typing; a program folder that cannot be written (an
        // installation without write access) must not keep anybody from working.
    }
    return true;
}
