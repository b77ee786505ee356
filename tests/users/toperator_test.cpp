/*
 * Tests the operator's rights and password checks. A rights string joins each code as ",code,",
 * and membership is a lookup of that exact form, so one code cannot match inside another. "sa"
 * passes every right check and alone counts as the system user. A refused `CheckRight` shows a
 * message naming the code and then either throws `EAbort` or returns false. `TPasswordHash` salts
 * each hash and still accepts clear-text stored passwords by exact comparison.
 */
#include "core/eabort.h"
#include "support/ttestprompter.h"
#include "users/toperator.h"
#include "users/tpasswordhash.h"
#include "users/trights.h"

#include <gtest/gtest.h>

namespace {

TEST(TOperatorRights, MembershipNeedsTheCommasOnBothSides)
{
    struct Case
    {
        const char *rights;
        int code;
        bool held;
    };
    // ",11," does not hold 1 and ",100001," does not hold 10001, because the code must sit between
    // two commas.
    const Case cases[] = {{",1,,11,", 1, true},   {",1,,11,", 11, true}, {",1,,11,", 10, false},
                          {",11,", 1, false},      {"", 1, false},        {",100001,", 100001, true},
                          {",100001,", 10001, false}};
    for (const Case &c : cases)
        EXPECT_EQ(TOperator::RightsHold(c.rights, c.code), c.held) << c.rights << " " << c.code;
}

TEST(TOperatorRights, RightsStringListsTheCodesInTheirOrderAndNothingForNoRights)
{
    // Each code becomes ",n," in the order given, so adjacent codes share no comma: ",1,,2,,15,".
    EXPECT_EQ(TOperator::JoinRights({1, 2, 15}), ",1,,2,,15,");
    EXPECT_EQ(TOperator::JoinRights({10007, 1}), ",10007,,1,");
    EXPECT_EQ(TOperator::JoinRights({}), "");
}

TEST(TOperatorRights, SaPassesEveryCheckButOnlySaIsTheSystemUser)
{
    TTestPrompter prompter;
    TOperator sa;
    sa.LoginId = "sa";
    QList<int> everyCode;
    for (const TRights::TRight &right : TRights::All())
        everyCode << right.Code;
    ASSERT_EQ(everyCode.size(), 24);
    // sa passes even codes that no listed right has, such as 0 and 424242.
    for (int code : everyCode + QList<int>{0, 10001, 424242})
        EXPECT_TRUE(sa.CheckRight(code)) << code;
    EXPECT_NO_THROW(sa.RequireSystemUser());
    EXPECT_TRUE(prompter.Infos.isEmpty());

    TOperator clerk;
    // "SA" holds every right through its rights string, but because the name must be exactly "sa"
    // it is not the system user.
    clerk.LoginId = "SA";
    clerk.Rights = TOperator::JoinRights(everyCode);
    for (int code : everyCode)
        EXPECT_TRUE(clerk.HasRight(code)) << code;
    EXPECT_THROW(clerk.RequireSystemUser(), EAbort);
    EXPECT_EQ(prompter.LastInfo(), QStringLiteral("只有系统用户(sa)才能执行此操作."));
    EXPECT_TRUE(prompter.Infos.size() == 1);
}

TEST(TOperatorRights, RefusedRightNamesTheCodeAndAbortsOrAnswersFalse)
{
    TTestPrompter prompter;
    TOperator clerk;
    clerk.LoginId = "wang";
    clerk.Rights = ",1,";
    // By default a refused right shows the message and throws `EAbort`, while passing false makes
    // it return false after the same message.
    EXPECT_THROW(clerk.CheckRight(12), EAbort);
    EXPECT_EQ(prompter.LastInfo(), QStringLiteral("对不起,您没有该功能的操作权限,请与管理员联系(12)."));
    EXPECT_FALSE(clerk.CheckRight(100001, false));
    EXPECT_EQ(prompter.LastInfo(), QStringLiteral("对不起,您没有该功能的操作权限,请与管理员联系(100001)."));
    EXPECT_FALSE(clerk.HasRight(10));
}

TEST(TPasswordHashTest, HashesVerifyAndClearTextStillMatchesExactly)
{
    const QString hash = TPasswordHash::Hash("秘密pw");
    EXPECT_TRUE(TPasswordHash::IsHash(hash));
    // Two hashes of the same text differ, yet both verify it.
    EXPECT_NE(hash, TPasswordHash::Hash("秘密pw")) << "every hash has its own salt";
    EXPECT_TRUE(TPasswordHash::Verify(hash, "秘密pw"));
    EXPECT_FALSE(TPasswordHash::Verify(hash, "秘密PW"));
    EXPECT_TRUE(TPasswordHash::Verify(TPasswordHash::Hash(""), ""));
    // A stored value that is not a hash is compared as clear text, exactly and with case counted.
    EXPECT_TRUE(TPasswordHash::Verify("plain", "plain"));
    EXPECT_FALSE(TPasswordHash::Verify("plain", "Plain"));
    EXPECT_TRUE(TPasswordHash::Verify("", ""));

    TOperator nobody;
    // A default operator fails even the empty password, which a stored empty password would
    // accept.
    EXPECT_FALSE(nobody.CheckPassword("")) << "no operator loaded never logs in";
}

} // namespace
