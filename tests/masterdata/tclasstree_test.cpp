/*
 * Tests the class tree widgets for materials and products: building nodes from the class set, and
 * the refresh, add, rename and delete actions driven through Prompter's queued answers. The
 * fixture logs in an operator holding rights 1 and 4, and installs a command handler that collects
 * each error as "ClassName: message" into Errors. TearDown restores both in reverse order. Outline
 * flattens a tree into indented "caption [code]" lines, so a whole tree can be compared as one
 * list. StandardClasses inserts six material classes two levels deep under 00 and 01.
 */
#include "core/tdatabase.h"
#include "core/ui/tcommandrunner.h"
#include "masterdata/tclassset.h"
#include "masterdata/ui/tmaterialclasstree.h"
#include "masterdata/ui/tproductclasstree.h"
#include "tclassdbtest.h"
#include "users/toperator.h"

#include <QAction>
#include <QMenu>
#include <QSignalSpy>
#include <functional>

namespace {

class TClassTreeTest : public TClassDbTest
{
protected:
    void SetUp() override
    {
        TClassDbTest::SetUp();
        m_operator.LoginId = "li";
        m_operator.Rights = ",1,,4,";
        // SetCurrent returns the previous rights check, which TearDown puts back.
        m_previousRights = TRightsCheck::SetCurrent(&m_operator);
        // Exceptions raised by tree commands reach this handler rather than escaping the test, so
        // Errors shows whether one occurred.
        m_previousHandler = TCommandRunner::SetHandler(
            [this](QObject *, const TCommandRunner::TError &error) { Errors << error.ClassName + ": " + error.Message; });
    }

    void TearDown() override
    {
        TCommandRunner::SetHandler(m_previousHandler);
        TRightsCheck::SetCurrent(m_previousRights);
        TClassDbTest::TearDown();
    }

    // Every node in tree order, indented two blanks a level, as "caption [code]".
    static QStringList Outline(const TClassTree &tree)
    {
        QStringList lines;
        // The lambda is held in a std::function so that it can call itself for each child.
        const std::function<void(QTreeWidgetItem *, int)> walk = [&](QTreeWidgetItem *item, int depth) {
            lines << QString(depth * 2, QChar(' ')) + item->text(0) + " [" + TClassTree::CodeOf(item) + "]";
            for (int child = 0; child < item->childCount(); ++child)
                walk(item->child(child), depth + 1);
        };
        for (int top = 0; top < tree.topLevelItemCount(); ++top)
            walk(tree.topLevelItem(top), 0);
        return lines;
    }

    void StandardClasses()
    {
        InsertNamed({{"00", "原材料"}, {"0000", "钢材"}, {"01", "紧固件"}, {"0100", "M8-螺栓"}, {"010000", "不锈钢"}, {"0101", "螺母"}});
    }

