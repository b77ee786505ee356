/*
 * Tests the grids' batch-update command. A grid given a BatchProc allows several rows to be
 * selected and adds a menu entry. Clicking it checks for a dataset and a proc, then offers the
 * eligible fields through Session.Dialogs, whose BatchField and BatchValue the tests preset. The
 * typed text is converted for the field's kind by TBatchUpdate::Convert, and the selected
 * bookmarks, the field and the value are handed to the proc. Recording captures each proc call in
 * Calls. The last test drives the real TBatchUpdateFrm through TModalSteps.
 */
#include "core/econverterror.h"
#include "grids/tbatchupdate.h"
#include "grids/tgridtestsupport.h"
#include "grids/ui/tbatchupdatefrm.h"
#include "grids/ui/tzrdbgrid.h"
#include "core/ui/tzredit.h"
#include "grids/ui/tzrgridcx.h"
#include "grids/ui/tzrpopupmenu.h"
#include "support/tmodalsteps.h"

#include <QAction>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// Materials as the master-data screens list them: keys, texts, figures the operator may set and
// figures only the stock recomputation writes.
class TMaterialRows : public TZrClientDataSet
{
public:
    // Key columns, a blob, a read-only Stock, a figure that can be excluded, and Notes, declared
    // with false where the others have true. The grid is expected to offer only Code, F3, Apps,
    // Price and InDate.
    TMaterialRows()
    {
        AddFieldDef(TFieldKind::Integer, "Id", 0, true, "Id");
        AddFieldDef(TFieldKind::Integer, "dlId", 0, true, "dlId");
        AddFieldDef(TFieldKind::Integer, "Key", 0, true, QStringLiteral("键"));
        CodeFld = AddFieldDef(TFieldKind::String, "Code", 20, true, QStringLiteral("编码"));
        AddFieldDef(TFieldKind::Blob, "Photo", 0, true, QStringLiteral("照片"));
        F3Fld = AddFieldDef(TFieldKind::Integer, "F3", 0, true, QStringLiteral("包装数"));
        AddFieldDef(TFieldKind::Float, "Stock", 0, true, QStringLiteral("库存"))->SetReadOnly(true);
        AddFieldDef(TFieldKind::Float, "Apps", 0, true, QStringLiteral("请购"));
        AddFieldDef(TFieldKind::String, "Notes", 40, false, QStringLiteral("备注"));
        PriceFld = AddFieldDef(TFieldKind::Float, "Price", 0, true, QStringLiteral("价格"));
        InDateFld = AddFieldDef(TFieldKind::DateTime, "InDate", 0, true, QStringLiteral("建档日期"));
        CreateDataSet();
        const char *codes[] = {"010001", "010002", "020001"};
        // Three rows with Ids 1 to 3 and F3 10; First leaves the cursor on the first row.
        for (int row = 0; row < 3; ++row) {
            Append();
            FieldByName("Id")->SetAsInteger(row + 1);
            CodeFld->SetAsString(QString::fromLatin1(codes[row]));
            F3Fld->SetAsInteger(10);
            Post();
        }
        First();
    }

    TField *CodeFld;
    TField *F3Fld;
    TField *PriceFld;
    TField *InDateFld;
};

// What a BatchProc was handed.
struct TBatchCall
{
    std::vector<TBookmark> Rows;
    QString Field;
    QVariant Value;
};

class TBatchUpdateTest : public TGridTest
{
protected:
    // The proc only copies the bookmarks, field name and value of each call into Calls and leaves
    // the dataset unchanged.
    TBatchProc Recording()
    {
        return [this](TDataSet &, const std::vector<TBookmark> &rows, TField &field, const QVariant &value) {
            Calls.push_back({rows, field.FieldName(), value});
        };
    }

    TMaterialRows Rows;
    std::vector<TBatchCall> Calls;
};

