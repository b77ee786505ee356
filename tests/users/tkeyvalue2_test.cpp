/*
 * Tests `TKeyValue2`, a settings store over the keyvalue table where each key has one row with
 * integer, text, float and boolean columns. A read of a missing key inserts an all-null row, and
 * each setter rewrites all four columns. Each instance keeps the values it has read or written in
 * memory, so other writers show only after `Close`, and a rolled-back or failed batch is dropped
 * from memory as well as from the table. `Row` reads the table directly, so the tests can check it
 * apart from any instance's memory.
 */
#include "core/edatabaseerror.h"
#include "core/tdatabase.h"
#include "core/ttransaction.h"
#include "support/tsettingsdbtest.h"
#include "users/tkeyvalue2.h"

#include <QSqlQuery>

namespace {

class TKeyValue2Test : public TSettingsDbTest
{
protected:
    struct TRow
    {
        // Counts the matching rows so that a duplicate insert shows as more than 1; the value
        // fields hold the last row read.
        int count = 0;
        QVariant vint, vstr, vfloat, vbool;
    };

    TRow Row(int key)
    {
        // Null columns come back as null QVariants, which lets the tests tell NULL from 0 or an
        // empty string.
        QSqlQuery query = Db().Select("select Vint, Vstr, Vfloat, Vbool from keyvalue where KeyId=:KeyId", {{"KeyId", key}});
        TRow row;
        while (query.next()) {
            ++row.count;
            row.vint = query.value(0);
            row.vstr = query.value(1);
            row.vfloat = query.value(2);
            row.vbool = query.value(3);
        }
        return row;
    }

