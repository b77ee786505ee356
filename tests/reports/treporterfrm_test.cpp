/*
 * Tests drive the template picker TReporterFrm through its list, its actions and its preview
 * button, using a TRep on the test settings database and a TRecordingViewer that records each
 * preview or design request instead of opening anything. Each fixture run connects Viewer to Rep,
 * then gives Rep to a new form with design rights, so a test only has to add templates and choose
 * a group with SetGroupId. Prompter supplies scripted answers and records every text, info and
 * preset it is shown. A separate parameterised suite checks the static Placement arithmetic, and
 * the last test swaps the pointer probe to see the form place itself when shown.
 */
#include "trecordingviewer.h"

#include "reports/trep.h"
#include "core/tdatabase.h"
#include "reports/ui/treporterfrm.h"
#include "support/tsettingsdbtest.h"

#include <QAction>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

// Every command shows this when nothing is selected: the preview button records it wrapped in
// "\r\n" and "\t" in Prompter.Texts, and it also appears as a plain info.
const QString ChooseFirst = QStringLiteral("请先从左框列表中选中您要操作的项目.");

class TReporterFrmTest : public TSettingsDbTest
{
protected:
    void SetUp() override
    {
        TSettingsDbTest::SetUp();
        // Rep hands preview and design requests to Viewer, so tests read Viewer.Calls to see which
        // template id was opened and whether in design mode.
        Rep.SetViewer(&Viewer);
        Form = std::make_unique<TReporterFrm>();
        Form->SetReper(&Rep);
        Form->SetCanDesign(true);
    }

    void TearDown() override
    {
        // The form is released before the base class tears down the settings database, so it does
        // not outlive the data it was showing.
        Form.reset();
        TSettingsDbTest::TearDown();
    }

    // These look children up by object name, so they return null if the form's names change and
    // the tests then crash rather than fail.
    QListWidget *List() const { return Form->findChild<QListWidget *>("lbTemplates"); }
    QAction *Action(const char *name) const { return Form->findChild<QAction *>(name); }
    void Preview() const { Form->findChild<QPushButton *>("btnPreview")->click(); }

    QStringList Listed() const
    {
        // Each entry is "id:title", with the id taken from the item's Qt::UserRole data, for
        // example "1:发货单", so one comparison checks ids, titles and order together.
        QStringList entries;
        for (int i = 0; i < List()->count(); ++i)
            entries.append(QString::number(List()->item(i)->data(Qt::UserRole).toInt()) + u':' + List()->item(i)->text());
        return entries;
    }

    TRecordingViewer Viewer;
    TRep Rep;
    std::unique_ptr<TReporterFrm> Form;
};

TEST_P(TReporterFrmTest, GroupWithoutTemplatesListsNothingAndEveryCommandAsksForAChoice)
{
    // The only template sits in group 5, so group 3 lists nothing and every command has nothing to
    // act on.
    Rep.NewTemplate("物料清单", 5);
    Form->SetGroupId(3);
    EXPECT_EQ(List()->count(), 0);

    Preview();
    EXPECT_EQ(Prompter.Texts, QStringList({"\r\n" + ChooseFirst + "\t"}));
    for (const char *command : {"actDesign", "actRename", "actDelete"})
        Action(command)->trigger();
    // Four infos: one from the preview button and one from each of the three actions.
    EXPECT_EQ(Prompter.Infos, QStringList(4, ChooseFirst));
    EXPECT_TRUE(Viewer.Calls.isEmpty());
    // Nothing was previewed, so the dialog was never accepted.
    EXPECT_EQ(Form->result(), QDialog::Rejected);
}

TEST_P(TReporterFrmTest, ListsTheGroupByTitleAndPreviewsTheChosenTemplateThenCloses)
{
    // By pinyin (chu, song, tiao), where character codes would put 条 before 送.
    const int delivery = Rep.NewTemplate("送货单", 3);
    const int label = Rep.NewTemplate("条码标签", 3);
    const int issue = Rep.NewTemplate("出库单", 3);
    // This template is in group 4 and must stay out of the group 3 listing.
    Rep.NewTemplate("入库单", 4);
    Form->SetGroupId(3);
    EXPECT_EQ(Listed(), QStringList({QString::number(issue) + ":出库单", QString::number(delivery) + ":送货单",
                            QString::number(label) + ":条码标签"}));
    // After SetGroupId the first row is both current and selected, so commands work without a
    // click.
    EXPECT_EQ(List()->currentRow(), 0);
    EXPECT_TRUE(List()->currentItem()->isSelected());

    QListWidgetItem *item = List()->item(1);
    List()->setCurrentItem(item);
    // The signal is emitted directly, skipping a real mouse event; row 1 holds the delivery note,
    // so its id must reach the viewer.
    emit List()->itemDoubleClicked(item);
    ASSERT_EQ(Viewer.Calls.size(), 1);
    EXPECT_FALSE(Viewer.Calls.first().Design);
    EXPECT_EQ(Viewer.Calls.first().Id, delivery);
    // Previewing accepts the dialog, which closes it; designing (next test) leaves it rejected and
    // open.
    EXPECT_EQ(Form->result(), QDialog::Accepted);
}

TEST_P(TReporterFrmTest, DesignKeepsTheWindowOpen)
{
    const int id = Rep.NewTemplate("送货单", 3);
    Form->SetGroupId(3);
    Action("actDesign")->trigger();
    ASSERT_EQ(Viewer.Calls.size(), 1);
    EXPECT_TRUE(Viewer.Calls.first().Design);
    EXPECT_EQ(Viewer.Calls.first().Id, id);
    EXPECT_EQ(Form->result(), QDialog::Rejected);
}