    TOperator m_operator;
    QStringList Errors;

private:
    const TRightsCheck *m_previousRights = nullptr;
    TCommandRunner::THandler m_previousHandler;
};

TEST_P(TClassTreeTest, RebuildPlacesEveryClassUnderItsNearestExistingAncestor)
{
    StandardClasses();
    // No class 02 exists, so 0200 hangs under the root, and 020000 goes under 0200.
    InsertNamed({{"0200", "无上级"}, {"020000", "孙类"}});
    TMaterialclassTree tree;
    tree.Rebuild();
    // The root is 所有 with an empty code. Every other node shows "code-name", and only the root
    // starts expanded.
    EXPECT_EQ(Outline(tree), QStringList({"所有 []",
                                          "  00-原材料 [00]",
                                          "    0000-钢材 [0000]",
                                          "  01-紧固件 [01]",
                                          "    0100-M8-螺栓 [0100]",
                                          "      010000-不锈钢 [010000]",
                                          "    0101-螺母 [0101]",
                                          "  0200-无上级 [0200]",
                                          "    020000-孙类 [020000]"}));
    EXPECT_EQ(tree.currentItem(), tree.RootItem());
    EXPECT_TRUE(tree.RootItem()->isExpanded());
    EXPECT_FALSE(tree.RootItem()->child(0)->isExpanded());
    EXPECT_EQ(tree.width(), 180);
    EXPECT_EQ(tree.editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_FALSE(tree.RootItem()->icon(0).isNull());
    EXPECT_FALSE(tree.RootItem()->child(0)->icon(0).isNull());

    // SelectCode emits SelectedCodeChanged once, with the new code.
    QSignalSpy selected(&tree, &TClassTree::SelectedCodeChanged);
    ASSERT_TRUE(tree.SelectCode("0100"));
    EXPECT_EQ(tree.SelectedCode(), "0100");
    ASSERT_EQ(selected.count(), 1);
    EXPECT_EQ(selected.first().first().toString(), "0100");

    QStringList menu;
    for (QAction *action : tree.PopupMenu()->actions())
        menu << (action->isSeparator() ? QStringLiteral("-") : action->text());
    EXPECT_EQ(menu, QStringList({"刷新", "-", "添加子级", "-", "重命名", "-", "删除..."}));
}

TEST_P(TClassTreeTest, AddChildAsksForTheNameAndAppendsTheNode)
{
    StandardClasses();
    TMaterialclassTree tree;
    tree.Rebuild();
    ASSERT_TRUE(tree.SelectCode("0100"));
    // The queued input answers the name prompt. 010000 exists, so the new child of 0100 gets
    // 010001.
    Prompter.Inputs = {"碳钢"};
    tree.AddChildAction()->trigger();
    EXPECT_EQ(Prompter.Texts.last(), "添加 0100-M8-螺栓 的子类: 子类名称\t\t");
    EXPECT_EQ(Prompter.Presets.last(), "");
    QTreeWidgetItem *parent = tree.ItemOfCode("0100");
    ASSERT_EQ(parent->childCount(), 2);
    EXPECT_EQ(parent->child(1)->text(0), "010001-碳钢");
    EXPECT_EQ(TClassTree::CodeOf(parent->child(1)), "010001");
    EXPECT_TRUE(parent->isExpanded());

    // An empty code selects the root, and the new top-level class gets 02 after 00 and 01.
    tree.SelectCode("");
    Prompter.Inputs = {"成品件"};
    tree.AddChildAction()->trigger();
    EXPECT_EQ(Prompter.Texts.last(), "添加 所有 的子类: 子类名称\t\t");
    EXPECT_EQ(tree.RootItem()->child(2)->text(0), "02-成品件");

    // Cancelled input, then a greatest child that is no number: the tree stays as it was.
    const QStringList before = Outline(tree);
    tree.AddChildAction()->trigger();
    InsertNamed({{"01AB", "坏编码"}});
    tree.SelectCode("01");
    Prompter.Inputs = {"垫圈"};
    // 01AB is stored after Rebuild. The EConvertError from the save reaches the handler as one
    // entry, and both the tree and the set stay as they were.
    tree.AddChildAction()->trigger();
    ASSERT_EQ(Errors.size(), 1);
    EXPECT_TRUE(Errors.first().startsWith("EConvertError: 'AB'")) << Errors.first().toStdString();
    EXPECT_EQ(Outline(tree), before);
    EXPECT_EQ(tree.ClassSet()->State(), TDataSetState::Browse);
}

TEST_P(TClassTreeTest, RenameChangesTheCaptionOnlyWhenTheNameWasStored)
{
    TProductclassTree tree;
    InsertNamed({{"00", "成品"}, {"0000", "机柜"}}, "productclass");
    tree.Rebuild();
    tree.SelectCode("0000");
    Prompter.Inputs = {"标准机柜"};
    tree.RenameAction()->trigger();
    EXPECT_EQ(Prompter.Texts.last(), "修改: 类别名称\t\t");
    EXPECT_EQ(Prompter.Presets.last(), "机柜");
    EXPECT_EQ(tree.ItemOfCode("0000")->text(0), "0000-标准机柜");

    const int asked = Prompter.Texts.size();
    // With the root selected, rename and delete ask nothing.
    tree.SelectCode("");
    tree.RenameAction()->trigger();
    tree.DeleteAction()->trigger();
    EXPECT_EQ(Prompter.Texts.size(), asked) << "the root was offered for a change";

    // After the class is removed behind the tree, the rename shows the message. The caption keeps
    // the old name, and the refusal does not reach the error handler.
    Db().Execute("delete from productclass where Code='0000'");
    tree.SelectCode("0000");
    Prompter.Inputs = {"壁挂机柜"};
    tree.RenameAction()->trigger();
    EXPECT_EQ(Prompter.LastInfo(), "该分类已被其他用户删除,不能修改.");
    EXPECT_EQ(tree.ItemOfCode("0000")->text(0), "0000-标准机柜");
    EXPECT_TRUE(Errors.isEmpty());
}

TEST_P(TClassTreeTest, DeleteAsksTwiceAndRemovesTheSubtree)
{
    StandardClasses();
    TMaterialclassTree tree;
    tree.Rebuild();
    tree.RootItem()->child(0)->setExpanded(true);
    tree.SelectCode("01");
    // Deletion asks twice: first with the node's caption, then by name. Answering no the second
    // time keeps every row.
    Prompter.Answers = {true, false};
    tree.DeleteAction()->trigger();
    EXPECT_EQ(Prompter.Texts.mid(Prompter.Texts.size() - 2),
              QStringList({"\r您确定要删除 01-紧固件 吗?\t\t", "\r您确定要删除 紧固件 吗?\t\t"}));
    EXPECT_NE(tree.ItemOfCode("01"), nullptr);
    EXPECT_EQ(StoredCodes().size(), 6);

    // The second run deletes 01 with its subtree from the table, the tree and the set, and the
    // selection ends on 0000.
    tree.DeleteAction()->trigger();
    EXPECT_EQ(StoredCodes(), QStringList({"00", "0000"}));
    EXPECT_EQ(Outline(tree), QStringList({"所有 []", "  00-原材料 [00]", "    0000-钢材 [0000]"}));
    EXPECT_EQ(tree.SelectedCode(), "0000");
    EXPECT_EQ(tree.ClassSet()->RecordCount(), 2);
}

TEST_P(TClassTreeTest, AClassHoldingGoodsStaysWithTheReasonShown)
{
    StandardClasses();
    Db().Execute("insert into Materials(Id,ClassId,Name) values(1,'010000','螺栓')");
    TMaterialclassTree tree;
    tree.Rebuild();
    const QStringList before = Outline(tree);
    tree.SelectCode("01");
    // The database error appears after a fixed explanation in the info text. The tree and the
    // selection are unchanged.
    tree.DeleteAction()->trigger();
    EXPECT_TRUE(Prompter.LastInfo().startsWith(
        "删除类别失败，可能的原因是该类别下已有货品资料，这种情况是不能被删除的.\r\n"
        "如果是初始使用，请选择“文件”菜单里的初始数据功能来清除. 系统描述如下:\r\n"))
        << Prompter.LastInfo().toStdString();
    EXPECT_TRUE(Prompter.LastInfo().contains("该物料分类下还有物料资料,不能删除或改变编码."));
    EXPECT_EQ(StoredCodes().size(), 6);
    EXPECT_EQ(Outline(tree), before);
    EXPECT_EQ(tree.SelectedCode(), "01");
    EXPECT_TRUE(Errors.isEmpty());
}

TEST_P(TClassTreeTest, EachTreeChecksItsOwnRight)
{
    // Without right 1, the material tree refuses to add, rename and delete, and names right 1 in
    // its message. The product tree still adds, because it checks a different right.
    m_operator.Rights = ",4,";
    StandardClasses();
    TMaterialclassTree materials;
    materials.Rebuild();
    InsertNamed({{"02", "包装"}});
    // Refresh needs no right and picks up the newly stored class 02.
    materials.RefreshAction()->trigger();
    EXPECT_NE(materials.ItemOfCode("02"), nullptr);
    ASSERT_TRUE(materials.SelectCode("01"));
    for (QAction *command : {materials.AddChildAction(), materials.RenameAction(), materials.DeleteAction()}) {
        Prompter.Infos.clear();
        Prompter.Inputs = {"新名称"};
        command->trigger();
        EXPECT_EQ(Prompter.Infos, QStringList({"对不起,您没有该功能的操作权限,请与管理员联系(1)."})) << command->text().toStdString();
    }
    // 7 is the six standard classes plus 02; none of the refused commands wrote anything.
    EXPECT_EQ(StoredCodes().size(), 7);
    EXPECT_EQ(materials.ItemOfCode("01")->text(0), "01-紧固件");

    TProductclassTree products;
    products.Rebuild();
    Prompter.Inputs = {"成品"};
    products.AddChildAction()->trigger();
    EXPECT_EQ(StoredCodes("productclass"), QStringList({"00"}));
    EXPECT_TRUE(Errors.isEmpty());
}

LANHE_DB_TEST_SUITE(TClassTreeTest);

} // namespace
