/*
 * Drives the receipt editor TMaterialsinBillFrm, its finder and its line picker the way a user
 * would: clicking commands, typing, and answering prompts scripted through Prompter. Each test
 * then checks the state text, window title, enabled commands and stored rows. SetUp sets captions,
 * the current operator as "writer" and the rights checker, and TearDown restores the previous
 * checker in reverse order. Helpers add a line through the editor's line data set, save a two-line
 * receipt in a fresh editor, read one value, and insert audited requisitions directly.
 */
#include "core/tdatabase.h"
#include "core/tglobals.h"
#include "core/trightscheck.h"
#include "core/ui/tzrcombobox.h"
#include "core/ui/tzrdatetimepicker.h"
#include "core/ui/tzredit.h"
#include "documents/tbilllist.h"
#include "documents/ui/tmaterialsinbillfrm.h"
#include "documents/ui/tmaterialsinfinderfrm.h"
#include "documents/ui/tmaterialsinpickfrm.h"
#include "documents/tmaterialsappset.h"
#include "grids/ui/tzrdbgrid.h"
#include "masterdata/tmaterialset.h"
#include "masterdata/ui/tmaterialgrid.h"
#include "masterdata/tcaptions.h"
#include "support/tmodalsteps.h"
#include "support/tschemadbtest.h"
#include "users/toperator.h"

#include <QAction>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTest>
#include <functional>
#include <memory>

namespace {

// The receipt editor over two materials, written by "writer".
class TMaterialsinBillFrmTest : public TSchemaDbTest
{
protected:
    void SetUp() override
    {
        TSchemaDbTest::SetUp();
        Captions = &m_captions;
        Operator.LoginId = QStringLiteral("writer");
        Operator.Rights = QStringLiteral(",9,");
        CurrentOperator = &Operator;
        // SetCurrent returns the checker it replaces, and TearDown puts that checker back.
        m_previousRights = TRightsCheck::SetCurrent(&Operator);
        for (int id : {1, 2})
            Db().ExecSQL("insert into Materials (Id, Code, Name) values (:Id, :Code, :Name)",
                         {{"Id", id}, {"Code", QStringLiteral("M%1").arg(id)}, {"Name", QStringLiteral("钢板%1").arg(id)}});
    }
    void TearDown() override
    {
        TRightsCheck::SetCurrent(m_previousRights);
        CurrentOperator = nullptr;
        Captions = nullptr;
        TSchemaDbTest::TearDown();
    }

    // The captions of the tool bar's enabled commands, in order.
    static QStringList Enabled(TBillFrm &form)
    {
        QStringList enabled;
        // The result follows this fixed order, not the tool bar's, so expected lists must be
        // written in this order.
        for (const char *caption : {"删除", "复制", "新建", "取消", "保存", "审核", "打印", "查找", "上一单", "下一单"}) {
            if (form.Action(QString::fromUtf8(caption))->isEnabled())
                enabled << QString::fromUtf8(caption);
        }
        return enabled;
    }
    static void AddLine(TMaterialsinBillFrm &form, int materialId, double qty, double price)
    {
        RMaterialIndl line;
        line.MaterialId = materialId;
        line.MaterialCode = QStringLiteral("M%1").arg(materialId);
        form.Lines()->AppendLine(line);
        // The appended line is edited and posted like a user entry, so the form derives Fund from
        // quantity and price.
        form.Lines()->Edit();
        form.Lines()->QtyFld()->SetAsFloat(qty);
        form.Lines()->PriceFld()->SetAsFloat(price);
        form.Lines()->Post();
    }
    // A saved receipt of two lines, shown in a new editor.
    std::unique_ptr<TMaterialsinBillFrm> SavedReceipt()
    {
        auto form = std::make_unique<TMaterialsinBillFrm>();
        form->NewClick();
        AddLine(*form, 1, 10, 2.5);
        AddLine(*form, 2, 4, 1);
        // On failure, every prompt text shown is printed.
        EXPECT_TRUE(form->SaveClick()) << Prompter.Texts.join('|').toStdString();
        return form;
    }
    QVariant Value(const QString &sql)
    {
        QSqlQuery query = Db().Select(sql);
        return query.next() ? query.value(0) : QVariant();
    }
    // An audited requisition of `qty` of the material.
    void AddRequisition(int id, int materialId, double qty)
    {
        Db().ExecSQL("insert into materialsapp (Id, Code, MaterialId, Qty, Billman, Checkman, CheckTime) "
                     "values (:Id, :Code, :MaterialId, :Qty, 'writer', 'auditor', :Now)",
                     {{"Id", id}, {"Code", QStringLiteral("MA%1").arg(id)}, {"MaterialId", materialId}, {"Qty", qty},
                      {"Now", Db().ServerNow()}});
    }