TEST_P(TReporterFrmTest, NewTemplateTakesTheNameAsTyped)
{
    Form->SetGroupId(4);
    // A single scripted answer, padded with spaces; the listing "1: 入库单 " shows the title is kept
    // untrimmed and the first new template gets id 1. The second trigger finds no answer left.
    Prompter.Inputs = {" 入库单 "};
    Action("actNew")->trigger();
    EXPECT_EQ(Prompter.Texts, QStringList({"添加报表: 请输入报表名称:\t\t"}));
    // A new template starts from an empty name, while rename (below) offers the current title.
    EXPECT_EQ(Prompter.Presets, QStringList({""}));
    EXPECT_EQ(Listed(), QStringList({"1: 入库单 "}));

    // Cancelled, nothing is added.
    Action("actNew")->trigger();
    EXPECT_EQ(Listed(), QStringList({"1: 入库单 "}));
}

TEST_P(TReporterFrmTest, RenameOffersTheTitleAndDeleteAsksFirst)
{
    Rep.NewTemplate("送货单", 3);
    Form->SetGroupId(3);
    Prompter.Inputs = {"发货单"};
    Action("actRename")->trigger();
    EXPECT_EQ(Prompter.Texts.last(), "修改报表标题: 请输入新的报表名称:\t\t");
    EXPECT_EQ(Prompter.Presets, QStringList({"送货单"}));
    EXPECT_EQ(Listed(), QStringList({"1:发货单"}));

    // Answers are used in order: the first confirmation is refused and the list is unchanged, the
    // second is accepted and the template is deleted.
    Prompter.Answers = {false, true};
    Action("actDelete")->trigger();
    EXPECT_EQ(Prompter.Texts.last(), "确定要删除发货单吗?");
    EXPECT_EQ(Listed(), QStringList({"1:发货单"}));
    Action("actDelete")->trigger();
    EXPECT_TRUE(Listed().isEmpty());
}

TEST_P(TReporterFrmTest, TemplateCommandsNeedTheRightToDesign)
{
    // Running both ways shows the flag turns the four template commands off as well as on, while
    // preview stays available either way.
    for (const bool canDesign : {false, true}) {
        Form->SetCanDesign(canDesign);
        for (const char *command : {"actNew", "actDelete", "actRename", "actDesign"})
            EXPECT_EQ(Action(command)->isEnabled(), canDesign) << command;
        EXPECT_TRUE(Form->findChild<QPushButton *>("btnPreview")->isEnabled());
    }
}

LANHE_DB_TEST_SUITE(TReporterFrmTest);

struct TPlacementCase
{
    QPoint Pointer;
    QPoint Expected;
};

class TReporterFrmPlacement : public ::testing::TestWithParam<TPlacementCase>
{
};

// A 300×200 window on a 1024×768 screen.
TEST_P(TReporterFrmPlacement, FollowsThePointerOrCentresOnTheScreen)
{
    const QRect screen(0, 0, 1024, 768);
    EXPECT_EQ(TReporterFrm::Placement(QSize(300, 200), GetParam().Pointer, screen), GetParam().Expected);
    // A second screen to the right places the same way on it.
    const QRect right(1024, 0, 1024, 768);
    // Shifting pointer and screen by (1024, 0) shifts the result by the same amount, so placement
    // is measured from the screen's own corner, not from (0, 0).
    EXPECT_EQ(TReporterFrm::Placement(QSize(300, 200), GetParam().Pointer + right.topLeft(), right),
        GetParam().Expected + right.topLeft());
}

// Worked with 300×200: for pointer (500, 300), x = 500 − 150 = 350 and y = 300 − 50 = 250. For
// (100, 30) both results are negative, so they become 10. When pointer plus window size passes the
// screen, as 800 + 300 = 1100 > 1024 or 600 + 200 = 800 > 768, the window centres at ((1024 − 300)
// / 2, (768 − 200) / 2) = (362, 284); 724 + 300 = 1024 and 568 + 200 = 768 still fit.
INSTANTIATE_TEST_SUITE_P(Cases, TReporterFrmPlacement,
    ::testing::Values(
        // Half the width left of the pointer, a quarter of the height above it.
        TPlacementCase{{500, 300}, {350, 250}},
        // Too near the left or top edge: 10 from it.
        TPlacementCase{{100, 30}, {10, 10}},
        // Would reach past the right or the bottom edge: centred.
        TPlacementCase{{800, 300}, {362, 284}},
        TPlacementCase{{500, 600}, {362, 284}},
        // Exactly fitting is not past the edge.
        TPlacementCase{{724, 568}, {574, 518}}));

TEST(TReporterFrm, ShowsItselfAtThePointer)
{
    // The probe reports pointer (500, 300) on a 1024×768 screen; the previous probe is restored at
    // the end, and since EXPECT failures do not abort, the restore always runs.
    const TFormBase::TPointerProbe previous =
        TFormBase::SetPointerProbe([] { return TFormBase::TPointerScreen{{500, 300}, {0, 0, 1024, 768}}; });
    TReporterFrm form;
    form.show();
    EXPECT_EQ(form.pos(), TReporterFrm::Placement(form.size(), {500, 300}, {0, 0, 1024, 768}));
    // The form fits there, so show() uses the pointer rule: half its width left and a quarter of
    // its height above the pointer.
    EXPECT_EQ(form.pos(), QPoint(500 - form.width() / 2, 300 - form.height() / 4));
    EXPECT_EQ(form.windowTitle(), "打印");
    TFormBase::SetPointerProbe(previous);
}

} // namespace
