/*
 * Tests the production order import dialog and the order list's import command by clicking through
 * the dialog's file, sheet, column and confirm pages. SetUp writes a four-row xlsx file into a
 * test home and routes command errors into Errors so they are collected and not shown; TearDown
 * restores the previous handler. One of the four rows names no product, so three orders reach the
 * confirm page. The tests cover the buttons each page shows, editing a quantity before confirming,
 * a failed store that keeps the dialog open, and the list reading again after an import.
 */
#include "core/tdatabase.h"
#include "core/ui/tcommandrunner.h"
#include "grids/ui/timportpages.h"
#include "grids/ui/tzrbillgrid.h"
#include "production/ttouchanset.h"
#include "production/ui/ttouchanimportfrm.h"
#include "production/ui/ttouchansinfofrm.h"
#include "support/tmodalsteps.h"
#include "support/tsheetfile.h"
#include "support/ttesthome.h"
#include "ttouchandbtest.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>

namespace {

class TTouchanImportFrmTest : public TTouchanDbTest
{
protected:
    void SetUp() override
    {
        TTouchanDbTest::SetUp();
        // Every command error message is collected, so a test can count the failures that were
        // reported.
        m_previousHandler = TCommandRunner::SetHandler(
            [this](QObject *, const TCommandRunner::TError &error) { Errors << error.Message; });
        TSheetTable sheet;
        sheet.Titles = {"货号", "名称", "投产数量"};
        sheet.Rows = {{QString("P001"), QString("标准机柜"), 20.0},
                      {QString("P404"), QString("无此产品"), 5.0},
                      {QString("P003"), QString("户外配电箱"), QString(" 8 ")},
                      {1001.0, QString("配电柜"), 6.0}};
        // A code of digits that the spreadsheet holds as a number.
        Db().Execute("insert into Products (Id, ClassId, Code, Name) values (4, '02', '1001', '配电柜')");
        Path = Home.FilePath("orders.xlsx");
        TSheetFile::WriteXlsx(Path, sheet);
    }

    void TearDown() override
    {
        TCommandRunner::SetHandler(m_previousHandler);
        TTouchanDbTest::TearDown();
    }

    // Lists the stored orders as "Id ProductId Qty", sorted by Id, for one compact comparison.
    QStringList StoredOrders()
    {
        QStringList orders;
        QSqlQuery query = Db().Select("select Id, ProductId, Qty from touchans order by Id");
        while (query.next())
            orders << QStringLiteral("%1 %2 %3").arg(query.value(0).toInt()).arg(query.value(1).toInt()).arg(
                          query.value(2).toDouble());
        return orders;
    }

