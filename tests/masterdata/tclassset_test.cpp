/*
 * Tests TClassSet through TMaterialclassSet and TProductclassSet. A class code is its father's
 * code followed by two digits, and the empty code is the root. Add mirrors how the tree adds a
 * class: it sets FatherCode, appends, names the class, calls SaveClass and reads the code back.
 * The tests cover how codes are chosen, FatherIdx, refused additions, transactions, renames,
 * subtree deletes, classes holding goods, and concurrent AddClass calls on separate connections.
 * StoredCodes reads the table while LoadedCodes reads the set, so table and memory are checked
 * separately.
 */
#include "core/eabort.h"
#include "core/econverterror.h"
#include "core/edatabaseerror.h"
#include "core/tdatabase.h"
#include "core/ttransaction.h"
#include "masterdata/tmaterialclassset.h"
#include "masterdata/tproductclassset.h"
#include "support/tworkstations.h"
#include "tclassdbtest.h"

#include <QSqlQuery>
#include <mutex>

namespace {

class TClassSetTest : public TClassDbTest
{
protected:
    static QStringList LoadedCodes(const TClassSet &set)
    {
        QStringList codes;
        for (int row = 0; row < set.RecordCount(); ++row)
            codes << set.CodeFld()->AsStringAt(row);
        return codes;
    }