    TOperator Operator;

private:
    TCaptions m_captions;
    const TRightsCheck *m_previousRights = nullptr;
};

TEST_P(TMaterialsinBillFrmTest, AnEmptyTableOpensClosedWithOnlyNewFindAndStepping)
{
    TMaterialsinBillFrm form;
    EXPECT_EQ(form.StateText(), "关闭");
    EXPECT_EQ(form.windowTitle(), "原料入库 - 关闭");
    // With no receipts, only New, Find and the two stepping commands are on; the settings command
    // and adding lines stay off.
    EXPECT_EQ(Enabled(form), (QStringList{"新建", "查找", "上一单", "下一单"}));
    EXPECT_FALSE(form.Action("设置")->isEnabled());
    EXPECT_FALSE(form.AddLineButton()->isEnabled());
    // Stepping on an empty table stays closed and prompts nothing.
    form.PriorClick();
    form.NextClick();
    EXPECT_EQ(form.StateText(), "关闭");
    EXPECT_TRUE(Prompter.Texts.isEmpty());
}

TEST_P(TMaterialsinBillFrmTest, NewLinesSaveEditAndAuditWalkTheStates)
{
    TMaterialsinBillFrm form;
    form.NewClick();
    EXPECT_EQ(form.StateText(), "新建");
    EXPECT_EQ(form.SignBox()->currentText(), "增加");
    EXPECT_EQ(Enabled(form), (QStringList{"取消", "保存"}));
    AddLine(form, 1, 10, 2.5);
    AddLine(form, 2, 4, 1);
    // The current line is the last one posted: 4 × 1 = 4.
    EXPECT_EQ(form.Lines()->FundFld()->AsFloat(), 4);
    ASSERT_TRUE(form.SaveClick());
    const QString code = form.Code();
    EXPECT_TRUE(code.startsWith("MI")) << code.toStdString();
    // Ten characters: "MI", four for yyMM and a four-digit sequence.
    EXPECT_EQ(code.size(), 10);
    EXPECT_EQ(form.StateText(), "浏览");
    EXPECT_EQ(form.windowTitle(), "原料入库 - 浏览 - " + code);
    EXPECT_EQ(form.StatusText("制单人:"), "writer");
    EXPECT_EQ(Value("select count(*) from materialsindl").toInt(), 2);
    EXPECT_EQ(Enabled(form), (QStringList{"删除", "复制", "新建", "审核", "打印", "查找", "上一单", "下一单"}));

    // Typing in the notes alone switches the form to modified and narrows the commands to cancel
    // and save.
    QTest::keyClicks(form.NotesBox(), "A1");
    EXPECT_EQ(form.StateText(), "修改");
    EXPECT_EQ(form.windowTitle(), "原料入库 - 修改 - " + code);
    EXPECT_EQ(Enabled(form), (QStringList{"取消", "保存"}));
    ASSERT_TRUE(form.SaveClick());
    EXPECT_EQ(Value("select Notes from materialsin").toString(), "A1");

    form.AuditClick();
    EXPECT_EQ(form.StateText(), "已审");
    EXPECT_EQ(form.Action("审核")->text(), "反审");
    EXPECT_FALSE(form.Action("删除")->isEnabled());
    EXPECT_TRUE(form.NotesBox()->isReadOnly());
    EXPECT_FALSE(form.AddLineButton()->isEnabled());
    EXPECT_EQ(Value("select Stock from Materials where Id=1").toDouble(), 10);
    form.AuditClick();
    EXPECT_EQ(form.StateText(), "浏览");
    EXPECT_EQ(Value("select Stock from Materials where Id=1").toDouble(), 0);
}

TEST_P(TMaterialsinBillFrmTest, OnlyTheWriterDeletesAfterTheQuestion)
{
    auto form = SavedReceipt();
    // A user other than the Billman gets an info prompt and no question.
    Operator.LoginId = QStringLiteral("other");
    form->DeleteClick();
    EXPECT_EQ(Prompter.Infos, QStringList{"对不起, 您不是该单据的编制人,不允许删除."});
    EXPECT_EQ(Value("select count(*) from materialsin").toInt(), 1);

    Operator.LoginId = QStringLiteral("writer");
    const QString code = form->Code();
    // The first delete question is answered no and the second yes.
    Prompter.Answers = {false, true};
    form->DeleteClick();
    EXPECT_EQ(form->StateText(), "浏览") << "the question was answered Cancel";
    form->DeleteClick();
    EXPECT_EQ(Prompter.Texts.last(), QString("\r\n您确定要删除该单据%1吗?\t\t").arg(code));
    EXPECT_EQ(form->StateText(), "关闭");
    EXPECT_EQ(Value("select count(*) from materialsin").toInt(), 0);
}

TEST_P(TMaterialsinBillFrmTest, CancelAsksAndShowsTheSavedDocumentAgain)
{
    auto form = SavedReceipt();
    const QString code = form->Code();
    form->NewClick();
    // The first question keeps the new state; the second discards it and shows the last saved
    // receipt again.
    Prompter.Answers = {false, true};
    form->CancelClick();
    EXPECT_EQ(form->StateText(), "新建") << "the question was answered Cancel";
    form->CancelClick();
    EXPECT_EQ(Prompter.Texts.last(), "\r\n确定要取消所做的修改吗?\t\t");
    EXPECT_EQ(form->StateText(), "浏览");
    EXPECT_EQ(form->Code(), code);
}

TEST_P(TMaterialsinBillFrmTest, ClosingWithAFailedSaveKeepsTheWindow)
{
    auto form = SavedReceipt();
    form->show();
    // Clearing the direction makes the form modified and makes the save fail, since a bill with no
    // direction is refused.
    form->SignBox()->setCurrentIndex(-1);
    EXPECT_EQ(form->StateText(), "修改");
    // Answering Yes to "save?" runs the failing save, so the window refuses to close.
    Prompter.Choices = {TPrompter::TChoice::Yes};
    EXPECT_FALSE(form->close());
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(Prompter.Texts.contains("\r\n单据已修改,是否保存?\t\t"));
    EXPECT_TRUE(Prompter.Texts.last().startsWith("\r\n对不起,保存操作失败,返回的提示如下:\r\n\r\n"));
    EXPECT_EQ(form->StateText(), "修改");

    // Cancel keeps the window open, and No closes it without saving.
    Prompter.Choices = {TPrompter::TChoice::Cancel};
    EXPECT_FALSE(form->close());
    Prompter.Choices = {TPrompter::TChoice::No};
    // Turned off so that closing does not delete a form the unique_ptr still owns.
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    EXPECT_TRUE(form->close());
}

TEST_P(TMaterialsinBillFrmTest, FinderListsOpensAndStepsThroughItsResults)
{
    auto form = SavedReceipt();
    const int first = form->Bill().Id;
    form->NewClick();
    AddLine(*form, 2, 1, 1);
    ASSERT_TRUE(form->SaveClick());
    const int second = form->Bill().Id;

    // Each case scripts the modal finder. ShownId is the bill the editor shows afterwards, and
    // Info is the last info prompt, empty when none.
    const struct
    {
        const char *Name;
        std::function<void(TMaterialsinFinderFrm &)> Step;
        int ShownId;
        QString Info;
    } cases[] = {
        {"an empty filter lists all and 打开 loads the row",
         [](TMaterialsinFinderFrm &finder) {
             finder.SearchClick();
             EXPECT_EQ(finder.List()->RecordCount(), 2);
             finder.List()->First();
             QTest::mouseClick(finder.OpenButton(), Qt::LeftButton);
         },
         first, QString()},
        {"打开 on an empty result does nothing",
         [](TMaterialsinFinderFrm &finder) {
             finder.CodeBox()->setText("NOSUCH");
             finder.SearchClick();
             EXPECT_EQ(finder.List()->RecordCount(), 0);
             finder.OpenClick();
             EXPECT_TRUE(finder.isVisible());
             finder.reject();
         },
         first, QString()},
        {"a receipt deleted meanwhile is not found",
         [this, second](TMaterialsinFinderFrm &finder) {
             finder.ResetClick();
             finder.SearchClick();
             finder.List()->Last();
             Db().ExecSQL("delete from materialsindl where MastId=:Id", {{"Id", second}});
             Db().ExecSQL("delete from materialsin where Id=:Id", {{"Id", second}});
             finder.OpenClick();
             finder.reject();
         },
         first, QString("对不起,找不到单据(%1),请刷新检查.").arg(second)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        Prompter.Infos.clear();
        TModalSteps<TMaterialsinFinderFrm> steps({c.Step});
        form->FindClick();
        // The finder must appear once for each FindClick.
        EXPECT_EQ(steps.Shown(), 1);
        EXPECT_EQ(form->Bill().Id, c.ShownId);
        EXPECT_EQ(Prompter.LastInfo(), c.Info);
    }

    // Stepping now walks the found rows; at the end it stays on the last one found.
    TModalSteps<TMaterialsinFinderFrm> steps({[](TMaterialsinFinderFrm &finder) {
        finder.SearchClick();
        finder.List()->First();
        finder.OpenClick();
    }});
    form->FindClick();
    form->NextClick();
    form->NextClick();
    // Only `first` survived the third case's delete, so both NextClick calls stay on it.
    EXPECT_EQ(form->Bill().Id, first);
}

TEST_P(TMaterialsinBillFrmTest, LinePickerReadsTheRequisitionsAgainAndAddsTheChosenLine)
{
    AddRequisition(1, 1, 8);
    AddRequisition(2, 2, 5);
    TMaterialsinBillFrm form;
    form.NewClick();
    form.AddLineClick();
    TMaterialsinPickFrm *picker = form.Picker();
    ASSERT_NE(picker, nullptr);
    EXPECT_TRUE(picker->isVisible());
    TMaterialsAppSet &apps = *picker->Requisitions();
    EXPECT_EQ(apps.RecordCount(), 2);

    // Each key filters once, on the material's code, name, look-up code and texts.
    const QSignalSpy refilters(&apps, &TDataSet::RowsReset);
    QTest::keyClicks(picker->SearchBox(), "M2");
    // Two keystrokes, "M" and "2", cause two resets.
    EXPECT_EQ(refilters.count(), 2);
    // "M2" matches only requisition 2's material.
    ASSERT_EQ(apps.RecordCount(), 1);
    EXPECT_EQ(apps.CodeFld()->AsString(), "MA2");

    // Nothing chosen from an empty list; the picker stays.
    picker->SearchBox()->setText("NOSUCH");
    // Setting text directly also refilters.
    EXPECT_TRUE(apps.IsEmpty());
    picker->ChooseClick();
    EXPECT_TRUE(form.Lines()->IsEmpty());
    EXPECT_TRUE(picker->isVisible());

    // A requisition raised while the picker was hidden is there when it is shown again, and
    // the filter typed before still applies.
    picker->SearchBox()->setText("M2");
    picker->hide();
    AddRequisition(3, 2, 7);
    form.AddLineClick();
    EXPECT_EQ(form.Picker(), picker) << "one picker per editor";
    EXPECT_TRUE(picker->isVisible());
    // The requisitions are read again on showing, and the kept "M2" filter matches requisitions 2
    // and 3, both for material 2.
    ASSERT_EQ(apps.RecordCount(), 2);
    ASSERT_TRUE(apps.Locate("Id", 3));
    picker->ChooseClick();
    // A successful choice hides the picker.
    EXPECT_FALSE(picker->isVisible());
    ASSERT_EQ(form.Lines()->RecordCount(), 1);
    EXPECT_EQ(form.Lines()->MaterialCodeFld()->AsString(), "M2");
    EXPECT_EQ(form.Lines()->AppIdFld()->AsInteger(), 3);
    EXPECT_EQ(form.Lines()->AppCodeFld()->AsString(), "MA3");
    EXPECT_EQ(form.Lines()->QtyFld()->AsFloat(), 7) << "the whole quantity asked for";

    // "其他入库" adds a material without a requisition.
    form.AddLineClick();
    // Switches the picker to plain materials, where the same "M2" filter leaves one row.
    picker->MaterialsOption()->setChecked(true);
    TMaterialSet &materials = *picker->MaterialGrid()->MaterialSet();
    ASSERT_EQ(materials.RecordCount(), 1) << "the filter follows to the materials";
    picker->ChooseClick();
    ASSERT_EQ(form.Lines()->RecordCount(), 2);
    EXPECT_EQ(form.Lines()->MaterialIdFld()->AsInteger(), 2);
    EXPECT_TRUE(form.Lines()->AppIdFld()->AsVariant().isNull());

    form.Lines()->Edit();
    // The new line is given a quantity of 1 before the save.
    form.Lines()->QtyFld()->SetAsFloat(1);
    form.Lines()->Post();
    ASSERT_TRUE(form.SaveClick()) << Prompter.Texts.join('|').toStdString();
    // One stored line refers to requisition 3 and the other to none.
    EXPECT_EQ(Value("select count(*) from materialsindl where AppId=3").toInt(), 1);
    EXPECT_EQ(Value("select count(*) from materialsindl where AppId is null").toInt(), 1);
}

// Registers this suite's TEST_P cases the same way as the workflow tests.
LANHE_DB_TEST_SUITE(TMaterialsinBillFrmTest);

} // namespace