TEST_F(TBatchUpdateTest, WithoutADataSetOrABatchProcTheCommandSaysSoAndAsksNothing)
{
    TMaterialRows closed;
    closed.Close();
    const struct
    {
        bool cardGrid;
        TDataSet *dataSet;
        bool withProc;
        QString message;
    } cases[] = {
        {false, nullptr, true, QStringLiteral("没有指定数据集DataSet, 操作被取消.")},
        {false, &closed, true, QStringLiteral("系统提示: 请先打开数据再操作!")},
        {false, &Rows, false, QStringLiteral("没有指定更新过程BatchProc, 操作被取消.")},
        {true, nullptr, true, QStringLiteral("系统错误: 没有为TzrGridcx.DataSource指定DataSet对象,请与作者联系!")},
        {true, &closed, true, QStringLiteral("系统提示: 请先打开数据再操作!")},
        {true, &Rows, false, QStringLiteral("没有指定BatchUpdate更新过程, 操作被取消.")},
    };
    // Each case builds a new grid of the given kind. A missing dataset, a closed dataset or a
    // missing proc must each give exactly one message, and the wording differs between the two
    // grid kinds.
    for (const auto &c : cases) {
        std::unique_ptr<TzrCustomGrid> grid;
        if (c.cardGrid)
            grid = std::make_unique<TzrGridcx>();
        else
            grid = std::make_unique<TzrDBGrid>();
        grid->SetDataSet(c.dataSet);
        if (c.withProc)
            grid->SetBatchProc(Recording());
        Prompter.Infos.clear();
        grid->BatchUpdateClick();
        EXPECT_EQ(Prompter.Infos, QStringList{c.message}) << c.message.toStdString();
    }
    // None of the cases may open the dialog or call the proc.
    EXPECT_TRUE(Session.Dialogs.Calls.isEmpty());
    EXPECT_TRUE(Calls.empty());
}

TEST_F(TBatchUpdateTest, KeysFiguresOnlyRecomputedAndExcludedColumnsAreNeverOffered)
{
    TzrDBGrid list;
    list.SetDataSet(&Rows);
    list.SetBatchProc(Recording());
    EXPECT_EQ(list.BatchFields(), (std::vector<TField *>{Rows.CodeFld, Rows.F3Fld, Rows.FieldByName("Apps"), Rows.PriceFld,
                                                   Rows.InDateFld}));

    // The screen keeps out what the recomputation writes; a read-only or hidden column goes too.
    list.SetBatchExcludedFields({"APPS"});
    list.SetColumnReadOnly("Code", true);
    list.SetColumnVisible(list.FindColumn("Price"), false);
    Session.Dialogs.BatchField = "F3";
    Session.Dialogs.BatchValue = "12";
    list.BatchUpdateClick();
    EXPECT_EQ(Session.Dialogs.BatchOffered, QStringList({"F3", "InDate"}));
}