    // Adds a class as the tree does; answers the code it got.
    static QString Add(TClassSet &set, const QString &father, const QString &name = QStringLiteral("新类"))
    {
        // FatherCode is set before Append, because SaveClass derives the new code from it.
        set.FatherCode = father;
        set.Append();
        set.NameFld()->SetAsString(name);
        set.SaveClass();
        return set.CodeFld()->AsString();
    }
};

TEST_P(TClassSetTest, ChildCodesFollowTheGreatestExistingChild)
{
    struct TCase
    {
        QStringList existing;
        QString deleted;
        QString father;
        QString expected;
    };
    // The new code is the greatest existing child plus one, or 00 for a father with no children.
    // Deleting 0101 while 0102 remains gives 0103. Deleting 0101 when it was the greatest gives
    // 0101 again. 010000 does not start with 0101, so it is not a child of 0101, and 0101 gets
    // 010100.
    const TCase cases[] = {
        {{}, "", "", "00"},
        {{"00"}, "", "", "01"},
        {{"00", "01"}, "", "01", "0100"},
        {{"01", "0100", "0101", "0102"}, "0101", "01", "0103"},
        {{"01", "0100", "0101"}, "0101", "01", "0101"},
        {{"01", "0100", "0198"}, "", "01", "0199"},
        {{"01", "010000", "0101"}, "", "0101", "010100"},
    };
    for (const TCase &c : cases) {
        Db().Execute("delete from materialclass");
        Insert(c.existing);
        TMaterialclassSet set;
        set.Open();
        if (!c.deleted.isEmpty()) {
            ASSERT_TRUE(set.Locate("Code", c.deleted));
            ASSERT_TRUE(set.DeleteClass());
        }
        EXPECT_EQ(Add(set, c.father), c.expected) << c.existing.join(',').toStdString();
        // A successful save leaves the set in Browse.
        EXPECT_EQ(set.State(), TDataSetState::Browse);
        EXPECT_TRUE(StoredCodes().contains(c.expected));
    }
}

TEST_P(TClassSetTest, FatherIdxIsThePositionOfTheNearestExistingAncestor)
{
    struct TCase
    {
        QStringList codes;
        QList<int> fatherIdx;
    };
    // FatherIdx is the one-based row of the nearest loaded ancestor, and 0 means the root. In the
    // first case, 0000's father 00 is row 0, giving 1. 010000's father 0100 is row 3, giving 4.
    // 0101's father 01 is row 2, giving 3.
    const TCase cases[] = {
        {{"00", "0000", "01", "0100", "010000", "0101"}, {0, 1, 0, 3, 4, 3}},
        // 01 is missing: its children go to the root, not under 0000 that precedes them.
        {{"00", "0000", "0100", "010000", "02"}, {0, 1, 0, 3, 0}},
        {{"01", "010000", "01000000"}, {0, 1, 2}},
    };
    for (const TCase &c : cases) {
        Db().Execute("delete from productclass");
        Insert(c.codes, "productclass");
        TProductclassSet set;
        set.Open();
        ASSERT_EQ(LoadedCodes(set), c.codes);
        QList<int> fatherIdx;
        for (int row = 0; row < set.RecordCount(); ++row)
            fatherIdx << set.FatherIdxFld()->ValueAt(row).toInt();
        EXPECT_EQ(fatherIdx, c.fatherIdx) << c.codes.join(',').toStdString();
    }
}

TEST_P(TClassSetTest, RefusedAdditionsWriteNothing)
{
    QStringList full = {"01"};
    // 0100 through 0199 give 01 its full 100 children.
    for (int child = 0; child < 100; ++child)
        full << QStringLiteral("01%1").arg(child, 2, 10, QChar('0'));
    // A 50-character code, the longest allowed, so it can have no child.
    const QString deepest = QString("01").repeated(25);
    Insert(full);
    Insert({deepest});
    struct TCase
    {
        QString father;
        QString name;
        QString message;
    };
    const TCase cases[] = {
        {"01", "螺栓", "该分类下最多只能有100个子类."},
        {"", "", "分类名称不能为空."},
        {"", " \t ", "分类名称不能为空."},
        {"", QString(51, QChar(u'钢')), "分类名称不能超过50个字符."},
        {"07", "钢材", "上级分类已被其他用户删除,不能添加子类."},
        {deepest, "钢材", "分类编码最长50个字符,该分类下不能再添加子类."},
    };
    const QStringList before = StoredCodes();
    TMaterialclassSet set;
    set.Open();
    for (const TCase &c : cases) {
        // Each refusal shows its message and throws EAbort. The set returns to Browse with the
        // same rows, and the table is unchanged.
        EXPECT_THROW(Add(set, c.father, c.name), EAbort) << c.message.toStdString();
        EXPECT_EQ(Prompter.LastInfo(), c.message);
        EXPECT_EQ(set.State(), TDataSetState::Browse);
        EXPECT_EQ(set.RecordCount(), before.size());
        EXPECT_EQ(StoredCodes(), before);
    }
    // A name of exactly the column's length is stored, also when a rare character in it takes
    // two UTF-16 units: the engines count it once.
    EXPECT_EQ(Add(set, "", QString(50, QChar(u'钢'))), "02");
    // The QString here is 51 UTF-16 units long but holds 50 characters.
    EXPECT_EQ(Add(set, "", QStringLiteral("𠀀") + QString(49, QChar(u'钢'))), "03");
}

TEST_P(TClassSetTest, AGreatestChildThatIsNoNumberStopsTheAddition)
{
    Insert({"01", "0100", "01AB"});
    TMaterialclassSet set;
    set.Open();
    // 01AB sorts above 0100, so it is the greatest child, and "AB" cannot be read as a number.
    EXPECT_THROW(Add(set, "01"), EConvertError);
    EXPECT_EQ(set.State(), TDataSetState::Browse);
    EXPECT_EQ(StoredCodes(), QStringList({"01", "0100", "01AB"}));
}

TEST_P(TClassSetTest, TheNewCodeReachesTheRowOnlyOnceCommitted)
{
    TMaterialclassSet set;
    set.Open();
    {
        // Inside an outer transaction the code is not set yet, and the set stays in Insert.
        // Leaving the scope without Commit rolls back: the set returns to Browse, with no row in
        // the set or the table.
        TTransaction outer(Db());
        EXPECT_EQ(Add(set, ""), "");
        EXPECT_EQ(set.State(), TDataSetState::Insert);
    }
    EXPECT_EQ(set.State(), TDataSetState::Browse);
    EXPECT_EQ(set.RecordCount(), 0);
    EXPECT_TRUE(StoredCodes().isEmpty());

    TTransaction outer(Db());
    Add(set, "");
    // The code 00 appears on the row only once the outer transaction commits.
    outer.Commit();
    EXPECT_EQ(set.CodeFld()->AsString(), "00");
    EXPECT_EQ(set.State(), TDataSetState::Browse);
    EXPECT_EQ(StoredCodes(), QStringList({"00"}));
}

TEST_P(TClassSetTest, RenameWritesTheNameOrFindsTheClassGone)
{
    Insert({"01", "02"});
    // A Note value is stored first, to show that a rename writes only Name.
    Db().Execute("update materialclass set [Note]='旧备注' where Code='01'");
    TMaterialclassSet set;
    set.Open();
    ASSERT_TRUE(set.Locate("Code", "01"));
    set.Edit();
    set.NameFld()->SetAsString("钢材");
    set.SaveClass();
    QSqlQuery stored = Db().Select("select Name,[Note] from materialclass where Code='01'");
    ASSERT_TRUE(stored.next());
    EXPECT_EQ(stored.value(0).toString(), "钢材");
    EXPECT_EQ(stored.value(1).toString(), "旧备注");

    // The row is removed behind the set's back. SaveClass then shows the message, throws EAbort
    // and reverts the edit to the old name 类02.
    Db().Execute("delete from materialclass where Code='02'");
    ASSERT_TRUE(set.Locate("Code", "02"));
    set.Edit();
    set.NameFld()->SetAsString("板材");
    EXPECT_THROW(set.SaveClass(), EAbort);
    EXPECT_EQ(Prompter.LastInfo(), "该分类已被其他用户删除,不能修改.");
    EXPECT_EQ(set.State(), TDataSetState::Browse);
    EXPECT_EQ(set.NameFld()->AsString(), "类02");
}

TEST_P(TClassSetTest, DeleteTakesTheWholeSubtreeFromTableAndMemory)
{
    Insert({"00", "01", "0100", "010000", "0101"});
    TMaterialclassSet set;
    set.Open();
    ASSERT_TRUE(set.Locate("Code", "01"));
    // Answering no makes DeleteClass return false and delete nothing. The prompt names the class
    // by its name.
    Prompter.Answers = {false};
    EXPECT_FALSE(set.DeleteClass());
    EXPECT_EQ(Prompter.Texts.last(), "\r您确定要删除 类01 吗?\t\t");
    EXPECT_EQ(StoredCodes().size(), 5);

    EXPECT_TRUE(set.DeleteClass());
    // Deleting 01 also removes 0100, 010000 and 0101 from the table and from the set.
    EXPECT_EQ(StoredCodes(), QStringList({"00"}));
    EXPECT_EQ(LoadedCodes(set), QStringList({"00"}));
    // The code comes back for a new class, without the deleted one's descendants.
    EXPECT_EQ(Add(set, ""), "01");
    // No descendant of the old 01 remains, so its first new child is 0100 again.
    EXPECT_EQ(Add(set, "01"), "0100");
    EXPECT_EQ(LoadedCodes(set), QStringList({"00", "01", "0100"}));
}

TEST_P(TClassSetTest, AClassHoldingGoodsIsNotDeleted)
{
    Insert({"01", "0100", "010000", "02"});
    Db().Execute("insert into Materials(Id,ClassId,Name) values(1,'010000','螺栓')");
    TMaterialclassSet set;
    set.Open();
    ASSERT_TRUE(set.Locate("Code", "01"));
    try {
        // A material in the grandchild 010000 blocks deleting 01. The database raises the error,
        // and neither the table nor the set loses a row.
        set.DeleteClass();
        FAIL() << "a class holding goods was deleted";
    } catch (const EDatabaseError &error) {
        EXPECT_TRUE(error.ProviderMessage().contains("该物料分类下还有物料资料,不能删除或改变编码."))
            << error.Message().toStdString();
    }
    EXPECT_EQ(StoredCodes(), QStringList({"01", "0100", "010000", "02"}));
    EXPECT_EQ(LoadedCodes(set), QStringList({"01", "0100", "010000", "02"}));
}

// Workstations adding top-level classes at the same moment, each on its own connection.
TEST_P(TClassSetTest, ConcurrentAdditionsGetDistinctCodes)
{
    constexpr int Writers = 2;
    constexpr int ClassesEach = 10;
    std::mutex mutex;
    QStringList codes;
    // TWorkstations::Run calls the lambda once for each writer, each on its own database
    // connection, and returns the failure texts.
    const QStringList failures = TWorkstations::Run(TestDatabase(), Writers, [&](TDatabase &database, int writer) {
        for (int added = 0; added < ClassesEach; ++added) {
            TTransaction transaction(database);
            const TClassSet::TAdded result =
                TClassSet::AddClass(database, "materialclass", "", QStringLiteral("类%1").arg(writer), {});
            transaction.Commit();
            // The writers append to one shared list, so each append is locked.
            std::lock_guard lock(mutex);
            codes << result.Code;
        }
    });
    ASSERT_TRUE(failures.isEmpty()) << failures.join('\n').toStdString();
    codes.sort();
    QStringList expected;
    // 2 writers adding 10 classes each must yield 00 through 19, with no duplicate and no gap.
    for (int code = 0; code < Writers * ClassesEach; ++code)
        expected << QStringLiteral("%1").arg(code, 2, 10, QChar('0'));
    EXPECT_EQ(codes, expected);
    EXPECT_EQ(StoredCodes(), expected);
}

LANHE_DB_TEST_SUITE(TClassSetTest);

} // namespace
