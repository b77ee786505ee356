/*
 * Drives the material import wizard through its prepare, source, mapping and preview pages against
 * a test database, checking which page it stays on, what the prompter shows and which rows end up
 * in Materials. SetUp swaps in a command-runner handler that collects every reported error message
 * into Errors, so each test can end by asserting that no command failed, and TearDown restores the
 * handler it replaced. Each test starts with one existing material, Id 10, so imported rows are
 * numbered from 11. The last test opens the materials window and imports through its action.
 */
#include "core/tdatabase.h"
#include "core/tglobals.h"
#include "core/ui/tcommandrunner.h"
#include "grids/ui/timportpages.h"
#include "grids/ui/tzrbillgrid.h"
#include "masterdata/tgoodsimport.h"
#include "masterdata/tmaterialset.h"
#include "masterdata/ui/tmaterialgrid.h"
#include "masterdata/ui/tmaterialimporterfrm.h"
#include "masterdata/ui/tmaterialsinfofrm.h"
#include "support/tmodalsteps.h"
#include "support/tsheetfile.h"
#include "support/ttesthome.h"
#include "tmaterialdbtest.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTableWidget>

namespace {

class TDataImporterFrmTest : public TMaterialDbTest
{
protected:
    void SetUp() override
    {
        TMaterialDbTest::SetUp();
        // SetHandler returns the handler it replaces; keeping it lets TearDown put it back, so
        // collecting into Errors never outlives this fixture.
        m_previousHandler = TCommandRunner::SetHandler(
            [this](QObject *, const TCommandRunner::TError &error) { Errors << error.Message; });
        // The stored list below shows this row as "10 C10 已有物料", and being the highest Id it makes
        // the imported rows 11, 12 and 13.
        InsertMaterial(10, "01", "已有物料");
    }

    void TearDown() override
    {
        TCommandRunner::SetHandler(m_previousHandler);
        TMaterialDbTest::TearDown();
    }

    // Three materials under the default captions, the titles in other letter cases where
    // they have any; `price` goes into the second row.
    QString Workbook(const QVariant &price = 0.05)
    {
        TSheetTable sheet;
        sheet.Titles = {"货号", "品名", "规格", "价格", "分类编码(ID号)", "备用"};
        // The first code is the double 1001.0, which the source grid must show as 1001; the third
        // row leaves spec and price empty; the sixth title 备用 has no matching target, so it adds
        // no source.
        sheet.Rows = {{1001.0, QString("六角螺栓"), QString("M8×30"), 0.35, QString("0101"), QString("x")},
                      {QString("1002"), QString("平垫圈"), QString("Φ8"), price, QString("0101"), QVariant()},
                      {QString("1003"), QString("弹簧垫圈"), QVariant(), QVariant(), QString("0102"), QVariant()}};
        // Every call writes the same path, so a later call replaces the workbook an earlier one
        // wrote.
        const QString path = Home.FilePath("materials-in.xlsx");
        TSheetFile::WriteXlsx(path, sheet);
        return path;
    }

    // Clicks "下一步(&N)" as the operator does.
    static void Next(TDataImporterFrm &wizard) { wizard.NextButton()->click(); }

    QStringList StoredNames()
    {
        QStringList names;
        // Ordering by Id lets the list be compared in sequence; each entry reads "Id Code Name".
        QSqlQuery query = Db().Select("select Id, Code, Name from Materials order by Id");
        while (query.next())
            names << QStringLiteral("%1 %2 %3").arg(query.value(0).toInt()).arg(query.value(1).toString(),
                                                                                 query.value(2).toString());
        return names;
    }