TEST_F(TBatchUpdateTest, OnlyAGridWithABatchProcLetsSeveralRowsBeSelectedAndOffersTheCommand)
{
    auto captions = [](const QMenu *menu) {
        QStringList texts;
        for (const QAction *entry : menu->actions())
            texts << (entry->isSeparator() ? QStringLiteral("-") : entry->text());
        return texts;
    };
    const QStringList standard{"排序", "过滤", "-", "列选择", "保存表格样式", "-", "导出", "导出到Excel文档", "导出到Html网页文件"};
    QStringList withBatch = standard;
    // The batch entry sits at index 2, after sort and filter and before the first separator.
    withBatch.insert(2, "批量修改");

    TzrGridcx cards;
    cards.SetDataSet(&Rows);
    EXPECT_EQ(cards.selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_EQ(captions(cards.PopupMenuZr()), standard);

    cards.SetBatchProc(Recording());
    EXPECT_EQ(cards.selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_EQ(captions(cards.PopupMenuZr()), withBatch);
    // Setting the proc again must not add a second entry.
    cards.SetBatchProc(Recording());
    EXPECT_EQ(captions(cards.PopupMenuZr()), withBatch) << "set twice, offered once";

    // Clearing the proc removes the entry and returns the card grid to single selection.
    cards.SetBatchProc(nullptr);
    EXPECT_EQ(cards.selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_EQ(captions(cards.PopupMenuZr()), standard);

    TzrDBGrid list;
    // The list grid allows extended selection even without a proc.
    EXPECT_EQ(list.selectionMode(), QAbstractItemView::ExtendedSelection);
}

TEST_F(TBatchUpdateTest, TheBatchProcGetsTheSelectedRowsInGridOrderAndTheConvertedValue)
{
    TzrGridcx cards;
    cards.SetDataSet(&Rows);
    cards.SetBatchProc(Recording());
    QSignalSpy editChanged(&cards, &TzrGridcx::EditChanged);
    // The current row 1 plus rows 2 and 0 make three selected rows.
    Rows.SetCurrentRow(1);
    cards.selectionModel()->select(cards.model()->index(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    cards.selectionModel()->select(cards.model()->index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    EXPECT_EQ(cards.SelectedCount(), 3);
    // Reading the bookmarks must keep the selection and the current row.
    const std::vector<TBookmark> expected = cards.SelectedBookmarks();
    EXPECT_EQ(cards.SelectedCount(), 3) << "reading the selection keeps it";
    EXPECT_EQ(Rows.CurrentRow(), 1);

    Session.Dialogs.BatchField = "Price";
    // The surrounding spaces are dropped, and the text becomes the double 2.5 because Price is a
    // float field.
    Session.Dialogs.BatchValue = " 2.5 ";
    cards.ActionBatchUpdate()->trigger();
    ASSERT_EQ(Calls.size(), 1u);
    EXPECT_EQ(Calls[0].Rows.size(), 3u);
    EXPECT_EQ(Calls[0].Rows, expected);
    EXPECT_EQ(Calls[0].Field, "Price");
    EXPECT_EQ(Calls[0].Value, QVariant(2.5));
    ASSERT_EQ(editChanged.count(), 1);
    // EditChanged fires once and carries the changed field.
    EXPECT_EQ(editChanged.first().first().value<TField *>(), Rows.PriceFld);

    // Cancelled: nothing is handed over.
    Session.Dialogs.BatchField.clear();
    // An empty chosen field means the dialog was cancelled, so the proc is not called again.
    cards.BatchUpdateClick();
    EXPECT_EQ(Calls.size(), 1u);
}

TEST_F(TBatchUpdateTest, TheTypedTextIsConvertedForTheFieldsKind)
{
    TMaterialRows &rows = Rows;
    TField *when = rows.InDateFld;
    const struct
    {
        TField *field;
        QString text;
        QVariant value;
        QString error;
    } cases[] = {
        {rows.F3Fld, " 7 ", 7, {}},
        {rows.F3Fld, "12a", {}, QStringLiteral("\"12a\" 不是有效的整数.")},
        {rows.F3Fld, "", {}, {}},
        {rows.PriceFld, "1.5x", {}, QStringLiteral("\"1.5x\" 不是有效的数字.")},
        {rows.PriceFld, "0.25", 0.25, {}},
        {when, "2012-1-5", QDateTime(QDate(2012, 1, 5), QTime(0, 0)), {}},
        {when, "2012-13-01", {}, QStringLiteral("\"2012-13-01\" 不是有效的日期.")},
        {rows.CodeFld, QStringLiteral(" 螺丝 "), QStringLiteral(" 螺丝 "), {}},
    };
    // Numbers are trimmed before parsing, and empty text gives a null value with no error. Dates
    // accept single-digit parts, but month 13 is an error. Strings are kept as typed, spaces
    // included. Each error message is compared exactly.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        if (c.error.isEmpty()) {
            EXPECT_EQ(TBatchUpdate::Convert(*c.field, c.text), c.value);
            continue;
        }
        try {
            TBatchUpdate::Convert(*c.field, c.text);
            ADD_FAILURE() << "no conversion error";
        } catch (const EConvertError &error) {
            EXPECT_EQ(error.Message(), c.error);
        }
    }
}

TEST_F(TBatchUpdateTest, TheDialogClosesWithOkOnlyOnceAFieldIsChosen)
{
    TGridDialogs standard;
    TField *field = nullptr;
    QString value;
    // The step runs while the dialog is shown modally; it first checks the captions and the empty
    // start state.
    TModalSteps<TBatchUpdateFrm> steps({[](TBatchUpdateFrm &dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("修改"));
        EXPECT_EQ(dialog.findChild<QGroupBox *>()->title(), QStringLiteral("批量更新"));
        QStringList labels;
        for (const QLabel *label : dialog.findChildren<QLabel *>())
            labels << label->text();
        EXPECT_EQ(labels, QStringList({"项目", "值为"}));
        EXPECT_EQ(dialog.OkButton()->text(), QStringLiteral("确定"));
        EXPECT_EQ(dialog.CancelButton()->text(), QStringLiteral("取消"));
        // No field is chosen at first, so OK must leave the dialog open.
        EXPECT_EQ(dialog.ItemIndex(), -1);
        EXPECT_TRUE(dialog.Value().isEmpty());

        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
        EXPECT_TRUE(dialog.isVisible()) << "no field chosen";

        // Index 1 picks F3, the second field handed to ChooseBatchUpdate.
        dialog.SetItemIndex(1);
        // An integer field refuses letters as they are typed.
        QTest::keyClicks(dialog.ValueEdit(), "2x4");
        EXPECT_EQ(dialog.Value(), "24");
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    }});
    // ChooseBatchUpdate returns true only when OK closed the dialog, and it fills the chosen field
    // and the text typed.
    ASSERT_TRUE(standard.ChooseBatchUpdate(nullptr, {Rows.CodeFld, Rows.F3Fld}, field, value));
    EXPECT_EQ(steps.Shown(), 1);
    EXPECT_EQ(field, Rows.F3Fld);
    EXPECT_EQ(value, "24");
}

} // namespace
