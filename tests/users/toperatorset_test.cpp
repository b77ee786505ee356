/*
 * Checks TOperator and TOperatorSet against a fresh operator table: loading by login name, adding,
 * updating and deleting through the set, refused writes, rollback, and password changes. Each
 * write is checked in two places, the stored row read directly through the fixture helpers and the
 * set's loaded rows, so the two are shown to stay in step. Passwords the fixture inserts as clear
 * text stand for older rows; passwords written through the set or through ChangePassword must come
 * back as hashes.
 */
#include "core/edatabaseerror.h"
#include "core/eerror.h"
#include "core/tglobals.h"
#include "core/ttransaction.h"
#include "tusersdbtest.h"
#include "users/toperatorset.h"
#include "users/tpasswordhash.h"

#include <gtest/gtest.h>

namespace {

class TOperatorSetTest : public TUsersDbTest
{
};

TEST_P(TOperatorSetTest, LoadingMatchesTheNameAsTheDatabaseComparesTextAndHoldsItAsStored)
{
    InsertOperator("Wang", "pw", ",1,,11,");
    TOperator op;
    // Typed as wANG: the match follows the database's text comparison, while LoginId keeps the
    // stored spelling Wang.
    op.LoadByLoginId("wANG");
    EXPECT_EQ(op.LoginId, "Wang");
    EXPECT_EQ(op.Rights, ",1,,11,");
    // A clear-text stored password still verifies.
    EXPECT_TRUE(op.CheckPassword("pw"));

    op.LoadByLoginId("li");
    EXPECT_TRUE(op.LoginId.isEmpty() && op.Password.isEmpty() && op.Rights.isEmpty()) << "no row empties the object";
    // An emptied object refuses even the empty password, so an unknown name cannot get in with an
    // empty box.
    EXPECT_FALSE(op.CheckPassword(""));
    EXPECT_FALSE(SharedRecordSet->Active()) << "the shared set is left closed for the next caller";
}

TEST_P(TOperatorSetTest, SetHoldsEveryOperatorButSaAndMirrorsItsWritesWithHashedPasswords)
{
    InsertOperator("wang", "old");
    TOperatorSet set;
    // sa is excluded from the set.
    EXPECT_EQ(set.LoginIds(), QStringList{"wang"});
    EXPECT_EQ(set.UserIdField()->DisplayLabel(), "登陆名");
    EXPECT_EQ(set.RightsField()->DisplayLabel(), "权限");

    // After the name, the arguments are password, rights, note, contact and name, as the checks
    // below pair them.
    set.AddOperator("li", "秘密", ",1,", "备注", "138", "李四");
    EXPECT_EQ(set.LoginIds(), (QStringList{"wang", "li"}));
    const QString stored = StoredPassword("li");
    // The stored text is a hash, so the clear password never reached the table.
    EXPECT_TRUE(TPasswordHash::IsHash(stored)) << stored.toStdString();
    EXPECT_TRUE(TPasswordHash::Verify(stored, "秘密"));
    ASSERT_TRUE(set.Locate("LoginId", "li"));
    EXPECT_EQ(set.PasswdField()->AsString(), stored);
    EXPECT_EQ(set.NameField()->AsString(), "李四");
    EXPECT_EQ(set.ContactField()->AsString(), "138");
    EXPECT_EQ(set.NoteField()->AsString(), "备注");
    TOperator li;
    li.LoadByLoginId("li");
    EXPECT_EQ(li.Name, "李四");
    EXPECT_EQ(li.Rights, ",1,");

    // No new password keeps the stored one; the other values change in both places.
    set.UpdateOperator("li", std::nullopt, "", "新备注", "139", "李四四");
    // nullopt leaves the password alone, while the empty rights text does clear the rights.
    EXPECT_EQ(StoredPassword("li"), stored);
    ASSERT_TRUE(set.Locate("LoginId", "li"));
    EXPECT_EQ(set.PasswdField()->AsString(), stored);
    EXPECT_EQ(set.RightsField()->AsString(), "");
    EXPECT_EQ(set.NameField()->AsString(), "李四四");
    li.LoadByLoginId("li");
    EXPECT_EQ(li.Contact, "139");
    EXPECT_EQ(li.Note, "新备注");
    EXPECT_TRUE(li.Rights.isEmpty());

    // A null QString is a value, not nullopt: it stores the hash of the empty text, so "" verifies
    // and the old password fails.
    set.UpdateOperator("li", QString(), ",2,", "", "", "");
    li.LoadByLoginId("li");
    EXPECT_TRUE(TPasswordHash::IsHash(li.Password)) << "an empty new password is a password too";
    EXPECT_TRUE(li.CheckPassword(""));
    EXPECT_FALSE(li.CheckPassword("秘密"));

    set.DeleteOperator("li");
    EXPECT_EQ(set.LoginIds(), QStringList{"wang"});
    EXPECT_TRUE(StoredPassword("li").isNull());
    // sa and wang remain.
    EXPECT_EQ(OperatorCount(), 2);
}

TEST_P(TOperatorSetTest, RefusedWritesChangeNeitherTheTableNorTheLoadedRows)
{
    InsertOperator("wang", "old");
    TOperatorSet set;
    // A duplicate that differs only in case throws, and neither the set's rows nor the count (sa
    // and wang) change.
    EXPECT_THROW(set.AddOperator("WANG", "x", "", "", "", ""), EDatabaseError)
        << "login names are unique without regard to letter case";
    EXPECT_EQ(set.LoginIds(), QStringList{"wang"});
    EXPECT_EQ(OperatorCount(), 2);

    // Deleted by another workstation after the list was read.
    Db().Execute("delete from operator where LoginId='wang'");
    try {
        // Updating a row that is gone must throw rather than pass as saved; the set's cached row
        // keeps the old password and the empty name.
        set.UpdateOperator("wang", QString("new"), ",1,", "", "", "王");
        ADD_FAILURE() << "an update of no row passed for saved";
    } catch (const EError &error) {
        EXPECT_EQ(error.Message(), "操作员 wang 已不存在,修改没有保存.");
    }
    ASSERT_TRUE(set.Locate("LoginId", "wang"));
    EXPECT_EQ(set.PasswdField()->AsString(), "old");
    EXPECT_TRUE(set.NameField()->AsString().isEmpty());
}

TEST_P(TOperatorSetTest, ARollbackAroundTheWritesTakesThemOutOfTheLoadedRowsToo)
{
    InsertOperator("wang", "pw", ",1,");
    InsertOperator("zhao", "pw");
    TOperatorSet set;
    ASSERT_TRUE(set.Locate("LoginId", "zhao"));
    {
        // Never committed: leaving the scope rolls back, and the set's loaded rows must drop the
        // add, the update and the delete as well.
        TTransaction transaction(*Database);
        set.AddOperator("li", "秘密", ",1,", "", "", "李四");
        set.UpdateOperator("wang", std::nullopt, ",9,", "", "", "王五");
        set.DeleteOperator("zhao");
        // Inside the transaction the set already shows li and no zhao.
        EXPECT_EQ(set.LoginIds(), (QStringList{"wang", "li"}));
    }
    EXPECT_EQ(set.LoginIds(), (QStringList{"wang", "zhao"}));
    ASSERT_TRUE(set.Locate("LoginId", "wang"));
    EXPECT_EQ(set.RightsField()->AsString(), ",1,");
    EXPECT_TRUE(set.NameField()->AsString().isEmpty());
    // sa, wang and zhao.
    EXPECT_EQ(OperatorCount(), 3);
}

TEST_P(TOperatorSetTest, PasswordChangeChecksTheCurrentPasswordAndStoresAHash)
{
    InsertOperator("wang", "old");
    Current.LoadByLoginId("wang");

    // OLD does not match old, and neither the table nor Current changes.
    EXPECT_FALSE(Current.ChangePassword("OLD", "new"));
    EXPECT_EQ(Prompter.LastInfo(), "当前密码验证失败,请确认并重新输入.");
    EXPECT_EQ(StoredPassword("wang"), "old");
    EXPECT_EQ(Current.Password, "old");

    ASSERT_TRUE(Current.ChangePassword("old", "new"));
    EXPECT_EQ(Prompter.LastInfo(), "密码更改成功! 下次登陆时请使用新密码.");
    EXPECT_EQ(Current.Password, StoredPassword("wang"));
    // Success replaces the clear text with a hash, both in the table and in Current.
    EXPECT_TRUE(TPasswordHash::IsHash(Current.Password));
    EXPECT_TRUE(Current.CheckPassword("new"));

    // Checked against the hash now; the same password again is still a change.
    Prompter.Infos.clear();
    EXPECT_TRUE(Current.ChangePassword("new", "new"));
    EXPECT_EQ(Prompter.Infos, QStringList{"密码更改成功! 下次登陆时请使用新密码."});
    EXPECT_TRUE(Current.CheckPassword("new"));

    EXPECT_TRUE(Current.ChangePassword("new", ""));
    TOperator reread;
    reread.LoadByLoginId("wang");
    EXPECT_TRUE(reread.CheckPassword(""));

    Db().Execute("delete from operator where LoginId='wang'");
    const QString before = Current.Password;
    // The current password "" matches the stored hash of the empty text, so the refusal comes only
    // from the missing row; Current keeps its hash.
    EXPECT_FALSE(Current.ChangePassword("", "x"));
    EXPECT_EQ(Prompter.LastInfo(), "操作员 wang 已不存在,密码没有保存.");
    EXPECT_EQ(Current.Password, before);
}

LANHE_DB_TEST_SUITE(TOperatorSetTest);

} // namespace
