/*
 * Tests TQuerySet and TRecordSet against a live database through the TDbTest fixture, with each
 * test run as a parameterised suite. SetUp creates a Goods table holding three rows; row 2 is NULL
 * in every column except Id and Note. TGoodsQuery declares five of the six columns, so the tests
 * can show declared fields being bound by name. SharedRecordSet is used to show fields being
 * created per result column instead. The failure tests check that EAbort is thrown, that one
 * prompt shows the SQL followed by the provider's message, and that the set stays closed.
 */
#include "core/eabort.h"
#include "core/tdatabase.h"
#include "core/tglobals.h"
#include "core/tqueryset.h"
#include "core/trecordset.h"
#include "core/ttransaction.h"
#include "support/tdbtest.h"

namespace {

// A query set as the business objects declare them: mixed-case names, a subset of the columns.
class TGoodsQuery : public TQuerySet
{
public:
    TGoodsQuery()
    {
        // The returned field pointers are kept so the tests can read values without looking fields
        // up by name.
        IdFld = AddField(TFieldKind::Integer, "Id", -1, true, "Id");
        NameFld = AddField(TFieldKind::String, "Name", 50, true, QStringLiteral("品名"));
        QtyFld = AddField(TFieldKind::Float, "Qty", -1, true, QStringLiteral("数量"));
        BizDateFld = AddField(TFieldKind::DateTime, "BizDate", -1, true, QStringLiteral("日期"));
        ActiveFld = AddField(TFieldKind::Boolean, "IsActive", -1, true, QStringLiteral("有效"));
    }

    TField *IdFld;
    TField *NameFld;
    TField *QtyFld;
    TField *BizDateFld;
    TField *ActiveFld;
};

class TQuerySetTest : public TDbTest
{
protected:
    void SetUp() override
    {
        TDbTest::SetUp();
        // After a fatal failure or a skip in the base SetUp, no table or rows are created.
        if (HasFatalFailure() || IsSkipped())
            return;
        // IsActive is a real boolean on Postgres and an integer elsewhere, so AsBoolean is
        // exercised on both column types.
        Db().Execute(QStringLiteral("create table Goods (Id integer primary key, Name varchar(50), Qty float, "
                                    "BizDate timestamp, IsActive %1, [Note] varchar(50))")
                         .arg(IsPostgres() ? "boolean" : "integer"));
        const QString insert = "insert into Goods (Id, Name, Qty, BizDate, IsActive, [Note]) "
                               "values (:Id, :Name, :Qty, :BizDate, :IsActive, :Note)";
        Db().ExecSQL(insert, {{"Id", 1}, {"Name", QStringLiteral("螺丝")}, {"Qty", 1.5},
                              {"BizDate", QDateTime(QDate(2012, 1, 31), QTime(23, 59, 59))}, {"IsActive", true},
                              {"Note", "n1"}});
        // Row 2 binds typed null variants, so each column is NULL even though the value's type is
        // known.
        Db().ExecSQL(insert, {{"Id", 2}, {"Name", QVariant(QMetaType::fromType<QString>())},
                              {"Qty", QVariant(QMetaType::fromType<double>())},
                              {"BizDate", QVariant(QMetaType::fromType<QDateTime>())},
                              {"IsActive", QVariant(QMetaType::fromType<bool>())}, {"Note", "n2"}});
        // Row 3 binds a date with no time and a whole-number Qty; the tests read these back as
        // midnight and as a float.
        Db().ExecSQL(insert, {{"Id", 3}, {"Name", QStringLiteral("螺母")}, {"Qty", 3}, {"BizDate", QDate(2012, 2, 1)},
                              {"IsActive", false}, {"Note", "n3"}});
    }