    TTestHome Home;
    QStringList Errors;

private:
    TCommandRunner::THandler m_previousHandler;
};

TEST_P(TDataImporterFrmTest, EveryPageLeadsToTheStoredRowsAndTheSuccessText)
{
    TMaterialImporterFrm wizard;
    EXPECT_EQ(wizard.windowTitle(), "导入");
    EXPECT_EQ(wizard.Page(), TDataImporterFrm::PreparePage);
    EXPECT_FALSE(wizard.PriorButton()->isEnabled());
    // Before any file is chosen, the template edit holds the native-separator path of
    // materials.xls in the test home.
    EXPECT_EQ(wizard.Pages()->TemplateEdit()->text(), QDir::toNativeSeparators(Home.FilePath("materials.xls")));

    wizard.Pages()->FileEdit()->setText(Workbook());
    Next(wizard);
    // On failure the prompter texts are printed, because a refused file explains itself there.
    ASSERT_EQ(wizard.Page(), TDataImporterFrm::SourcePage) << Prompter.Texts.join('|').toStdString();
    EXPECT_EQ(wizard.Pages()->SheetBox()->count(), 1);
    EXPECT_EQ(wizard.Pages()->SheetGrid()->model()->rowCount(), 3);
    EXPECT_EQ(wizard.Pages()->SheetGrid()->model()->index(0, 0).data().toString(), "1001");

    Next(wizard);
    ASSERT_EQ(wizard.Page(), TDataImporterFrm::MappingPage);
    const QStringList sources = wizard.Pages()->Sources();
    // There is one source per target, 15 in all. The first is blank because no title matches it,
    // the second takes 货号, and the last takes the title as the sheet spells it, 分类编码(ID号), while
    // the mapping list keeps the caption 分类编码(Id号), so matching ignores letter case.
    ASSERT_EQ(sources.size(), 15);
    EXPECT_EQ(sources[1], "货号");
    EXPECT_EQ(sources[14], "分类编码(ID号)");
    EXPECT_EQ(wizard.Pages()->MappingList()->item(14, 0)->text(), "分类编码(Id号)");
    EXPECT_TRUE(sources[0].isEmpty());
    // The operator leaves the 规格 column out.
    wizard.Pages()->SourceBox(3)->setCurrentIndex(0);

    // Index 0 of a source box is the blank choice, so 规格 now maps to nothing and S1 of the stored
    // row is checked for NULL below.
    Next(wizard);
    ASSERT_EQ(wizard.Page(), TDataImporterFrm::PreviewPage);
    EXPECT_EQ(wizard.NextButton()->text(), "完成(&N)");
    // All three sheet rows reach the preview set; Id and Stock are read-only there, while Name can
    // still be edited.
    EXPECT_EQ(wizard.Set().RecordCount(), 3);
    TzrBillGrid *grid = wizard.PreviewGrid();
    EXPECT_FALSE(grid->ColumnEditable(grid->FindColumn("Id")));
    EXPECT_FALSE(grid->ColumnEditable(grid->FindColumn("Stock")));
    EXPECT_TRUE(grid->ColumnEditable(grid->FindColumn("Name")));
    EXPECT_FALSE(wizard.ProgressBar()->isVisible());

    // Next on the preview page stores the rows and accepts the dialog; the new rows follow Id 10
    // in sheet order.
    Next(wizard);
    EXPECT_EQ(wizard.result(), QDialog::Accepted);
    EXPECT_EQ(Prompter.Texts.last(), "导入非常成功,建议打开该资料表查证一下!\t\t");
    EXPECT_EQ(StoredNames(),
              (QStringList{"10 C10 已有物料", "11 1001 六角螺栓", "12 1002 平垫圈", "13 1003 弹簧垫圈"}));
    EXPECT_TRUE(Stored(11, "S1").isNull()) << "a source left blank stores NULL";
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join('\n').toStdString();
}

TEST_P(TDataImporterFrmTest, BadInputKeepsTheWizardOnItsPage)
{
    TMaterialImporterFrm wizard;
    // A path that does not exist keeps the wizard on the prepare page, and the message names that
    // path.
    const QString missing = Home.FilePath("none.xlsx");
    wizard.Pages()->FileEdit()->setText(missing);
    Next(wizard);
    EXPECT_EQ(wizard.Page(), TDataImporterFrm::PreparePage);
    EXPECT_EQ(Prompter.Texts.last(), QStringLiteral("\r\n源文件%1不存在,请检查.").arg(missing));

    // Files that are no workbook are named with what is wrong with them.
    Home.Write("text.xlsx", "这不是表格");
    // Three files that must fail to open are prepared: text under an xlsx name, the first half of
    // a real workbook, and an encrypted workbook copied from the source tree. Each refusal has to
    // name its file.
    QFile::copy(Workbook(), Home.FilePath("whole.xlsx"));
    QFile whole(Home.FilePath("whole.xlsx"));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    Home.Write("truncated.xlsx", whole.read(whole.size() / 2));
    QFile::copy(QStringLiteral(LANHE_SOURCE_DIR "/tests/data/workbooks/encrypted.xlsx"), Home.FilePath("secret.xlsx"));
    for (const char *name : {"text.xlsx", "truncated.xlsx", "secret.xlsx"}) {
        wizard.Pages()->FileEdit()->setText(Home.FilePath(name));
        Next(wizard);
        EXPECT_EQ(wizard.Page(), TDataImporterFrm::PreparePage) << name;
        EXPECT_TRUE(Prompter.LastInfo().contains(name)) << Prompter.LastInfo().toStdString();
    }

    // A price of "abc" in the second data row passes the source page and fails only when Next on
    // the mapping page builds the preview. The message counts the title row, so the second data
    // row is row 3, and the preview set stays empty.
    wizard.Pages()->FileEdit()->setText(Workbook(QString("abc")));
    Next(wizard);
    Next(wizard);
    ASSERT_EQ(wizard.Page(), TDataImporterFrm::MappingPage);
    Next(wizard);
    EXPECT_EQ(wizard.Page(), TDataImporterFrm::MappingPage);
    EXPECT_EQ(Prompter.LastInfo(), "第 3 行, 价格: \"abc\" 不是有效的数字.");
    EXPECT_EQ(wizard.Set().RecordCount(), 0);

    // A name too long for its column: nothing is stored and the wizard stays on the preview.
    wizard.Pages()->FileEdit()->setText(Workbook());
    // The file edit was set back to the good workbook; two PriorClick calls return to the prepare
    // page, so the three Next calls read it again and rebuild the preview.
    wizard.PriorClick();
    wizard.PriorClick();
    Next(wizard);
    Next(wizard);
    Next(wizard);
    ASSERT_EQ(wizard.Page(), TDataImporterFrm::PreviewPage);
    // Row index 1 is the second data row, reported as row 3; 51 characters are one more than the
    // 50 allowed for 品名.
    wizard.Set().SetCurrentRow(1);
    wizard.Set().Edit();
    wizard.Set().NameFld()->SetAsString(QString(51, QChar(u'垫')));
    Next(wizard);
    EXPECT_EQ(wizard.Page(), TDataImporterFrm::PreviewPage);
    EXPECT_EQ(Prompter.LastInfo(), "第 3 行, 品名: 不能超过50个字符.");
    // Only the fixture's material is in the table, and the dialog is not accepted.
    EXPECT_EQ(StoredNames().size(), 1);
    EXPECT_NE(wizard.result(), QDialog::Accepted);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join('\n').toStdString();
}

TEST_P(TDataImporterFrmTest, ThePreviewMenuChangesAndRemovesTheSelectedRowsOnly)
{
    TMaterialImporterFrm wizard;
    wizard.Pages()->FileEdit()->setText(Workbook());
    for (int page = 0; page < 3; ++page)
        Next(wizard);
    ASSERT_EQ(wizard.Page(), TDataImporterFrm::PreviewPage);
    TzrBillGrid *grid = wizard.PreviewGrid();
    // Rows 0 and 2 are selected and row 1 is not; the current column, Notes, decides which field
    // the batch change writes.
    grid->selectRow(0);
    grid->selectionModel()->select(grid->model()->index(2, 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    grid->SetCurrentColumn(grid->FindColumn("Notes"));

    // The queued input is what the prompter returns when BatchModifyClick asks for the value; the
    // question names the column caption 备注, and only the selected rows take it.
    Prompter.Inputs << "进口";
    wizard.BatchModifyClick();
    EXPECT_EQ(Prompter.Texts.last(), "批量修改: 备注");
    QStringList notes;
    for (int row = 0; row < 3; ++row)
        notes << wizard.Set().NotesFld()->AsStringAt(row);
    EXPECT_EQ(notes, (QStringList{"进口", "", "进口"}));

    EXPECT_EQ(grid->SelectedBookmarks().size(), 2u);
    // The first answer refuses the deletion, leaving three rows and the selection intact; the
    // second lets the next click remove both selected rows, leaving only 平垫圈.
    Prompter.Answers << false << true;
    wizard.DeleteRowsClick();
    EXPECT_EQ(Prompter.Texts.last(), "确定要删除所选中的行吗?");
    EXPECT_EQ(wizard.Set().RecordCount(), 3);
    EXPECT_EQ(grid->SelectedBookmarks().size(), 2u);
    wizard.DeleteRowsClick();
    ASSERT_EQ(wizard.Set().RecordCount(), 1);
    EXPECT_EQ(wizard.Set().NameFld()->AsStringAt(0), "平垫圈");
    EXPECT_EQ(StoredNames().size(), 1) << "the preview writes nothing";
}

TEST_P(TDataImporterFrmTest, TheMaterialsWindowReadsAgainAfterAnImportAndKeepsItsRow)
{
    // With Ids 5 and 10 stored and three rows imported, the window has to read five rows.
    InsertMaterial(5, "01", "五号");
    QPointer<TMaterialsInfoFrm> window = TMaterialsInfoFrm::Open();
    TMaterialSet *shown = window->Grid()->MaterialSet();
    ASSERT_TRUE(shown->Locate("Id", 10));
    const QString path = Workbook();
    // TModalSteps runs the lambda when the wizard is shown modally; four Next clicks lead from the
    // prepare page to storing.
    TModalSteps<TMaterialImporterFrm> steps({[&](TMaterialImporterFrm &wizard) {
        wizard.Pages()->FileEdit()->setText(path);
        for (int page = 0; page < 4; ++page)
            wizard.NextButton()->click();
    }});
    ASSERT_TRUE(window->ImportAction()->isEnabled());
    window->ImportAction()->trigger();
    EXPECT_EQ(steps.Shown(), 1);
    // The window read the table again after the import and is still positioned on Id 10.
    EXPECT_EQ(shown->RecordCount(), 5);
    EXPECT_EQ(shown->IdFld()->AsInteger(), 10);
    delete window;

    // Without the right to add materials the wizard does not open.
    Operator.Rights = ",3,";
    window = TMaterialsInfoFrm::Open();
    window->ImportAction()->trigger();
    EXPECT_EQ(Prompter.LastInfo(), QStringLiteral("对不起,您没有该功能的操作权限,请与管理员联系(2)."));
    delete window;
}

LANHE_DB_TEST_SUITE(TDataImporterFrmTest);

} // namespace