    TTestHome Home;
    QString Path;
    QStringList Errors;

private:
    TCommandRunner::THandler m_previousHandler;
};

TEST_P(TTouchanImportFrmTest, EveryPageOffersItsButtonsAndTheCheckedOrdersArePlaced)
{
    // This existing order takes Id 1, so the imported orders start at Id 2.
    InsertOrder(1, 2, 3, TTouchanSet::Running);
    TTouchanImportFrm dialog;
    EXPECT_EQ(dialog.windowTitle(), "导入");
    EXPECT_TRUE(dialog.Pages()->TemplateEdit()->text().isEmpty());
    // Collects the texts of the visible buttons in a fixed order, so each page's button set
    // compares as one list.
    auto shown = [&dialog] {
        QStringList texts;
        for (QPushButton *button : {dialog.OkButton(), dialog.NextButton(), dialog.PriorButton(), dialog.CancelButton()})
            if (!button->isHidden())
                texts << button->text();
        return texts;
    };
    EXPECT_EQ(shown(), (QStringList{"下一步", "取消"}));

    dialog.Pages()->FileEdit()->setText(Path);
    dialog.NextButton()->click();
    // If the file page did not advance, the prompter's texts are printed to show what the dialog
    // reported.
    ASSERT_EQ(dialog.Page(), TTouchanImportFrm::SheetPage) << Prompter.Texts.join('|').toStdString();
    EXPECT_EQ(shown(), (QStringList{"下一步(&N)", "上一步(&P)", "取消"}));

    dialog.NextButton()->click();
    ASSERT_EQ(dialog.Page(), TTouchanImportFrm::ColumnPage);
    EXPECT_EQ(shown(), (QStringList{"下一步", "上一步", "取消"}));
    // Only the code and quantity columns are mapped; the name column is left out.
    EXPECT_EQ(dialog.Pages()->Sources(), (QStringList{"货号", "投产数量"}));
    EXPECT_EQ(dialog.Pages()->MappingList()->item(1, 0)->text(), "投产数量");
    EXPECT_TRUE(dialog.ProgressBar()->isHidden());

    dialog.NextButton()->click();
    ASSERT_EQ(dialog.Page(), TTouchanImportFrm::ConfirmPage);
    EXPECT_EQ(shown(), (QStringList{"确定", "上一步", "取消"}));
    // Three orders: P001, P003 and 1001; P404 has no product.
    ASSERT_EQ(dialog.Orders()->RecordCount(), 3);
    TzrBillGrid *grid = dialog.ConfirmGrid();
    EXPECT_EQ(grid->LayoutId(), 5);
    // Only the quantity column can be edited on the confirm page.
    for (const char *readOnly : {"Id", "ProductCode", "ProductName"})
        EXPECT_FALSE(grid->ColumnEditable(grid->FindColumn(readOnly))) << readOnly;
    EXPECT_TRUE(grid->ColumnEditable(grid->FindColumn("Qty")));

    // The operator corrects a quantity before confirming.
    dialog.Orders()->SetCurrentRow(1);
    dialog.Orders()->Edit();
    dialog.Orders()->QtyFld()->SetAsFloat(9);
    dialog.OkButton()->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(Prompter.Texts.last(), "\r\n导入成功.\t\t");
    // Trace: existing order 1, then imported Ids 2, 3 and 4 for products 1, 3 and 4 with
    // quantities 20, 9 (changed from 8) and 6.
    EXPECT_EQ(StoredOrders(), (QStringList{"1 2 3", "2 1 20", "3 3 9", "4 4 6"}));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join('\n').toStdString();
}

TEST_P(TTouchanImportFrmTest, AFailedPlacementKeepsTheDialogOnItsPageWithNothingStored)
{
    TTouchanImportFrm dialog;
    dialog.Pages()->FileEdit()->setText(Path);
    // Three clicks lead from the file page through the sheet and column pages to the confirm page.
    for (int page = 0; page < 3; ++page)
        dialog.NextButton()->click();
    ASSERT_EQ(dialog.Page(), TTouchanImportFrm::ConfirmPage);
    // Removing product 3 after the orders are prepared makes the store fail.
    Db().Execute("delete from Products where Id=3");
    dialog.OkButton()->click();
    EXPECT_EQ(dialog.Page(), TTouchanImportFrm::ConfirmPage);
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    // The failure reaches the command error handler exactly once.
    EXPECT_EQ(Errors.size(), 1);
    // Nothing is stored, even for the two rows whose products still exist.
    EXPECT_TRUE(StoredOrders().isEmpty());
}

TEST_P(TTouchanImportFrmTest, TheListReadsAgainAfterAnImportAndKeepsItsOrder)
{
    InsertOrder(1, 2, 3, QString());
    InsertOrder(2, 1, 4, QString());
    // A QPointer becomes null if the window deletes itself, so the later delete never touches a
    // freed window.
    QPointer<TTouchansInfoFrm> list = TTouchansInfoFrm::Open();
    ASSERT_TRUE(list->ImportAction()->isEnabled());
    // Id 2 is made current so the test can check that the reload keeps it current.
    ASSERT_TRUE(list->TouchanSet()->Locate("Id", 2));
    // This step drives the dialog that the import action opens, all the way to confirm.
    TModalSteps<TTouchanImportFrm> steps({[&](TTouchanImportFrm &dialog) {
        dialog.Pages()->FileEdit()->setText(Path);
        for (int page = 0; page < 3; ++page)
            dialog.NextButton()->click();
        dialog.OkButton()->click();
    }});
    list->ImportAction()->trigger();
    EXPECT_EQ(steps.Shown(), 1);
    // Two existing orders plus three imported ones.
    EXPECT_EQ(list->TouchanSet()->RecordCount(), 5);
    EXPECT_EQ(list->TouchanSet()->IdFld()->AsInteger(), 2);
    delete list;

    // With right 7 taken away, the reopened list's import action only shows the rights message.
    Operator.Rights = ",8,";
    list = TTouchansInfoFrm::Open();
    list->ImportAction()->trigger();
    EXPECT_EQ(Prompter.LastInfo(), QStringLiteral("对不起,您没有该功能的操作权限,请与管理员联系(7)."));
    delete list;
}

LANHE_DB_TEST_SUITE(TTouchanImportFrmTest);

} // namespace