    QString ErrorText(const QString &sql) const
    {
        // This is the expected start of the prompt after a failed open: a fixed heading, the SQL
        // as written, a blank line, then the heading for the provider's message. All breaks are CR
        // LF.
        return QStringLiteral("SQL语句错误,原文如下:\r\n") + sql + QStringLiteral("\r\n\r\n错误提示:\r\n");
    }
};

TEST_P(TQuerySetTest, OpenBindsDeclaredFieldsByNameAndReadsEveryKind)
{
    TGoodsQuery goods;
    // Open returns the row count; ids 1, 2 and 3 all satisfy Id>=1.
    EXPECT_EQ(goods.Open("select * from Goods where Id>=:Id order by Id", {{"Id", 1}}), 3);
    EXPECT_EQ(goods.FieldCount(), 5) << "columns without a declared field stay invisible";
    EXPECT_EQ(goods.FindField("Note"), nullptr);
    EXPECT_EQ(goods.IdFld->FieldName(), "Id") << "the declared spelling stays";
    EXPECT_EQ(goods.IdFld->DisplayWidth(), 75);

    EXPECT_EQ(goods.IdFld->AsInteger(), 1);
    EXPECT_EQ(goods.NameFld->AsString(), QStringLiteral("螺丝"));
    EXPECT_EQ(goods.QtyFld->AsFloat(), 1.5);
    EXPECT_EQ(goods.BizDateFld->AsDateTime(), QDateTime(QDate(2012, 1, 31), QTime(23, 59, 59)));
    EXPECT_TRUE(goods.ActiveFld->AsBoolean());

    goods.Next();
    EXPECT_TRUE(goods.NameFld->IsNull());
    // NULL values read as defaults: a NULL string as empty text, a NULL float as 0.0, a NULL
    // date-time as a null QDateTime, and a NULL boolean as false.
    EXPECT_EQ(goods.NameFld->AsString(), "");
    EXPECT_EQ(goods.QtyFld->AsFloat(), 0.0);
    EXPECT_TRUE(goods.BizDateFld->AsDateTime().isNull());
    EXPECT_FALSE(goods.ActiveFld->AsBoolean());
    // IsNull still separates the NULL boolean from a stored false, as row 3 shows next.
    EXPECT_TRUE(goods.ActiveFld->IsNull());

    goods.Next();
    EXPECT_EQ(goods.BizDateFld->AsDateTime(), QDateTime(QDate(2012, 2, 1), QTime(0, 0)));
    EXPECT_FALSE(goods.ActiveFld->AsBoolean());
    EXPECT_FALSE(goods.ActiveFld->IsNull());
}

// Rows are stored in blocks and repeated texts share one value: every row must still read back
// its own text across block edges, in runs of one text, between NULL and empty text.
TEST_P(TQuerySetTest, ManyRowsLoadEachTheirOwnTextAndNull)
{
    // Multiples of 7 are tested first, so 77 becomes NULL rather than empty text. Multiples of 5
    // get a text of their own. The rest share nine texts in runs of three ids: 36, 37 and 38 all
    // give 螺3 (36 / 3 % 9 = 3), and the same text returns at 64.
    const auto nameOf = [](int id) -> QVariant {
        if (id % 7 == 0)
            return QVariant(QMetaType::fromType<QString>());
        if (id % 11 == 0)
            return QString("");
        if (id % 5 == 0)
            return QStringLiteral("唯一%1").arg(id);
        // Runs of a few rows with the same text, coming back later.
        return QStringLiteral("螺%1").arg(id / 3 % 9);
    };
    constexpr int Count = 300;
    {
        // All 297 inserts go through one transaction, which is committed before it leaves scope.
        TTransaction transaction(Db());
        for (int id = 4; id <= Count; ++id)
            Db().ExecSQL("insert into Goods (Id, Name) values (:Id, :Name)", {{"Id", id}, {"Name", nameOf(id)}});
        transaction.Commit();
    }
    TGoodsQuery goods;
    // Id>=4 excludes the three SetUp rows, leaving ids 4 to 300, which is Count - 3 = 297 rows.
    ASSERT_EQ(goods.Open("select * from Goods where Id>=4 order by Id"), Count - 3);
    // Next runs in the loop increment, so each id is checked against the row at the same position.
    // The ASSERT stops at the first row that is out of step.
    for (int id = 4; id <= Count; ++id, goods.Next()) {
        ASSERT_EQ(goods.IdFld->AsInteger(), id);
        EXPECT_EQ(goods.NameFld->IsNull(), nameOf(id).isNull()) << id;
        EXPECT_EQ(goods.NameFld->AsString(), nameOf(id).toString()) << id;
        // Qty is never inserted, so it is NULL on every one of these rows.
        EXPECT_TRUE(goods.QtyFld->IsNull()) << id;
    }
}

TEST_P(TQuerySetTest, SetWithoutDeclaredFieldsGetsOneFieldPerColumnAtEveryOpen)
{
    // SharedRecordSet declares no fields, so each Open builds one field per result column. The
    // field count goes 1, 2, then 1 across the three opens.
    TRecordSet &shared = *SharedRecordSet;
    shared.Open("select max(Id) from Goods");
    ASSERT_EQ(shared.FieldCount(), 1);
    EXPECT_EQ(shared.Field(0)->AsInteger(), 3);
    shared.Open("select Id, Name as GoodsName from Goods where Id=:Id", {{"Id", 3}});
    ASSERT_EQ(shared.FieldCount(), 2);
    // The column was aliased GoodsName but is found by its lower-case spelling, so FieldByName
    // ignores case here.
    EXPECT_EQ(shared.FieldByName("goodsname")->AsString(), QStringLiteral("螺母"));
    EXPECT_EQ(shared.Field(0)->DisplayWidth(), 64);
    shared.Open("select max(Id) from Goods where Id>:Id", {{"Id", 10}});
    EXPECT_EQ(shared.RecordCount(), 1);
    EXPECT_TRUE(shared.Field(0)->IsNull());
    // max over no rows still yields one row, holding NULL, which AsInteger reads as 0.
    EXPECT_EQ(shared.Field(0)->AsInteger(), 0) << "an empty table's maximum reads as 0";
}

TEST_P(TQuerySetTest, FailedOpenShowsTheStatementAndTheProviderMessageThenAbandons)
{
    TGoodsQuery goods;
    // Opening successfully first shows that the failed open leaves the set closed even when it was
    // active.
    goods.Open("select * from Goods");
    const QString sql = "select * from NoSuchTable where Id=:Id";
    // Prompter is provided by the fixture and collects the single info message shown before
    // EAbort.
    EXPECT_THROW(goods.Open(sql, {{"Id", 1}}), EAbort);
    ASSERT_EQ(Prompter.Infos.size(), 1);
    EXPECT_TRUE(Prompter.LastInfo().startsWith(ErrorText(sql))) << Prompter.LastInfo().toStdString();
    EXPECT_GT(Prompter.LastInfo().size(), ErrorText(sql).size()) << "the provider's message follows";
    // Only the table name is looked for in the provider's text, and case is ignored.
    EXPECT_TRUE(Prompter.LastInfo().contains("NoSuchTable", Qt::CaseInsensitive)) << Prompter.LastInfo().toStdString();
    EXPECT_FALSE(goods.Active()) << "the set stays closed";
    EXPECT_EQ(goods.RecordCount(), 0);
}

TEST_P(TQuerySetTest, DeclaredFieldMissingFromTheResultFailsTheOpen)
{
    TGoodsQuery goods;
    const QString sql = "select Id, Name, Qty, BizDate from Goods";
    EXPECT_THROW(goods.Open(sql), EAbort);
    // The message is the SQL heading followed by a line naming the declared field the result
    // lacks; IsActive is the only one left out here.
    EXPECT_EQ(Prompter.LastInfo(), ErrorText(sql) + QStringLiteral("查询结果中没有字段 IsActive"));
    EXPECT_FALSE(goods.Active());
}

TEST_P(TQuerySetTest, RefreshAndLocateRereadsAndReturnsToTheSameKey)
{
    TGoodsQuery goods;
    // Excluding Id 2 and sorting descending gives the rows 3 then 1; Locate makes Id 1 current.
    goods.Open("select * from Goods where Id<>:Id order by Id desc", {{"Id", 2}});
    goods.Locate("Id", 1);
    Db().ExecSQL("update Goods set Name=:Name where Id=:Id", {{"Name", QStringLiteral("垫片")}, {"Id", 1}});
    Db().ExecSQL("insert into Goods (Id, Name) values (4, 'x')");
    // After the update and the insert, the reread rows are 4, 3 and 1; the set returns to Id 1 and
    // sees its new name.
    goods.RefreshAndLocate("Id");
    EXPECT_EQ(goods.RecordCount(), 3);
    EXPECT_EQ(goods.IdFld->AsInteger(), 1);
    EXPECT_EQ(goods.NameFld->AsString(), QStringLiteral("垫片"));

    Db().ExecSQL("delete from Goods where Id=1");
    goods.RefreshAndLocate("Id");
    // With Id 1 gone, the set stays on its first row, which is Id 4 in descending order.
    EXPECT_EQ(goods.IdFld->AsInteger(), 4) << "without the key, the first row";
    // Controls are enabled again once the refresh has finished.
    EXPECT_FALSE(goods.ControlsDisabled());

    Db().Execute("drop table Goods");
    EXPECT_THROW(goods.RefreshAndLocate("Id"), EAbort);
    EXPECT_FALSE(goods.ControlsDisabled()) << "controls come back also when reopening fails";
}

TEST_P(TQuerySetTest, LocalEditsNeverReachTheDatabase)
{
    TGoodsQuery goods;
    goods.Open("select * from Goods order by Id");
    // Edit, post, delete, append and cancel all act only on the rows loaded in memory.
    goods.Edit();
    goods.NameFld->SetAsString("local");
    goods.PostEdits();
    goods.Last();
    goods.DeleteCurrent();
    goods.Append();
    goods.IdFld->SetAsInteger(9);
    goods.CancelEdits();
    // Three rows, one deleted, and the appended row cancelled, leaves 2.
    EXPECT_EQ(goods.RecordCount(), 2);

    TRecordSet check;
    // A fresh TRecordSet rereads the table to confirm nothing was written to it.
    check.Open("select Name from Goods order by Id");
    // Row 2's NULL name becomes an empty piece between the two separators.
    EXPECT_EQ(check.JoinField(check.Field(0), "|"), QStringLiteral("螺丝||螺母"));
    // DeleteAll empties only the loaded rows; count(*) still finds 3 rows in the table.
    check.DeleteAll();
    EXPECT_EQ(check.RecordCount(), 0);
    check.Open("select count(*) from Goods");
    EXPECT_EQ(check.Field(0)->AsInteger(), 3);
}

LANHE_DB_TEST_SUITE(TQuerySetTest);

} // namespace
