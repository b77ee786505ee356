/*
 * Tests `TLogin::Check` against the operator table. A successful login loads the operator into the
 * current user, keeps the stored spelling of the name and records it as LastLoginId in cfg.ini
 * under the test home. A refused login changes nothing and shows nothing. The tests also check the
 * password rules: a stored empty password, clear text that is hashed at the first login, and the
 * hash itself never counting as a password.
 */
#include "core/tinifile.h"
#include "tusersdbtest.h"
#include "users/tlogin.h"
#include "users/tpasswordhash.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

class TLoginTest : public TUsersDbTest
{
protected:
    QString CfgLastLoginId() const
    {
        // Reads LastLoginId from the Login section of cfg.ini, the same file
        // `TLogin::ReadLastLoginId` is expected to read.
        return TIniFile(Home.FilePath("cfg.ini")).ReadString("Login", "LastLoginId");
    }
};

TEST_P(TLoginTest, NameTypedInAnotherCaseLogsInAndIsRememberedAsStored)
{
    InsertOperator("Wang", TPasswordHash::Hash("pw"), ",15,");
    // cfg.ini already holds a db section, so the test can check that recording the login keeps the
    // rest of the file.
    Home.Write("cfg.ini", "[db]\r\nProviderIdx=1\r\n");
    TLogin login;
    // The name matches whatever its case, but the stored spelling "Wang" is what gets loaded and
    // remembered.
    ASSERT_TRUE(login.Check("wANG", "pw"));
    EXPECT_EQ(Current.LoginId, "Wang");
    EXPECT_EQ(Current.Rights, ",15,");
    EXPECT_EQ(CfgLastLoginId(), "Wang");
    EXPECT_EQ(TLogin::ReadLastLoginId(), "Wang");
    EXPECT_EQ(TIniFile(Home.FilePath("cfg.ini")).ReadString("db", "ProviderIdx"), "1") << "the rest of cfg.ini stays";
    EXPECT_TRUE(Prompter.Texts.isEmpty());
}

TEST_P(TLoginTest, WrongPasswordOrUnknownNameChangesNothing)
{
    InsertOperator("wang", TPasswordHash::Hash("pw"));
    InsertOperator("li", "");
    Current.LoginId = "before";
    TLogin login;
    struct TCase
    {
        const char *loginId;
        const char *password;
    };
    // The unknown names come after a known one, so nothing of the earlier attempt may linger.
    const TCase cases[] = {{"wang", "PW"}, {"wang", ""}, {"zhang", "pw"}, {"zhang", ""}, {"", ""}, {"li", "x"}};
    // None of these attempts may touch the current user, which stays "before".
    for (const TCase &c : cases) {
        EXPECT_FALSE(login.Check(c.loginId, c.password)) << c.loginId << "/" << c.password;
        EXPECT_EQ(Current.LoginId, "before");
    }
    // After only refusals, cfg.ini is never created.
    EXPECT_FALSE(QFile::exists(Home.FilePath("cfg.ini")));
    EXPECT_TRUE(TLogin::ReadLastLoginId().isEmpty());
    EXPECT_TRUE(Prompter.Texts.isEmpty()) << "refusals are silent";
}

TEST_P(TLoginTest, EmptyStoredPasswordLogsInWithAnEmptyPassword)
{
    TLogin login;
    // The test database's sa operator has an empty stored password, so only an empty password logs
    // it in.
    EXPECT_FALSE(login.Check("sa", "x"));
    ASSERT_TRUE(login.Check("sa", ""));
    EXPECT_TRUE(Current.IsSystemUser());
    EXPECT_EQ(TLogin::ReadLastLoginId(), "sa");
}

TEST_P(TLoginTest, ClearTextPasswordIsStoredAsAHashAtItsFirstLogin)
{
    InsertOperator("wang", "秘密");
    TLogin login;
    // "秘" is only part of the stored "秘密", and clear-text passwords must match exactly.
    EXPECT_FALSE(login.Check("wang", "秘"));
    EXPECT_EQ(StoredPassword("wang"), "秘密") << "a refused attempt rewrites nothing";

    ASSERT_TRUE(login.Check("wang", "秘密"));
    const QString stored = StoredPassword("wang");
    EXPECT_TRUE(TPasswordHash::IsHash(stored)) << stored.toStdString();
    EXPECT_TRUE(TPasswordHash::Verify(stored, "秘密"));
    EXPECT_EQ(Current.Password, stored);

    // Once the password is hashed, typing the hash string itself is refused.
    EXPECT_FALSE(login.Check("wang", stored)) << "the hash itself is no password";
    EXPECT_TRUE(login.Check("wang", "秘密"));
    EXPECT_EQ(StoredPassword("wang"), stored) << "a hash is not stored again";
}

LANHE_DB_TEST_SUITE(TLoginTest);

} // namespace