    void PutRow(int key, int vint, const QString &vstr, double vfloat, bool vbool)
    {
        Db().Execute("insert into keyvalue(KeyId, Vint, Vstr, Vfloat, Vbool) values (:KeyId, :Vint, :Vstr, :Vfloat, :Vbool)",
                     {{"KeyId", key}, {"Vint", vint}, {"Vstr", vstr}, {"Vfloat", vfloat}, {"Vbool", vbool}});
    }
};

TEST_P(TKeyValue2Test, DailyTipPromptWithoutItsRowCreatesAnEmptyRowAndReadsFalse)
{
    Db().Execute("delete from keyvalue where KeyId=1");
    TKeyValue2 settings;
    // With no row for key 1, the read inserts a row with all four columns null, and a null boolean
    // reads as false.
    EXPECT_FALSE(settings.DailyTipPrompt());
    const TRow row = Row(1);
    EXPECT_EQ(row.count, 1);
    EXPECT_TRUE(row.vint.isNull());
    EXPECT_TRUE(row.vstr.isNull());
    EXPECT_TRUE(row.vfloat.isNull());
    EXPECT_TRUE(row.vbool.isNull());
    // A second read finds the row instead of creating another.
    EXPECT_FALSE(settings.DailyTipPrompt());
    EXPECT_EQ(Row(1).count, 1);
    // Missing integer and text keys read as 0 and "", and each read inserts its row.
    EXPECT_EQ(settings.GetInt(777), 0);
    EXPECT_EQ(settings.GetStr(778), "");
    EXPECT_EQ(Row(777).count, 1);
    EXPECT_EQ(Row(778).count, 1);
    // None of these reads prompts the operator.
    EXPECT_TRUE(Prompter.Texts.isEmpty());
}

TEST_P(TKeyValue2Test, EverySetterWritesAllFourColumns)
{
    struct Case
    {
        const char *name;
        std::function<void(TKeyValue2 &)> set;
        int key;
        int vint;
        QString vstr;
        bool vbool;
    };
    const Case cases[] = {
        {"SetInt", [](TKeyValue2 &s) { s.SetInt(101, 3); }, 101, 3, "", true},
        {"SetStr", [](TKeyValue2 &s) { s.SetStr(1020, "颜色"); }, 1020, 0, "颜色", true},
        {"SetStr empty", [](TKeyValue2 &s) { s.SetStr(1021, QString()); }, 1021, 0, "", true},
        {"SetBool", [](TKeyValue2 &s) { s.SetBool(1, true); }, 1, 0, "", true},
        {"SetBool false", [](TKeyValue2 &s) { s.SetDailyTipPrompt(false); }, 1, 0, "", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Whatever the row held before is replaced in every column.
        Db().Execute("delete from keyvalue where KeyId=:KeyId", {{"KeyId", c.key}});
        // The row is filled with other values and the opposite boolean first, so any column the
        // setter leaves alone fails the check.
        PutRow(c.key, 42, "旧值", 2.5, !c.vbool);
        TKeyValue2 settings;
        c.set(settings);
        const TRow row = Row(c.key);
        ASSERT_EQ(row.count, 1);
        EXPECT_EQ(row.vint.toInt(), c.vint);
        EXPECT_FALSE(row.vstr.isNull());
        EXPECT_EQ(row.vstr.toString(), c.vstr);
        // No setter writes a float, yet each one overwrites the old 2.5 with 0.
        EXPECT_EQ(row.vfloat.toDouble(), 0.0);
        EXPECT_EQ(row.vbool.toBool(), c.vbool);
        // The instance that wrote sees the values without reading again; a new one reads them.
        EXPECT_EQ(settings.GetInt(c.key), c.vint);
        EXPECT_EQ(settings.GetStr(c.key), c.vstr);
        EXPECT_EQ(settings.GetBool(c.key), c.vbool);
        TKeyValue2 other;
        EXPECT_EQ(other.GetStr(c.key), c.vstr);
        EXPECT_EQ(other.GetBool(c.key), c.vbool);
    }
}

TEST_P(TKeyValue2Test, PublishedBooleansUseKeysZeroOneAndTwo)
{
    TKeyValue2 settings;
    settings.SetFeedbackPrompt(true);
    settings.SetDailyTipPrompt(false);
    settings.SetGetStartPrompt(true);
    EXPECT_TRUE(Row(0).vbool.toBool());
    EXPECT_FALSE(Row(1).vbool.toBool());
    EXPECT_TRUE(Row(2).vbool.toBool());
    TKeyValue2 other;
    EXPECT_TRUE(other.FeedbackPrompt());
    EXPECT_FALSE(other.DailyTipPrompt());
    EXPECT_TRUE(other.GetStartPrompt());
}

TEST_P(TKeyValue2Test, ARowGoneSinceItWasReadIsInsertedAgain)
{
    TKeyValue2 settings;
    settings.SetInt(102, 4);
    Db().Execute("delete from keyvalue where KeyId=102");
    // The instance still remembers key 102, but its write inserts the row again rather than
    // updating nothing, which leaves exactly one row holding 5.
    settings.SetInt(102, 5);
    const TRow row = Row(102);
    EXPECT_EQ(row.count, 1);
    EXPECT_EQ(row.vint.toInt(), 5);
    EXPECT_EQ(settings.GetInt(102), 5);
}

TEST_P(TKeyValue2Test, ARowAnotherInstanceCreatedAfterThisOneReadTheTableIsFound)
{
    TKeyValue2 settings;
    EXPECT_FALSE(settings.DailyTipPrompt());
    TKeyValue2 tips;
    tips.SetInt(555, 8);
    // `settings` still holds the table without key 555: its insert collides and it finds the row.
    EXPECT_EQ(settings.GetInt(555), 8);
    EXPECT_EQ(Row(555).count, 1);
    EXPECT_TRUE(Prompter.Texts.isEmpty());
}

TEST_P(TKeyValue2Test, ChangesThroughAnotherInstanceShowAfterReopening)
{
    TKeyValue2 settings;
    settings.SetStr(1003, "货号");
    TKeyValue2 other;
    other.SetStr(1003, "编号");
    // `settings` still answers from its own memory and does not see the other instance's write.
    EXPECT_EQ(settings.GetStr(1003), "货号");
    settings.Close();
    // After `Close`, the next read goes back to the table and finds the other instance's value.
    EXPECT_EQ(settings.GetStr(1003), "编号");
}

TEST_P(TKeyValue2Test, ValuesWrittenInATransactionThatRollsBackAreReadAgain)
{
    TKeyValue2 settings;
    settings.SetStr(1003, "货号");
    // Reading 1004 inserts its row now, so the later write to it is an update, which the SQLite
    // trigger below fires on.
    const QString spec = settings.GetStr(1004);
    {
        TTransaction transaction(Db());
        settings.SetStrs({{1003, "编号"}, {1004, "规格"}});
        EXPECT_EQ(settings.GetStr(1003), "编号");
    }
    EXPECT_EQ(settings.GetStr(1003), "货号");
    EXPECT_EQ(settings.GetStr(1004), spec);
    EXPECT_EQ(Row(1003).vstr.toString(), "货号");

    // One failing text keeps all of them out, in the table and in memory.
    Db().Execute(IsPostgres() ? "create function refuse_long() returns trigger language plpgsql as $$ begin "
                                "if length(new.Vstr) > 3 then raise exception 'too long'; end if; return new; end $$"
                              : "create trigger refuse_long before update on keyvalue when length(new.Vstr) > 3 "
                                "begin select raise(abort, 'too long'); end");
    if (IsPostgres())
        Db().Execute("create trigger refuse_long before insert or update on keyvalue for each row execute function refuse_long()");
    // "很长的规格" has five characters and is refused. 1003 came first in the batch, yet neither its
    // table row nor the instance's memory keeps "编号".
    EXPECT_THROW(settings.SetStrs({{1003, "编号"}, {1004, "很长的规格"}}), EDatabaseError);
    EXPECT_EQ(settings.GetStr(1003), "货号");
    EXPECT_EQ(Row(1003).vstr.toString(), "货号");
}

LANHE_DB_TEST_SUITE(TKeyValue2Test);

} // namespace
